#pragma once
// The computer shooter of the master strike: presses "Play Free", plays every strike through the
// scripted finger (the offline shooter's planner, every piece wanted), collects the prize, then
// prints "match over: winner player1 <pieces pocketed>-0" and quits. A challenge still closed for
// the day cannot be played: it says so in the log and quits.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "game/offline/BlockedSpotRetry.h"
#include "game/offline/ShotPlanner.h"

namespace game {

class MasterStrikeAutoplay : public engine::Component {
  public:
    bool quitWhenOver = true;
    bool printResult = true;
    float aimSpreadDegrees = 1.2f;
    int strikesTaken = 0;

    void Update() override;

  private:
    enum class Phase { Idle, Sliding, Aiming };
    bool Press(const std::string& buttonName);
    void Finish(bool played);
    Phase phase_ = Phase::Idle;
    int cooldown_ = 30;
    bool reported_ = false;
    BlockedSpotRetry retry_;
    std::optional<PlannedShot> plan_;
};

}  // namespace game
