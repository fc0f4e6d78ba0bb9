#include "game/offline/OfflineAutoplay.h"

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
#include "game/striker/StrikerTuning.h"

namespace game {

using engine::Vector2;
namespace t = tuning;

namespace {
struct Disc {
    Vector2 p;
    PuckColor::Color color;
};

// Distance from point c to segment ab.
float SegmentDistance(Vector2 a, Vector2 b, Vector2 c) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    float u = len2 > 1e-9f ? std::clamp(Vector2::Dot(c - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (a + ab * u - c).magnitude();
}

bool PathClear(const std::vector<Disc>& discs, Vector2 a, Vector2 b, float clearance, const Disc* skip) {
    for (const Disc& d : discs)
        if (&d != skip && SegmentDistance(a, b, d.p) < clearance) return false;
    return true;
}

// Speed a body needs to cover `distance` on the powdered board (constant deceleration plus a
// margin for damping and contact losses).
float SpeedFor(float distance) { return std::sqrt(2.0f * t::kSurfaceFriction * distance) * 1.35f + 0.9f; }

engine::Vector2 ScreenOf(engine::Vector2 world) {
    engine::Camera* cam = engine::Camera::main();
    return cam ? Vector2(cam->WorldToScreenPoint(world)) : world;
}
}  // namespace

PlannedShot OfflineAutoplay::Plan(const OfflineGameManager& gm, float baselineY, float power) {
    std::vector<Disc> discs;
    for (const Puck& p : gm.pucks)
        if (p.gameObject()) discs.push_back({p.gameObject()->transform().position(), p.puckcolor->suit});
    PuckColor::Color own = gm.playingPlayer == Seat::Player ? gm.player.color : gm.opponentPlayer.color;
    int ownLeft = 0;
    bool queenOnBoard = false;
    for (const Disc& d : discs) {
        ownLeft += d.color == own;
        queenOnBoard |= d.color == PuckColor::RED;
    }
    const float rs = t::kStrikerRadius, rp = t::kPieceRadius, maxSpeed = 1.5f * power;
    const float pocket = t::kPocketCentre;
    const Vector2 pockets[4] = {{-pocket, -pocket}, {pocket, -pocket}, {-pocket, pocket}, {pocket, pocket}};

    PlannedShot best;
    best.score = 1e9f;
    for (float x = -1.5f; x <= 1.5f + 1e-4f; x += 0.1f) {
        Vector2 s{x, baselineY};
        bool blocked = false;
        for (const Disc& d : discs) blocked |= (d.p - s).magnitude() < rs + rp + 0.03f;
        if (blocked) continue;
        for (const Disc& target : discs) {
            // The queen first while own pieces remain; the last own piece only after the queen.
            bool wanted = target.color == own ? (ownLeft > 1 || !queenOnBoard) : target.color == PuckColor::RED;
            if (!wanted) continue;
            for (Vector2 hole : pockets) {
                Vector2 toHole = hole - target.p;
                float d2 = toHole.magnitude();
                if (d2 < 1e-3f) continue;
                Vector2 dirHole = toHole / d2;
                Vector2 ghost = target.p - dirHole * (rs + rp);
                Vector2 toGhost = ghost - s;
                float d1 = toGhost.magnitude();
                if (d1 < 0.05f) continue;
                Vector2 dir = toGhost / d1;
                float cosCut = Vector2::Dot(dir, dirHole);
                if (cosCut < 0.45f) continue;  // thinner than ~63° rarely drops
                if (std::fabs(ghost.x) > t::kSurfaceHalf - rs || std::fabs(ghost.y) > t::kSurfaceHalf - rs) continue;
                if (!PathClear(discs, s, ghost, rs + rp + 0.01f, &target)) continue;
                if (!PathClear(discs, target.p, hole, 2 * rp + 0.01f, &target)) continue;
                float vPiece = SpeedFor(d2);
                float vImpact = vPiece / (1.4f * cosCut);
                float v = std::sqrt(vImpact * vImpact + 2.0f * t::kSurfaceFriction * d1) * 1.1f;
                if (v > maxSpeed) continue;
                float score = (1.0f - cosCut) * 6.0f + d1 * 0.35f + d2 * 0.5f + (target.color == PuckColor::RED ? -0.5f : 0.0f);
                if (score < best.score) best = {x, dir * v, score};
            }
        }
    }
    if (best.score < 1e8f) return best;

    // No clean cut: drive hard at the nearest piece from the centre of the baseline.
    Vector2 s{0, baselineY};
    for (float x : {0.0f, -0.8f, 0.8f, -1.4f, 1.4f}) {
        Vector2 c{x, baselineY};
        bool blocked = false;
        for (const Disc& d : discs) blocked |= (d.p - c).magnitude() < rs + rp + 0.03f;
        if (!blocked) {
            s = c;
            break;
        }
    }
    Vector2 target{0, 0};
    float nearest = 1e9f;
    for (const Disc& d : discs) {
        float dist = (d.p - s).magnitude();
        if (dist < nearest) {
            nearest = dist;
            target = d.p;
        }
    }
    Vector2 dir = (target - s).normalized();
    if (dir.sqrMagnitude() < 0.5f) dir = {0, baselineY < 0 ? 1.0f : -1.0f};
    return {s.x, dir * (maxSpeed * 0.8f), 1e8f};
}

void OfflineAutoplay::Update() {
    OfflineGameManager* gm = OfflineGameManager::Instance;
    engine::Engine* eng = engine::Engine::Instance();
    if (!gm || !eng) return;
    engine::PointerScript& finger = eng->pointerScript();

    if (gm->isGameOver) {
        if (!reported_) {
            reported_ = true;
            if (printResult)
                std::printf("match over: winner %s %d-%d\n", gm->winner() == Seat::Player ? "player1" : "player2",
                            gm->ScoreOf(Seat::Player), gm->ScoreOf(Seat::Opponent));
            std::fflush(stdout);
            LaunchOptions::Current().autoplayFinished = true;
            if (quitWhenOver) eng->Quit();
        }
        return;
    }
    if (finger.active()) return;
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    if (!gm->started) {
        // Press the start panel's button like a player would.
        if (engine::GameObject* b = engine::Scene::Current().Find("StartButton"))
            if (auto* button = b->GetComponent<WorldButton>()) {
                finger.Down(button->ScreenCentre());
                finger.Wait(2);
                finger.Up();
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
        return;
    }
    auto* aim = striker->GetComponent<OfflineStriker>();
    auto* rb = striker->GetComponent<engine::Rigidbody2D>();
    if (!aim || (rb && rb->velocity().sqrMagnitude() > 0)) return;

    float baselineY = gm->BaselinePoint(gm->playingPlayer).y;
    if (phase_ == Phase::Idle) {
        plan_ = Plan(*gm, baselineY, aim->shootingPowerX);
        if (shotsTaken == 0) plan_ = PlannedShot{0, {0, baselineY < 0 ? 1.5f * aim->shootingPowerY : -1.5f * aim->shootingPowerY}, 0};
        // A human hand is never exact: a little spread in direction and strength (seeded).
        float angle = engine::Random::Range(-aimSpreadDegrees, aimSpreadDegrees) * engine::kDeg2Rad;
        float strength = 1.0f + engine::Random::Range(-0.04f, 0.04f);
        Vector2 v = plan_->velocity;
        plan_->velocity = Vector2{v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle)} * strength;
        // Slide the handle: press it, drag in a few steps, let go.
        Vector2 from = mover->transform().position();
        Vector2 to{plan_->strikerX, from.y};
        finger.Down(ScreenOf(from));
        for (int i = 1; i <= 6; ++i) finger.Move(ScreenOf(Vector2::Lerp(from, to, i / 6.0f)));
        finger.Wait(2);
        finger.Up();
        finger.Wait(3);
        phase_ = Phase::Sliding;
        return;
    }
    if (phase_ == Phase::Sliding) {
        if (!aim->canStrike) {
            // Something overlaps the striker there: plan again from scratch.
            phase_ = Phase::Idle;
            cooldown_ = 5;
            return;
        }
        Vector2 s = striker->transform().position();
        Vector2 pull = -plan_->velocity / aim->shootingPowerX;
        float len = pull.magnitude();
        if (len < 0.45f) pull = pull.normalized() * 0.45f;
        finger.Down(ScreenOf(s));
        for (int i = 1; i <= 8; ++i) finger.Move(ScreenOf(s + pull * (i / 8.0f)));
        finger.Wait(4);
        finger.Up();
        phase_ = Phase::Aiming;
        ++shotsTaken;
        return;
    }
    // After the release the animator's isMoving takes over; a dropped aim starts again.
    phase_ = Phase::Idle;
    cooldown_ = 10;
}

}  // namespace game
