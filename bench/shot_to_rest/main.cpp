// Simulates the offline opening break at full power until the board rests, many times, on the
// headless engine with the real scene (pockets, cushions, rest check, HUD logic; no drawing), and
// the same break on raw Box2D (RawBreak.h) in the same run, interleaved.
// Last line: sim_speed_x N (simulated seconds per wall-clock second through the engine) and
// ratio_vs_raw_box2d R (the engine's speed over raw Box2D's; 1 means no cost at all).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/shot_to_rest/RawBreak.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/offline/OfflineGameManager.h"
#include "game/offline/OfflineStrikerAnimator.h"
#include "game/scenes/CarromOfflineScene.h"
#include "game/striker/AimMath.h"
#include "game/striker/StrikerTuning.h"

namespace {
// The measured part: frames from the release until the board rests.
[[gnu::noinline]] long SimulateToRest(engine::Engine& eng, game::OfflineGameManager* gm) {
    long n = 0;
    while (gm->CurrentAnimator()->isMoving && n < 60 * 60) {
        eng.Step();
        ++n;
    }
    return n;
}
}  // namespace

int main() {
    engine::Log::SetPrintEnabled(false);
    engine::HeadlessFrontend frontend;
    engine::Engine eng(frontend);
    engine::Scene::Register("CarromOffline", game::BuildCarromOfflineScene);

    const int kRuns = std::getenv("SHOT_TO_REST_RUNS") ? std::atoi(std::getenv("SHOT_TO_REST_RUNS")) : 60;
    double simSeconds = 0, wallSeconds = 0, rawSim = 0, rawWall = 0;
    long frames = 0, rawSteps = 0;
    const float launch = game::AimMath::kHoldLimit * game::tuning::kShootingPower;
    for (int run = 0; run < kRuns; ++run) {
        // A break is chaotic: the same aim through the engine and on raw Box2D soon takes other
        // courses. Aims spread over a few degrees average that out, the same set on both sides.
        const float aim = (static_cast<float>(run % 12) - 5.5f) * 0.4f * engine::kDeg2Rad;
        const engine::Vector2 dir{-std::sin(aim), std::cos(aim)};
        {
            bench::RawBreak raw(dir * launch);
            auto start = std::chrono::steady_clock::now();
            int n = 0;
            while (n < 50 * 60 && !raw.Step(engine::Time::kFixedDeltaTime)) ++n;
            rawWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            rawSim += (n + 1) * engine::Time::kFixedDeltaTime;
            rawSteps += n + 1;
        }
        eng.scene().LoadScene("CarromOffline");
        eng.Step();
        auto* gm = game::OfflineGameManager::Instance;
        gm->StartGame();
        eng.RunUntil([&] { return gm->isPlayerTurn && !gm->CurrentAnimator()->isGliding(); }, 600);
        // Touch the striker and pull back past the full 1.5 units, away from the aim.
        auto* cam = engine::Camera::main();
        engine::Vector2 s = gm->CurrentStriker()->transform().position();
        auto screen = [&](engine::Vector2 w) { return engine::Vector2(cam->WorldToScreenPoint(w)); };
        auto& finger = eng.pointerScript();
        finger.Down(screen(s));
        for (int i = 1; i <= 6; ++i) finger.Move(screen(s - dir * (1.6f * static_cast<float>(i) / 6.0f)));
        finger.Wait(2);
        finger.Up();
        eng.RunUntil([&] { return gm->CurrentAnimator()->isMoving; }, 120);

        auto start = std::chrono::steady_clock::now();
        long n = SimulateToRest(eng, gm);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simSeconds += n / 60.0;
        frames += n;
    }
    std::printf("engine: runs %d frames %ld simulated_s %.1f wall_s %.4f\n", kRuns, frames, simSeconds,
                wallSeconds);
    std::printf("raw Box2D: runs %d steps %ld simulated_s %.1f wall_s %.4f (%.0fx)\n", kRuns, rawSteps,
                rawSim, rawWall, rawSim / rawWall);
    const double speed = simSeconds / wallSeconds;
    std::printf("sim_speed_x %.0f ratio_vs_raw_box2d %.2f\n", speed, speed / (rawSim / rawWall));
    return 0;
}
