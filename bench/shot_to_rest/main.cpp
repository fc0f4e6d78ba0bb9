// Simulates the offline opening break at full power until the board rests, many times, on the
// headless engine with the real scene (pockets, cushions, rest check, HUD logic; no drawing), and
// the same break on raw Box2D (RawBreak.h) in the same run, interleaved.
// Last line: sim_speed_x N (simulated seconds per wall-clock second through the engine) and
// ratio_vs_raw_box2d R (the engine's speed over raw Box2D's on the same breaks; 1 means the engine
// costs nothing on top of Box2D).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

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

    // A break is chaotic: the same aim through the engine and on raw Box2D soon takes other
    // courses, so both sides play the same spread of aims and are compared over all of them. Each
    // aim is played in several passes and its fastest pass counts, so a neighbour's burst of work
    // on a shared machine does not count against either side.
    constexpr int kAims = 12;
    const int passes =
        std::getenv("SHOT_TO_REST_PASSES") ? std::atoi(std::getenv("SHOT_TO_REST_PASSES")) : 10;
    const float launch = game::AimMath::kHoldLimit * game::tuning::kShootingPower;
    std::vector<double> engineBest(kAims, 1e9), rawBest(kAims, 1e9), engineSim(kAims), rawSim(kAims);
    long frames = 0, steps = 0;
    for (int pass = 0; pass < passes; ++pass)
        for (int a = 0; a < kAims; ++a) {
            const float aim = (static_cast<float>(a) - 5.5f) * 0.4f * engine::kDeg2Rad;
            const engine::Vector2 dir{-std::sin(aim), std::cos(aim)};
            {
                bench::RawBreak raw(dir * launch);
                auto start = std::chrono::steady_clock::now();
                int n = 1;
                while (n < 50 * 60 && !raw.Step(engine::Time::kFixedDeltaTime)) ++n;
                rawBest[a] =
                    std::min(rawBest[a],
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                rawSim[a] = n * engine::Time::kFixedDeltaTime;
                steps += n;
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
            engineBest[a] =
                std::min(engineBest[a],
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            engineSim[a] = n / 60.0;
            frames += n;
        }
    double eSim = 0, eWall = 0, rSim = 0, rWall = 0;
    for (int a = 0; a < kAims; ++a) {
        eSim += engineSim[a];
        eWall += engineBest[a];
        rSim += rawSim[a];
        rWall += rawBest[a];
    }
    std::printf("%d aims x %d passes; the fastest pass of each aim counts\n", kAims, passes);
    std::printf("engine: frames %ld, simulated %.1f s per pass in %.4f s (%.0fx)\n", frames, eSim, eWall,
                eSim / eWall);
    std::printf("raw Box2D: steps %ld, simulated %.1f s per pass in %.4f s (%.0fx)\n", steps, rSim, rWall,
                rSim / rWall);
    std::printf("sim_speed_x %.0f ratio_vs_raw_box2d %.2f\n", eSim / eWall, (eSim / eWall) / (rSim / rWall));
    return 0;
}
