#pragma once
// A shooter's slide can end where a piece lies on the striker, and then the striker cannot strike.
// Planning again gives the same spot, so the shooter would slide there until its turn runs out.
// This step remembers such slides and moves the next spot along the baseline: a step one way, then
// the other, then two steps each way and so on, inside the handle's real reach. A strike or the turn's end forgets them.
#include <vector>

namespace game {

class StrikerMover;

class BlockedSpotRetry {
  public:
    static constexpr float kStep = 0.45f;  // wider than a piece, so one step usually clears it

    // The slide ended on a covered spot.
    void Blocked() { ++blocked_; }
    // The striker struck, or the turn passed: the next slide goes to the plan's own spot.
    void Reset() { blocked_ = 0; }
    // Slides ended on covered spots since the last strike.
    int blocked() const { return blocked_; }

    // Where to slide for a plan at `plannedX`, with the handle reaching from minX to maxX. Spots
    // the reach cuts off are skipped; once every spot was tried the round starts over.
    float SpotFor(float plannedX, float minX, float maxX) const;
    // The same within the reach of `mover` (its two ends).
    float SpotFor(float plannedX, const StrikerMover& mover) const;

  private:
    int blocked_ = 0;
};

}  // namespace game
