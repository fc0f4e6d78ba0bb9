// How the board feels, measured through the real offline scene on the headless engine, with a
// scripted finger as a player shoots:
//  - board_runs: path of a full-power straight shot on an empty board, in board lengths (5.1 units);
//  - break_cushion_pieces: pieces that touch a cushion in the full-power break from the baseline
//    centre (and, on the line before, which sides they reach);
//  - frozen_glide_max_u: over several breaks, the furthest any body would still have glided when
//    the rest check stopped it (units);
//  - softest_shot_boards: path of the softest shot the striker allows, in board lengths;
//  - stutter_frames_pct: frames of a full-power shot, drawn at 60 Hz over 50 Hz physics, whose
//    drawn striker step is off the true motion by more than half a frame's travel.
// The last line holds the five figures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/RendererSdl.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/offline/OfflineGameManager.h"
#include "game/offline/OfflineStriker.h"
#include "game/offline/OfflineStrikerAnimator.h"
#include "game/scenes/CarromOfflineScene.h"
#include "game/striker/BoardEdge.h"
#include "game/striker/StrikerTuning.h"

namespace {

using engine::Vector2;
namespace t = game::tuning;
constexpr float kBoardLength = 2 * t::kSurfaceHalf;

// Runs first in every frame's Update (its object is the scene's first), so it sees the
// velocities the rest check is about to judge.
struct VelocityProbe : engine::Component {
    std::vector<std::pair<engine::Rigidbody2D*, Vector2>> seen;
    void Update() override {
        seen.clear();
        auto* gm = game::OfflineGameManager::Instance;
        if (!gm || !gm->started) return;
        for (auto* rb : gm->PieceBodies()) seen.emplace_back(rb, rb->velocity());
        for (auto* s : {gm->playerStriker, gm->opponentStriker})
            if (auto* rb = s->GetComponent<engine::Rigidbody2D>()) seen.emplace_back(rb, rb->velocity());
    }
};

// Draws nothing; notes where the striker is drawn (drawing comes after every update).
struct DrawProbe : engine::Component {
    std::vector<Vector2> drawn;
    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return 100000; }
    void Draw(engine::Renderer&) override {
        if (auto* gm = game::OfflineGameManager::Instance; gm && gm->started)
            drawn.push_back(gm->CurrentStriker()->transform().position());
    }
};

// Which pieces touch which cushion.
struct CushionLog : engine::Component {
    std::set<const engine::GameObject*>* pieces = nullptr;
    std::set<std::string>* sides = nullptr;
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        if (!c.gameObject || !c.gameObject->CompareTag("Puck")) return;
        pieces->insert(c.gameObject);
        sides->insert(gameObject().name);
    }
};

VelocityProbe* gProbe = nullptr;
DrawProbe* gDraw = nullptr;

class Bench {
  public:
    Bench() : eng_(frontend_) {
        engine::Scene::Register("CarromOffline", [](engine::Scene& s) {
            gProbe = &s.CreateObject("Probe").AddComponent<VelocityProbe>();
            game::BuildCarromOfflineScene(s);
            gDraw = &s.CreateObject("DrawProbe").AddComponent<DrawProbe>();
        });
    }

    game::OfflineGameManager& Start() {
        eng_.scene().LoadScene("CarromOffline");
        eng_.Step();
        auto* gm = game::OfflineGameManager::Instance;
        gm->StartGame();
        eng_.RunUntil([&] { return gm->isPlayerTurn && !gm->CurrentAnimator()->isGliding(); }, 600);
        return *gm;
    }
    void EmptyBoard(game::OfflineGameManager& gm) {
        while (!gm.pucks.empty()) gm.DestroyPuck(game::GoaledPuck(gm.pucks.back().gameObject(), gm.pucks.back().color()));
        eng_.Step();
    }
    // Touches the striker, pulls back by `pull` and lets go; true once the shot is under way.
    bool Shoot(game::OfflineGameManager& gm, Vector2 pull) {
        auto* cam = engine::Camera::main();
        Vector2 s = gm.CurrentStriker()->transform().position();
        auto screen = [&](Vector2 w) { return Vector2(cam->WorldToScreenPoint(w)); };
        auto& finger = eng_.pointerScript();
        finger.Down(screen(s));
        for (int i = 1; i <= 6; ++i) finger.Move(screen(s + pull * (i / 6.0f)));
        finger.Wait(2);
        finger.Up();
        return eng_.RunUntil([&] { return gm.CurrentAnimator()->isMoving; }, 120);
    }
    // Frames until the rest check ends the shot; calls `each` after every frame.
    void ToRest(game::OfflineGameManager& gm, const std::function<void()>& each = {}) {
        for (int n = 0; gm.CurrentAnimator()->isMoving && n < 60 * 60; ++n) {
            eng_.Step();
            if (each) each();
        }
    }
    // Path of the current striker until it rests.
    float StrikerPath(game::OfflineGameManager& gm) {
        Vector2 last = gm.CurrentStriker()->transform().position();
        float path = 0;
        ToRest(gm, [&] {
            Vector2 p = gm.CurrentStriker()->transform().position();
            path += (p - last).magnitude();
            last = p;
        });
        return path;
    }
    engine::HeadlessFrontend& frontend() { return frontend_; }
    engine::Engine& engine() { return eng_; }

  private:
    engine::HeadlessFrontend frontend_;
    engine::Engine eng_;
};

// How much further a body at `speed` would glide on the board: the engine's own step, friction
// then damping, until it stops.
float GlideLeft(float speed, float friction, float drag) {
    const float dt = engine::Time::kFixedDeltaTime;
    float d = 0;
    for (int i = 0; i < 100000 && speed > 0; ++i) {
        speed = std::max(0.0f, speed - friction * dt);
        speed *= 1.0f / (1.0f + dt * drag);
        d += speed * dt;
    }
    return d;
}

}  // namespace

int main() {
    engine::Log::SetPrintEnabled(false);
    Bench bench;
    const Vector2 fullPull{0, -1.6f};  // beyond the hold limit: full power

    // 1. A full-power straight shot on an empty board.
    auto& gm1 = bench.Start();
    bench.EmptyBoard(gm1);
    bench.Shoot(gm1, fullPull);
    const float runs = bench.StrikerPath(gm1) / kBoardLength;

    // 2. The softest shot: the shortest pull that still shows the aim, and so shoots.
    auto& gm2 = bench.Start();
    bench.EmptyBoard(gm2);
    float minimum = gm2.CurrentStriker()->GetComponent<game::OfflineStriker>()->minimumPull;
    bench.Shoot(gm2, {0, -(minimum + 0.01f)});
    const float softest = bench.StrikerPath(gm2) / kBoardLength;

    // 3. Breaks: from the centre of the baseline (cushions), then a spread of aims (rest check).
    int cushionPieces = 0;
    std::set<std::string> cushionSides;
    int movedFar = 0;
    float frozenMax = 0;
    int frozenMoving = 0;
    int breaks = 0;
    int escaped = 0, overlapping = 0, allSides = 0;
    for (float aimX : {0.0f, -0.05f, 0.05f, -0.12f, 0.12f, -0.25f, 0.25f, 0.0f}) {
        auto& gm = bench.Start();
        std::set<const engine::GameObject*> touched;
        std::set<std::string> sides;
        for (auto* edge : engine::Scene::Current().FindObjectsOfType<game::BoardEdge>()) {
            auto& log = edge->gameObject().AddComponent<CushionLog>();
            log.pieces = &touched;
            log.sides = &sides;
        }
        std::vector<Vector2> start;
        for (const auto& p : gm.pucks) start.push_back(p.gameObject()->transform().position());
        bench.Shoot(gm, {aimX, fullPull.y});
        bench.ToRest(gm);
        ++breaks;
        // Nothing tunnels: every piece on the board lies inside the cushions and clear of the others.
        std::vector<Vector2> rest;
        for (const auto& p : gm.pucks) {
            auto* c = p.gameObject()->GetComponent<engine::CircleCollider2D>();
            if (!c->enabled()) continue;  // in a pocket
            Vector2 at = p.gameObject()->transform().position();
            escaped += std::fabs(at.x) > t::kSurfaceHalf || std::fabs(at.y) > t::kSurfaceHalf;
            for (Vector2 o : rest) overlapping += (at - o).magnitude() < 1.6f * t::kPieceRadius;
            rest.push_back(at);
        }
        // What the rest check cut short.
        for (const auto& [rb, v] : gProbe->seen) {
            float left = GlideLeft(v.magnitude(), rb->surfaceFriction, rb->drag);
            frozenMax = std::max(frozenMax, left);
            frozenMoving += v.sqrMagnitude() > 0.0001f;
        }
        allSides += sides.size() == 4;
        if (breaks == 1) {
            cushionPieces = static_cast<int>(touched.size());
            cushionSides = sides;
            for (size_t i = 0; i < gm.pucks.size() && i < start.size(); ++i)
                movedFar += (Vector2(gm.pucks[i].gameObject()->transform().position()) - start[i]).magnitude() > 1.0f;
        }
    }

    // 4. Smoothness: a full-power shot drawn at 60 Hz, as built and with interpolation off.
    auto stutterPct = [&](bool interpolation) {
        bench.frontend().SetRenderer(engine::RendererSdl::CreateOffscreen(54, 96));
        auto& gm = bench.Start();
        bench.EmptyBoard(gm);
        auto* rb = gm.CurrentStriker()->GetComponent<engine::Rigidbody2D>();
        rb->interpolation = interpolation && rb->interpolation;
        bench.Shoot(gm, fullPull);
        gDraw->drawn.clear();
        std::vector<Vector2> velocity;
        bench.ToRest(gm, [&] { velocity.push_back(rb->velocity()); });
        int moving = 0, stutter = 0;
        const float frame = 1.0f / 60.0f;
        for (size_t i = 2; i < gDraw->drawn.size() && i < velocity.size(); ++i) {
            float expected = velocity[i].magnitude() * frame;
            if (expected < 0.02f) continue;  // nearly still: nothing to see
            // A bounce is a change of course, not a stutter.
            if (Vector2::Dot(velocity[i].normalized(), velocity[i - 2].normalized()) < 0.9f) continue;
            ++moving;
            float drawnStep = (gDraw->drawn[i] - gDraw->drawn[i - 1]).magnitude();
            stutter += std::fabs(drawnStep - expected) > 0.5f * expected;
        }
        bench.frontend().SetRenderer(nullptr);
        return moving ? 100.0f * static_cast<float>(stutter) / static_cast<float>(moving) : 0.0f;
    };
    const float stutterRaw = stutterPct(false);
    const float stutter = stutterPct(true);

    std::string sideList;
    for (const auto& s : cushionSides) sideList += (sideList.empty() ? "" : ",") + s;
    std::printf("break: %d of 19 pieces moved more than a unit; cushions reached: %zu (%s)\n", movedFar,
                cushionSides.size(), sideList.c_str());
    std::printf("breaks that reach all four cushions: %d of %d\n", allSides, breaks);
    std::printf(
        "rest check over %d breaks: %d bodies still moving when stopped; %d pieces off the board, %d "
        "pairs overlapping at rest\n",
        breaks, frozenMoving, escaped, overlapping);
    std::printf("stutter without interpolation: %.1f%% of moving frames\n", stutterRaw);
    std::printf(
        "board_runs %.2f break_cushion_pieces %d frozen_glide_max_u %.3f softest_shot_boards %.2f "
        "stutter_frames_pct %.1f\n",
        runs, cushionPieces, frozenMax, softest, stutter);
    return 0;
}
