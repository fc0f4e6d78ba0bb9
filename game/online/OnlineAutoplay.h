#pragma once
// The computer shooter of an online match (carrom --scene CarromOnline --autoplay): it plays this
// device's turns through the scripted finger exactly as the offline one does, answers the panels a
// player would (try again after a fruitless search, the rematch), and when a match ends prints
//   match over: winner <winner's player number> <master's score>-<joiner's score>
// which both devices print alike. With CARROM_AUTOPLAY_REMATCHES=N it plays N rematches after the
// first match (the room's master asks, the other accepts), then leaves and quits once the match
// records are sent.
#include <optional>

#include "engine/Component.h"
#include "game/offline/BlockedSpotRetry.h"
#include "game/offline/ShotPlanner.h"

namespace game {

class CarromGameManager;

class OnlineAutoplay : public engine::Component {
  public:
    int rematches = 0;  // rematches still to play
    bool quitWhenOver = true;
    float aimSpreadDegrees = 1.2f;

    void Awake() override;
    void Update() override;

    static PlannedShot Plan(const CarromGameManager& gm, float baselineY, float power);

  private:
    enum class Phase { Idle, Sliding, Aiming };
    void Report(CarromGameManager& gm);
    bool Tap(const char* buttonName);
    Phase phase_ = Phase::Idle;
    int cooldown_ = 30;
    bool reported_ = false;
    int quitFrames_ = -1;
    int shotsTaken_ = 0;
    bool thought_ = false;  // this shot's think time has been waited
    BlockedSpotRetry retry_;
    std::optional<PlannedShot> plan_;
};

}  // namespace game
