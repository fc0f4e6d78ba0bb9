#include "game/online/OnlineAutoplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "game/online/CarromGameManager.h"
#include "game/online/NetworkService.h"
#include "game/presentation/HudWidgets.h"
#include "game/startup/LaunchOptions.h"
#include "game/striker/StrikerAnimator.h"
#include "game/striker/StrikerMover.h"
#include "game/striker/trajectoryScript.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace mp = carrom::mp;
using engine::Vector2;

namespace {
// Rematches left to play survive the scene reload each rematch makes.
int& RematchesLeft() {
    static int left = [] {
        const char* env = std::getenv("CARROM_AUTOPLAY_REMATCHES");
        return env ? std::max(0, std::atoi(env)) : 0;
    }();
    return left;
}

// Frames the shooter waits at the start of each turn before it slides, as a player looks at the
// board first (CARROM_AUTOPLAY_THINK_SECONDS; none unless told).
int ThinkFrames() {
    static int frames = [] {
        const char* env = std::getenv("CARROM_AUTOPLAY_THINK_SECONDS");
        return env ? std::max(0, static_cast<int>(std::atof(env) * 60)) : 0;
    }();
    return frames;
}
}  // namespace

void OnlineAutoplay::Awake() {
    rematches = RematchesLeft();
}

PlannedShot OnlineAutoplay::Plan(const CarromGameManager& gm, float baselineY, float power) {
    PuckColor::Color own = gm.rules.playerColor;
    int ownLeft = 0;
    bool queenOnBoard = false;
    for (const Puck& p : gm.pucks)
        if (p.gameObject()) {
            ownLeft += p.puckcolor->suit == own;
            queenOnBoard |= p.puckcolor->suit == PuckColor::RED;
        }
    std::vector<TableDisc> discs;
    for (const Puck& p : gm.pucks) {
        engine::GameObject* o = p.gameObject();
        if (!o) continue;
        PuckColor::Color c = p.puckcolor->suit;
        // The queen first while own pieces remain; the last own piece only after the queen.
        bool wanted = c == own ? (ownLeft > 1 || !queenOnBoard) : c == PuckColor::RED;
        discs.push_back({o->transform().position(), wanted, c == PuckColor::RED ? 0.5f : 0.0f});
    }
    return PlanShot(discs, baselineY, power);
}

bool OnlineAutoplay::Tap(const char* buttonName) {
    engine::GameObject* b = engine::Scene::Current().Find(buttonName);
    auto* button = b ? b->GetComponent<WorldButton>() : nullptr;
    if (!button) return false;
    QueueTap(engine::Engine::Instance()->pointerScript(), button->ScreenCentre());
    cooldown_ = 20;
    return true;
}

void OnlineAutoplay::Report(CarromGameManager& gm) {
    const std::string& number = gm.winnerNumber();
    // The pieces each colour has on the board and credited to its side, and the queen on the board
    // and covered (or pocketed and waiting): every piece of the opening is in one place or the other.
    int onBoard[3] = {0, 0, 0};
    for (const Puck& p : gm.pucks)
        if (p.gameObject() && p.color() <= PuckColor::RED) ++onBoard[p.color()];
    auto credited = [&](PuckColor::Color c) { return gm.rules.playerColor == c ? gm.rules.playerScore : gm.rules.opponentScore; };
    int queenOff = (gm.rules.queenAcquired ? 1 : 0) + (gm.pendingQueen() ? 1 : 0);
    std::printf("board: white %d+%d black %d+%d red %d+%d\n", onBoard[PuckColor::WHITE], credited(PuckColor::WHITE),
                onBoard[PuckColor::BLACK], credited(PuckColor::BLACK), onBoard[PuckColor::RED], queenOff);
    // The streak coins this device was paid during the match (they are stored as they come).
    std::printf("streak coins: %d\n", gm.PermanatCoinScore);
    std::printf("match over: winner %s %d-%d\n", number.c_str(), gm.MasterScore(), gm.OtherScore());
    std::fflush(stdout);
}

void OnlineAutoplay::Update() {
    CarromGameManager* gm = CarromGameManager::Instance;
    engine::Engine* eng = engine::Engine::Instance();
    if (!gm || !eng) return;
    engine::PointerScript& finger = eng->pointerScript();
    // The result is printed the moment the match ends, while the other player is still in the room.
    if (gm->isGameOver && !reported_) {
        reported_ = true;
        finger.Clear();
        Report(*gm);
    }
    if (finger.active()) return;
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }

    if (gm->isGameOver) {
        if (rematches > 0 && !gm->IsLeftPlayer) {
            if (Shown(gm->view.rematchPanel)) {
                RematchesLeft() = rematches - 1;
                if (!Tap("RematchAccept")) gm->AcceptRematch(gm->rematchRequester);
                return;
            }
            if (gm->IsBottomSeat() && !gm->isRematchRequested && Shown(gm->view.rematchButton)) {
                RematchesLeft() = rematches - 1;
                if (!Tap("RematchButton")) gm->Rematch();
            }
            return;
        }
        // Done: leave the room, let the match record reach the backend, then quit.
        if (quitFrames_ < 0) {
            quitFrames_ = 0;
            LaunchOptions::Current().autoplayFinished = true;
            if (mp::MultiplayerClient* c = NetworkService::ClientOrNull(); c && c->InRoom())
                c->LeaveRoom(false);
        }
        ++quitFrames_;
        bool sent = platform::HttpClient::Instance().InFlight() == 0;
        if (quitWhenOver && ((sent && quitFrames_ > 30) || quitFrames_ > 1800)) eng->Quit();
        return;
    }
    if (Shown(gm->view.tryAgainPanel)) {
        if (!Tap("TryAgainButton")) gm->TryAgainBT();
        return;
    }
    if (Shown(gm->view.blockPanel)) {
        gm->leveInBlockOkBT();
        return;
    }

    engine::GameObject* striker = gm->OwnStriker();
    StrikerAnimator* anim = gm->OwnStrikerAnimator();
    StrikerMover* mover = gm->OwnMover();
    auto* aim = striker ? striker->GetComponent<trajectoryScript>() : nullptr;
    bool gliding = anim && (anim->animateStriker || anim->animateStrikerIn || anim->animateStrikerOut);
    if (!striker || !anim || !mover || !aim || !gm->IsPlayerTurn() || anim->isMoving || gliding) {
        phase_ = Phase::Idle;
        retry_.Reset();
        thought_ = false;
        return;
    }
    if (!thought_) {
        thought_ = true;
        cooldown_ = ThinkFrames();
        if (cooldown_ > 0) return;
    }
    auto* rb = striker->GetComponent<engine::Rigidbody2D>();
    if (rb && rb->velocity().sqrMagnitude() > 0) return;

    float baselineY = gm->OwnBaselinePoint().y;
    if (phase_ == Phase::Idle) {
        plan_ = Plan(*gm, baselineY, aim->shootingPowerX);
        if (shotsTaken_ == 0 && gm->pucks.size() >= 13 && retry_.blocked() == 0)
            plan_ = PlannedShot{
                0, {0, baselineY < 0 ? 1.5f * aim->shootingPowerY : -1.5f * aim->shootingPowerY}, 0};
        plan_->strikerX = retry_.SpotFor(plan_->strikerX, *mover);
        plan_->velocity = Wobble(plan_->velocity, aimSpreadDegrees);
        QueueSlide(finger, mover->transform().position(), plan_->strikerX);
        phase_ = Phase::Sliding;
        return;
    }
    if (phase_ == Phase::Sliding) {
        if (!aim->canStrike) {
            retry_.Blocked();
            phase_ = Phase::Idle;
            cooldown_ = 5;
            return;
        }
        retry_.Reset();
        QueuePull(finger, striker->transform().position(), plan_->velocity, aim->shootingPowerX);
        phase_ = Phase::Aiming;
        ++shotsTaken_;
        return;
    }
    phase_ = Phase::Idle;
    cooldown_ = 10;
}

}  // namespace game
