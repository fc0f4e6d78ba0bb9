// Simulates the offline opening break at full power until the board rests, many times, on the
// headless engine with the real scene (pockets, cushions, rest check, HUD logic; no drawing).
// Last line: sim_speed_x N, simulated seconds per wall-clock second.
#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/offline/OfflineGameManager.h"
#include "game/offline/OfflineStrikerAnimator.h"
#include "game/scenes/CarromOfflineScene.h"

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

    constexpr int kRuns = 60;
    double simSeconds = 0, wallSeconds = 0;
    long frames = 0;
    for (int run = 0; run < kRuns; ++run) {
        eng.scene().LoadScene("CarromOffline");
        eng.Step();
        auto* gm = game::OfflineGameManager::Instance;
        gm->StartGame();
        eng.RunUntil([&] { return gm->isPlayerTurn && !gm->CurrentAnimator()->isGliding(); }, 600);
        // Touch the striker and pull straight back the full 1.5 units.
        auto* cam = engine::Camera::main();
        engine::Vector2 s = gm->CurrentStriker()->transform().position();
        auto screen = [&](engine::Vector2 w) { return engine::Vector2(cam->WorldToScreenPoint(w)); };
        auto& finger = eng.pointerScript();
        finger.Down(screen(s));
        for (int i = 1; i <= 6; ++i) finger.Move(screen(s + engine::Vector2{0, -1.6f} * (i / 6.0f)));
        finger.Wait(2);
        finger.Up();
        eng.RunUntil([&] { return gm->CurrentAnimator()->isMoving; }, 120);

        auto start = std::chrono::steady_clock::now();
        long n = SimulateToRest(eng, gm);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simSeconds += n / 60.0;
        frames += n;
    }
    std::printf("runs %d frames %ld simulated_s %.1f wall_s %.4f\n", kRuns, frames, simSeconds, wallSeconds);
    std::printf("sim_speed_x %.0f\n", simSeconds / wallSeconds);
    return 0;
}
