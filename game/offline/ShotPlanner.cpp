/*
 * Chooses a shot from the positions of the discs and plays it through a scripted finger. PlanShot
 * takes the best result of PlanCuts and falls back to DriveShot when there is none; Wobble and
 * HandError can then blur the velocity. The Queue functions turn the plan into presses, moves and
 * waits, so the shot passes through the same touch handling as a player's. Planning is in world
 * units, and slides and pulls become screen points only as they are queued.
 */
#include "game/offline/ShotPlanner.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/PointerScript.h"
#include "engine/Random.h"
#include "game/striker/AimMath.h"
#include "game/striker/StrikerTuning.h"

namespace game {

using engine::Vector2;
namespace t = tuning;

namespace {

// Distance from point c to segment ab.
float SegmentDistance(Vector2 a, Vector2 b, Vector2 c) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // u is how far along ab the nearest point lies, held to the segment's ends. For a = (0, 0), b
    // = (2, 0), c = (3, 1) it is 1.5, clamped to 1, giving a distance of about 1.41. A segment of
    // no length counts as point a.
    float u = len2 > 1e-9f ? std::clamp(Vector2::Dot(c - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (a + ab * u - c).magnitude();
}

// skip is compared by address, so it must point into discs itself; a copy of the disc would block
// its own path.
bool PathClear(const std::vector<TableDisc>& discs, Vector2 a, Vector2 b, float clearance,
               const TableDisc* skip) {
    for (const TableDisc& d : discs)
        if (&d != skip && SegmentDistance(a, b, d.p) < clearance) return false;
    return true;
}

// Speed a body needs to cover `distance` on the powdered board (constant deceleration plus a
// margin for damping and contact losses).
float SpeedFor(float distance) {
    return std::sqrt(2.0f * t::kSurfaceFriction * distance) * 1.35f + 0.9f;
}

bool SpotBlocked(const std::vector<TableDisc>& discs, Vector2 s) {
    for (const TableDisc& d : discs)
        if ((d.p - s).magnitude() < t::kStrikerRadius + t::kPieceRadius + 0.03f) return true;
    return false;
}

Vector2 ScreenOf(Vector2 world) {
    engine::Camera* cam = engine::Camera::main();
    return cam ? Vector2(cam->WorldToScreenPoint(world)) : world;
}

}  // namespace

std::vector<PlannedShot> PlanCuts(const std::vector<TableDisc>& discs, float baselineY, float power,
                                  size_t count) {
    const float rs = t::kStrikerRadius, rp = t::kPieceRadius, maxSpeed = 1.5f * power;
    const float pocket = t::kPocketCentre;
    const Vector2 pockets[4] = {{-pocket, -pocket}, {pocket, -pocket}, {-pocket, pocket}, {pocket, pocket}};

    // The best spot for each piece and pocket.
    std::vector<PlannedShot> cuts;
    for (const TableDisc& target : discs) {
        if (!target.wanted) continue;
        for (Vector2 hole : pockets) {
            PlannedShot best;
            best.score = 1e9f;
            // The small slack keeps the last spot, 1.5, from being lost to rounding in the
            // repeated additions.
            for (float x = -1.5f; x <= 1.5f + 1e-4f; x += 0.1f) {
                Vector2 s{x, baselineY};
                if (SpotBlocked(discs, s)) continue;
                Vector2 toHole = hole - target.p;
                float d2 = toHole.magnitude();
                if (d2 < 1e-3f) continue;
                Vector2 dirHole = toHole / d2;
                // Where the striker's centre must be at contact: touching the piece, on the far
                // side from the pocket.
                Vector2 ghost = target.p - dirHole * (rs + rp);
                Vector2 toGhost = ghost - s;
                float d1 = toGhost.magnitude();
                if (d1 < 0.05f) continue;
                Vector2 dir = toGhost / d1;
                float cosCut = Vector2::Dot(dir, dirHole);
                if (cosCut < 0.45f) continue;  // thinner than ~63° rarely drops
                if (std::fabs(ghost.x) > t::kSurfaceHalf - rs || std::fabs(ghost.y) > t::kSurfaceHalf - rs)
                    continue;
                // The striker's path needs room for a striker and a piece radius, the piece's path
                // for two piece radii.
                if (!PathClear(discs, s, ghost, rs + rp + 0.01f, &target)) continue;
                if (!PathClear(discs, target.p, hole, 2 * rp + 0.01f, &target)) continue;
                float vPiece = SpeedFor(d2);
                // The piece is taken to leave at 1.4 × cosCut times the impact speed, so thinner
                // cuts need a harder hit: at cosCut 0.5 the striker must arrive at about 1.43
                // times vPiece, head-on at 0.71.
                float vImpact = vPiece / (1.4f * cosCut);
                // Adds the speed lost to friction on the way to the piece, then a tenth in
                // reserve.
                float v = std::sqrt(vImpact * vImpact + 2.0f * t::kSurfaceFriction * d1) * 1.1f;
                if (v > maxSpeed) continue;
                // For example, cosCut 0.8, d1 = 2, d2 = 1 and no bonus give 1.2 + 0.7 + 0.5 = 2.4;
                // a straight shot over the same distances scores 1.2.
                float score = (1.0f - cosCut) * 6.0f + d1 * 0.35f + d2 * 0.5f - target.bonus;
                if (score < best.score) best = {x, dir * v, score};
            }
            // A score still at 1e9 means no spot passed the tests.
            if (best.score < 1e8f) cuts.push_back(best);
        }
    }
    std::stable_sort(cuts.begin(), cuts.end(),
                     [](const PlannedShot& a, const PlannedShot& b) { return a.score < b.score; });
    if (cuts.size() > count) cuts.resize(count);
    return cuts;
}

PlannedShot DriveShot(const std::vector<TableDisc>& discs, float baselineY, float power) {
    const float maxSpeed = 1.5f * power;
    Vector2 s{0, baselineY};
    // Tried from the middle outwards. If all five are blocked, the middle is used anyway.
    for (float x : {0.0f, -0.8f, 0.8f, -1.4f, 1.4f}) {
        if (!SpotBlocked(discs, {x, baselineY})) {
            s = {x, baselineY};
            break;
        }
    }
    Vector2 target{0, 0};
    float nearest = 1e9f;
    // Here any disc will do, wanted or not; an empty board leaves the centre as the target.
    for (const TableDisc& d : discs) {
        float dist = (d.p - s).magnitude();
        if (dist < nearest) {
            nearest = dist;
            target = d.p;
        }
    }
    Vector2 dir = (target - s).normalized();
    // A unit vector passes this test; with no usable direction the shot goes straight across the
    // board.
    if (dir.sqrMagnitude() < 0.5f) dir = {0, baselineY < 0 ? 1.0f : -1.0f};
    // Firm enough to open the pieces up, not so hard that the striker races round into a pocket.
    return {s.x, dir * (maxSpeed * 0.55f), 1e8f};
}

PlannedShot PlanShot(const std::vector<TableDisc>& discs, float baselineY, float power) {
    auto cuts = PlanCuts(discs, baselineY, power, 1);
    return cuts.empty() ? DriveShot(discs, baselineY, power) : cuts.front();
}

Vector2 Wobble(Vector2 v, float spreadDegrees) {
    float angle = engine::Random::Range(-spreadDegrees, spreadDegrees) * engine::kDeg2Rad;
    float strength = 1.0f + engine::Random::Range(-0.04f, 0.04f);
    return Vector2{v.x * std::cos(angle) - v.y * std::sin(angle),
                   v.x * std::sin(angle) + v.y * std::cos(angle)} *
           strength;
}

Vector2 HandError(Vector2 v, float aimSigmaDegrees, float powerSigma) {
    // Normal draws from two uniform ones (Box-Muller).
    auto normal = [] {
        // The floor keeps the logarithm finite when the draw is 0.
        float u1 = std::max(engine::Random::value(), 1e-6f), u2 = engine::Random::value();
        return std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * 3.14159265f * u2);
    };
    float angle = normal() * aimSigmaDegrees * engine::kDeg2Rad;
    // The floor keeps an extreme draw from stopping or reversing the shot.
    float strength = std::max(0.3f, 1.0f + normal() * powerSigma);
    return Vector2{v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle)} *
           strength;
}

void QueueSlide(engine::PointerScript& finger, Vector2 from, float toX, FingerPace pace) {
    Vector2 to{toX, from.y};
    const int n = std::max(pace.slideFrames, 1);
    finger.Down(ScreenOf(from));
    for (int i = 1; i <= n; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n);
        finger.Move(ScreenOf(Vector2::Lerp(from, to, u * u * (3 - 2 * u))));  // eases in and out
    }
    finger.Wait(2);
    finger.Up();
    finger.Wait(3);
}

void QueuePull(engine::PointerScript& finger, Vector2 s, Vector2 velocity, float power, FingerPace pace) {
    // As the striker reads a pull (the one shot curve), and never inside its dead zone.
    const float reach = AimMath::Reach();
    const float least = AimMath::DeadZone(reach) + 0.01f * reach;
    Vector2 pull = AimMath::PullFor(velocity, reach, power);
    // The striker shoots only when the pull is longer than the dead zone, so a weak shot is
    // stretched to just past it. A zero pull has no direction and is drawn straight down.
    if (pull.magnitude() < least) pull = (pull.sqrMagnitude() > 0 ? pull.normalized() : Vector2{0, -1}) * least;
    const int n = std::max(pace.pullFrames, 1);
    finger.Down(ScreenOf(s));
    for (int i = 1; i <= n; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n);
        // Halfway through the frames the finger has covered 0.75 of the pull, and the last move
        // lands exactly on it.
        finger.Move(ScreenOf(s + pull * (u * (2 - u))));  // quick at first, settling on the aim
    }
    finger.Wait(pace.holdFrames);
    finger.Up();
}

void QueueTap(engine::PointerScript& finger, Vector2 screen) {
    finger.Down(screen);
    finger.Wait(2);
    finger.Up();
}

}  // namespace game
