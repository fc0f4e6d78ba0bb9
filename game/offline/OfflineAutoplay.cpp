#include "game/offline/OfflineAutoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "game/offline/OfflineGameManager.h"
#include "game/offline/OfflineStriker.h"
#include "game/offline/OfflineStrikerAnimator.h"
#include "game/presentation/HudWidgets.h"
#include "game/startup/LaunchOptions.h"
#include "game/striker/StrikerMover.h"

namespace game {

using engine::Vector2;

namespace {
std::vector<TableDisc> Discs(const OfflineGameManager& gm) {
    PuckColor::Color own = gm.playingPlayer == Seat::Player ? gm.player.color : gm.opponentPlayer.color;
    int ownLeft = 0;
    bool queenOnBoard = false;
    for (const Puck& p : gm.pucks)
        if (p.gameObject()) {
            ownLeft += p.puckcolor->suit == own;
            queenOnBoard |= p.puckcolor->suit == PuckColor::RED;
        }
    std::vector<TableDisc> discs;
    for (const Puck& p : gm.pucks) {
        if (!p.gameObject()) continue;
        PuckColor::Color c = p.puckcolor->suit;
        // The queen first while own pieces remain; the last own piece only after the queen.
        bool wanted = c == own ? (ownLeft > 1 || !queenOnBoard) : c == PuckColor::RED;
        discs.push_back({p.gameObject()->transform().position(), wanted, c == PuckColor::RED ? 0.5f : 0.0f});
    }
    return discs;
}
}  // namespace

// Easy, medium, hard.
const std::array<OfflineAutoplay::Level, 3> OfflineAutoplay::kLevels{{
    {5.2f, 0.12f, 3, 0.15f},
    {3.1f, 0.08f, 2, 0.05f},
    {1.55f, 0.05f, 1, 0.0f},
}};

PlannedShot OfflineAutoplay::Plan(const OfflineGameManager& gm, float baselineY, float power) {
    return PlanShot(Discs(gm), baselineY, power);
}

PlannedShot OfflineAutoplay::PlanAtLevel(const OfflineGameManager& gm, float baselineY, float power,
                                         int choices, float driveChance) {
    const auto discs = Discs(gm);
    auto cuts = PlanCuts(discs, baselineY, power, static_cast<size_t>(std::max(choices, 1)));
    if (cuts.empty() || engine::Random::value() < driveChance) return DriveShot(discs, baselineY, power);
    // Only the sensible ones: a cut much harder than the best is not weighed.
    while (cuts.size() > 1 && cuts.back().score > cuts.front().score + 1.0f) cuts.pop_back();
    return cuts[static_cast<size_t>(engine::Random::Between(0, static_cast<int>(cuts.size()) - 1))];
}

void OfflineAutoplay::PlayAgainstPlayer(Seat seat, int level) {
    const Level& l = kLevels[static_cast<size_t>(std::clamp(level, 0, 2))];
    onlySeat = seat;
    aimSpreadDegrees = l.aimSpreadDegrees;
    powerSpread = l.powerSpread;
    choices = l.choices;
    driveChance = l.driveChance;
    pace = kPersonsHand;
    quitWhenOver = false;
    printResult = false;
}

void OfflineAutoplay::Update() {
    OfflineGameManager* gm = OfflineGameManager::Instance;
    engine::Engine* eng = engine::Engine::Instance();
    if (!gm || !eng) return;
    engine::PointerScript& finger = eng->pointerScript();

    if (gm->isGameOver) {
        if (onlySeat) return;  // the player reads the result on the game-over panel
        if (!reported_) {
            reported_ = true;
            if (printResult)
                std::printf("match over: winner %s %d-%d\n",
                            gm->winner() == Seat::Player ? "player1" : "player2", gm->ScoreOf(Seat::Player),
                            gm->ScoreOf(Seat::Opponent));
            std::fflush(stdout);
            LaunchOptions::Current().autoplayFinished = true;
            if (quitWhenOver) eng->Quit();
        }
        return;
    }
    const bool myTurn = !onlySeat || (gm->started && gm->playingPlayer == *onlySeat);
    if (!myTurn) {
        phase_ = Phase::Idle;
        retry_.Reset();
        // Against a player it takes a moment at the start of its turn, as a person would.
        think_ = kThinkFrames;
        return;
    }
    // While the computer aims, its scripted finger holds the pointer every frame, so the
    // player's touches land nowhere on the board.
    struct KeepHold {
        engine::PointerScript& finger;
        bool on;
        ~KeepHold() {
            if (on && !finger.pending()) finger.Wait(1);
        }
    } keep{finger, onlySeat.has_value() && gm->isPlayerTurn && gm->CurrentAnimator() &&
                       !gm->CurrentAnimator()->isMoving};
    if (finger.active()) return;
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    if (!gm->started) {
        // Press the start panel's button like a player would.
        if (engine::GameObject* b = engine::Scene::Current().Find("StartButton"))
            if (auto* button = b->GetComponent<WorldButton>()) {
                QueueTap(finger, button->ScreenCentre());
                cooldown_ = 10;
                return;
            }
        gm->StartGame();
        return;
    }

    engine::GameObject* striker = gm->CurrentStriker();
    OfflineStrikerAnimator* anim = gm->CurrentAnimator();
    StrikerMover* mover = gm->CurrentMover();
    if (!striker || !anim || !mover || !gm->isPlayerTurn || anim->isMoving || anim->isGliding()) {
        phase_ = Phase::Idle;
        retry_.Reset();
        return;
    }
    auto* aim = striker->GetComponent<OfflineStriker>();
    auto* rb = striker->GetComponent<engine::Rigidbody2D>();
    if (!aim || (rb && rb->velocity().sqrMagnitude() > 0)) return;

    float baselineY = gm->BaselinePoint(gm->playingPlayer).y;
    if (phase_ == Phase::Idle && think_ > 0) {
        --think_;
        return;
    }
    if (phase_ == Phase::Idle) {
        plan_ = PlanAtLevel(*gm, baselineY, aim->shootingPowerX, choices, driveChance);
        // The opening break: straight up the middle at full power.
        if (shotsTaken == 0 && !onlySeat && retry_.blocked() == 0)
            plan_ = PlannedShot{
                0, {0, baselineY < 0 ? 1.5f * aim->shootingPowerY : -1.5f * aim->shootingPowerY}, 0};
        plan_->strikerX = retry_.SpotFor(plan_->strikerX, *mover);
        // A human hand is never exact: a little spread in direction and strength (seeded).
        plan_->velocity = HandError(plan_->velocity, aimSpreadDegrees, powerSpread);
        QueueSlide(finger, mover->transform().position(), plan_->strikerX, pace);
        phase_ = Phase::Sliding;
        return;
    }
    if (phase_ == Phase::Sliding) {
        if (!aim->canStrike) {
            // A piece lies on the striker there: the next slide goes further along.
            retry_.Blocked();
            phase_ = Phase::Idle;
            cooldown_ = 5;
            return;
        }
        retry_.Reset();
        QueuePull(finger, striker->transform().position(), plan_->velocity, aim->shootingPowerX, pace);
        phase_ = Phase::Aiming;
        ++shotsTaken;
        return;
    }
    // After the release the animator's isMoving takes over; a dropped aim starts again.
    phase_ = Phase::Idle;
    cooldown_ = 10;
}

}  // namespace game
