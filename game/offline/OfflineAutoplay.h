#pragma once
// The computer shooter: plays every turn of the offline match through the scripted finger, the
// same input path a player's touch takes: it slides the handle to a chosen spot, touches the
// striker, pulls back and lets go. It picks a cut shot of one of the shooter's pieces (or the
// queen) into a pocket with a clear path, and otherwise a firm shot at the nearest piece.
// When the match ends it prints "match over: winner <side> <score>-<score>" and quits.
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/offline/ShotPlanner.h"

namespace game {

class OfflineGameManager;

class OfflineAutoplay : public engine::Component {
public:
    bool quitWhenOver = true;
    bool printResult = true;
    int shotsTaken = 0;
    float aimSpreadDegrees = 1.2f;

    void Update() override;

    // The shot it would take now for the current player, with the striker on baseline y.
    static PlannedShot Plan(const OfflineGameManager& gm, float baselineY, float power);

private:
    enum class Phase { Idle, Sliding, Aiming, Waiting };
    void Begin(OfflineGameManager& gm);
    Phase phase_ = Phase::Idle;
    int cooldown_ = 30;
    bool reported_ = false;
    std::optional<PlannedShot> plan_;
};

}  // namespace game
