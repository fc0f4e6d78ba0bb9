#pragma once
// How the computer shooter picks and plays a shot, shared by every scene it plays in: a cut of a
// wanted piece into a pocket with a clear path (else a firm shot at the nearest piece), played
// through the scripted finger exactly as a player's touch would: slide the handle, touch the
// striker, pull back, let go.
#include <vector>

#include "engine/Math.h"

namespace engine {
class PointerScript;
}

namespace game {

struct PlannedShot {
    float strikerX = 0;
    engine::Vector2 velocity{};  // launch velocity
    float score = 0;             // lower is better
};

struct TableDisc {
    engine::Vector2 p;
    bool wanted = true;  // a piece this shooter wants pocketed
    float bonus = 0;     // taken off the score of shots at it (the queen is worth a little more)
};

// The best shot from the baseline at y = baselineY with launch speeds up to 1.5 × power.
PlannedShot PlanShot(const std::vector<TableDisc>& discs, float baselineY, float power);
// The clean cuts there are, best first, at most `count` (one per piece and pocket, each from its
// best spot on the baseline); empty when there is none.
std::vector<PlannedShot> PlanCuts(const std::vector<TableDisc>& discs, float baselineY, float power,
                                  size_t count);
// Without a clean cut: a firm drive at the nearest piece from a free spot of the baseline.
PlannedShot DriveShot(const std::vector<TableDisc>& discs, float baselineY, float power);

// A hand is never exact: the shot turned and scaled a little (from the game's seeded randomness).
engine::Vector2 Wobble(engine::Vector2 velocity, float spreadDegrees);
// A player's hand: the direction off by a normal spread of `aimSigmaDegrees` and the strength by
// one of `powerSigma` (a share), both seeded.
engine::Vector2 HandError(engine::Vector2 velocity, float aimSigmaDegrees, float powerSigma);

// How fast the finger moves, in frames: a scripted shooter's quick hand, or a person's.
struct FingerPace {
    int slideFrames = 6;  // handle from where it lies to the spot
    int pullFrames = 8;   // drawing the pull back
    int holdFrames = 4;   // holding the aim before letting go
};
inline constexpr FingerPace kQuickHand{};
// A person's: the slide takes about half a second, the aim shows for a little over one.
inline constexpr FingerPace kPersonsHand{30, 24, 42};

// Queues a press on the handle at `handle` (world), a drag to x = `toX` and a release.
void QueueSlide(engine::PointerScript& finger, engine::Vector2 handle, float toX, FingerPace pace = kQuickHand);
// Queues a touch on the striker at `striker` (world), a pull back that launches at `velocity`
// with shooting power `power`, and the release.
void QueuePull(engine::PointerScript& finger, engine::Vector2 striker, engine::Vector2 velocity, float power,
               FingerPace pace = kQuickHand);

// Queues a tap (press, a short hold, release) at a screen point.
void QueueTap(engine::PointerScript& finger, engine::Vector2 screen);

}  // namespace game
