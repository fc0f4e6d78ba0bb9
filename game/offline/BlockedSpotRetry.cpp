#include "game/offline/BlockedSpotRetry.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "game/striker/StrikerMover.h"

namespace game {

float BlockedSpotRetry::SpotFor(float plannedX, float minX, float maxX) const {
    const float planned = std::clamp(plannedX, minX, maxX);
    if (blocked_ == 0) return planned;
    // The spots further along, nearest first, one way then the other. A step past the reach stops
    // at its end; a spot within half a step of the planned one or of one already in the round would
    // lie under the same piece, so it is left out.
    std::vector<float> spots;
    for (int k = 1; plannedX + (k - 1) * kStep < maxX || plannedX - (k - 1) * kStep > minX; ++k)
        for (float sign : {1.0f, -1.0f}) {
            float x = std::clamp(plannedX + sign * static_cast<float>(k) * kStep, minX, maxX);
            bool near = std::fabs(x - planned) < 0.5f * kStep;
            for (float s : spots) near |= std::fabs(x - s) < 0.5f * kStep;
            if (!near) spots.push_back(x);
        }
    if (spots.empty()) return planned;
    return spots[static_cast<size_t>(blocked_ - 1) % spots.size()];
}

float BlockedSpotRetry::SpotFor(float plannedX, const StrikerMover& mover) const {
    if (!mover.leftEnd || !mover.rightEnd) return plannedX;  // a handle without ends does not slide
    return SpotFor(plannedX, mover.leftEnd->position().x, mover.rightEnd->position().x);
}

}  // namespace game
