/*
 * Plays a master strike attempt without a person. Each frame Update reads the manager's state and
 * queues at most one scripted gesture on the engine's pointer script, then waits until that
 * gesture is over and a frame cooldown has run down. One strike goes through phase_: a slide to
 * the planned spot, a pull, then back to Idle for the next plan. Finish sets reported_, after
 * which Update does nothing more.
 */
#include "game/masterstrike/MasterStrikeAutoplay.h"

#include <cstdio>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "game/masterstrike/MasterStrikeManager.h"
#include "game/offline/OfflineStriker.h"
#include "game/presentation/HudWidgets.h"
#include "game/startup/LaunchOptions.h"
#include "game/striker/StrikerMover.h"

namespace game {

// False leaves cooldown_ as it was. Update ignores the result, so a button that cannot be found
// yet is simply tried again on the next frame.
bool MasterStrikeAutoplay::Press(const std::string& buttonName) {
    engine::GameObject* b = engine::Scene::Current().Find(buttonName);
    auto* button = b ? b->GetComponent<WorldButton>() : nullptr;
    if (!button) return false;
    QueueTap(engine::Engine::Instance()->pointerScript(), button->ScreenCentre());
    cooldown_ = 10;
    return true;
}

void MasterStrikeAutoplay::Finish(bool played) {
    reported_ = true;
    MasterStrikeManager* ms = MasterStrikeManager::Instance;
    if (played && printResult) {
        std::printf("match over: winner player1 %d-0\n", ms ? ms->goaled : 0);
        std::fflush(stdout);
    }
    LaunchOptions::Current().autoplayFinished = true;
    if (quitWhenOver) engine::Engine::Instance()->Quit();
}

void MasterStrikeAutoplay::Update() {
    MasterStrikeManager* ms = MasterStrikeManager::Instance;
    engine::Engine* eng = engine::Engine::Instance();
    if (!ms || !eng || reported_) return;
    engine::PointerScript& finger = eng->pointerScript();
    if (finger.active()) return;
    // A cooldown of 10 skips ten updates with the finger idle; the eleventh acts.
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }

    if (ms->timerPanel && ms->timerPanel->activeSelf()) {
        engine::Log::Info("master strike: closed, next free attempt in " +
                          (ms->timer ? ms->timer->text : std::string()));
        Finish(false);
        return;
    }
    if (!ms->isPlaying()) {
        Press("PlayFreeButton");
        return;
    }
    if (ms->isOver()) {
        // Collect like a player, so the prize is in the store before the result is printed.
        if (ms->rewardedPanel && ms->rewardedPanel->activeSelf()) {
            Press("CollectButton");
            return;
        }
        Finish(true);
        return;
    }
    // Losing the turn drops the phase and the blocked-spot count, so each new turn is planned
    // afresh.
    if (!ms->IsPlayerTurn() || !ms->striker || !ms->strikerMoverDown) {
        phase_ = Phase::Idle;
        retry_.Reset();
        return;
    }
    OfflineStriker& aim = *ms->striker;
    float baselineY = aim.transform().position().y;
    if (phase_ == Phase::Idle) {
        std::vector<TableDisc> discs;
        for (engine::Rigidbody2D* rb : ms->pucks) discs.push_back({rb->transform().position(), true, 0});
        plan_ = PlanShot(discs, baselineY, aim.shootingPowerX);
        plan_->strikerX = retry_.SpotFor(plan_->strikerX, *ms->strikerMoverDown);
        // The spread is added once, to the stored plan, so the pull after the slide uses this same
        // velocity.
        plan_->velocity = Wobble(plan_->velocity, aimSpreadDegrees);
        QueueSlide(finger, ms->strikerMoverDown->transform().position(), plan_->strikerX);
        phase_ = Phase::Sliding;
        return;
    }
    // The slide has ended by now, because Update returns early while the finger is active; only
    // then does canStrike speak for the new spot.
    if (phase_ == Phase::Sliding) {
        if (!aim.canStrike) {
            // A piece lies on the striker there: the next slide goes further along.
            retry_.Blocked();
            phase_ = Phase::Idle;
            cooldown_ = 5;
            return;
        }
        retry_.Reset();
        QueuePull(finger, aim.transform().position(), plan_->velocity, aim.shootingPowerX);
        phase_ = Phase::Aiming;
        ++strikesTaken;
        return;
    }
    // Reached in Aiming only, when the pull is over and the turn is still the player's: a new plan
    // follows after the cooldown.
    phase_ = Phase::Idle;
    cooldown_ = 10;
}

}  // namespace game
