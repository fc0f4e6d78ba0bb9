// The computer opponent's levels side by side: whole matches of the real offline scene on the
// headless engine with the computer shooting both sides at one level, a few seeds each. For each
// level it prints the shots a match took and the pieces pocketed per shot; the last line holds
// the shots per match of easy, medium and hard (fewer shots: a stronger player).
#include <cstdio>
#include <memory>

#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/offline/OfflineAutoplay.h"
#include "game/offline/OfflineGameManager.h"
#include "game/scenes/CarromOfflineScene.h"

namespace {

struct Result {
    int shots = 0;
    int pocketed = 0;
    bool finished = false;
};

Result PlayMatch(int level, uint64_t seed) {
    engine::Random::InitState(seed);
    engine::HeadlessFrontend frontend;
    engine::Engine eng(frontend);
    eng.scene().LoadScene("CarromOffline");
    eng.Step();
    eng.Step();
    game::OfflineGameManager* gm = game::OfflineGameManager::Instance;
    auto& bot = gm->gameObject().AddComponent<game::OfflineAutoplay>();
    const auto& l = game::OfflineAutoplay::kLevels[static_cast<size_t>(level)];
    bot.aimSpreadDegrees = l.aimSpreadDegrees;
    bot.choices = l.choices;
    bot.driveChance = l.driveChance;
    bot.printResult = false;
    bot.quitWhenOver = false;
    for (long f = 0; f < 2000000 && !gm->isGameOver; ++f) eng.Step();
    Result r;
    r.shots = bot.shotsTaken;
    r.finished = gm->isGameOver;
    r.pocketed = gm->ScoreOf(game::Seat::Player) + gm->ScoreOf(game::Seat::Opponent);
    return r;
}

}  // namespace

int main() {
    engine::Log::SetPrintEnabled(false);
    engine::Scene::Register("CarromOffline", game::BuildCarromOfflineScene);
    const char* names[] = {"easy", "medium", "hard"};
    constexpr int kSeeds = 8;
    double shotsPerMatch[3] = {};
    for (int level = 0; level < 3; ++level) {
        int shots = 0, pocketed = 0, finished = 0;
        for (int s = 0; s < kSeeds; ++s) {
            Result r = PlayMatch(level, 100 + s);
            shots += r.shots;
            pocketed += r.pocketed;
            finished += r.finished;
        }
        shotsPerMatch[level] = static_cast<double>(shots) / kSeeds;
        std::printf("%-6s matches %d finished %d shots_per_match %.1f pieces_per_shot %.2f\n", names[level],
                    kSeeds, finished, shotsPerMatch[level],
                    shots ? static_cast<double>(pocketed) / shots : 0.0);
    }
    std::printf("shots_easy %.1f shots_medium %.1f shots_hard %.1f\n", shotsPerMatch[0], shotsPerMatch[1],
                shotsPerMatch[2]);
    return 0;
}
