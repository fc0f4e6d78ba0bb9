/*
 * Tests the wanted point first, then points on growing rings around it, and returns the first that
 * lies inside the bound and clear of the taken discs.
 */
#include "game/core/FreeSpot.h"

#include <cmath>

namespace game {

namespace {
constexpr float kClearance = 0.002f;  // keeps a set-down piece from touching its neighbour
constexpr float kRingStep = 0.005f;   // well under a piece's radius: the spot found hugs its neighbour
constexpr int kAngles = 180;

bool Free(engine::Vector2 p, float radius, std::span<const Disc> taken, float bound) {
    // The whole disc must stay inside: with bound 1 and radius 0.1, the centre may reach 0.9.
    if (std::fabs(p.x) > bound - radius || std::fabs(p.y) > bound - radius) return false;
    for (const Disc& d : taken) {
        float gap = radius + d.radius + kClearance;
        // Squared lengths are compared, which avoids a square root per disc.
        if ((p - d.centre).sqrMagnitude() < gap * gap) return false;
    }
    return true;
}
}  // namespace

engine::Vector2 NearestFreeSpot(engine::Vector2 wanted, float radius, std::span<const Disc> taken,
                                float bound, float reach) {
    if (Free(wanted, radius, taken, bound)) return wanted;
    for (float d = kRingStep; d <= reach; d += kRingStep)
        for (int k = 0; k < kAngles; ++k) {
            // 180 angles make steps of 2 degrees.
            float a = 2.0f * engine::kPi * static_cast<float>(k) / kAngles;
            engine::Vector2 p = wanted + engine::Vector2{std::cos(a), std::sin(a)} * d;
            if (Free(p, radius, taken, bound)) return p;
        }
    return wanted;
}

}  // namespace game
