// The computer opponent's levels against each other: whole matches of the real offline scene on
// the headless engine, each seat played by the computer at its own level, as it plays a person
// (its own pace, its own striker), 200 seeded matches per pair with the seats taking turns to
// break. Worker processes share the matches out (each match is one process's own engine).
// It prints, per pair, the matches the lower level won and the shots a match took, and how many
// pieces hard pockets in its first turn; the last line holds the three figures.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/offline/OfflineAutoplay.h"
#include "game/offline/OfflineGameManager.h"
#include "game/offline/OfflineStrikerAnimator.h"
#include "game/scenes/CarromOfflineScene.h"

namespace {

using game::Seat;

struct Result {
    int lowerWon = 0;          // the lower level won
    int finished = 0;
    int shots = 0;
    int higherFirstTurn = -1;  // pieces the higher level pocketed in its first turn
    int lowerShots = 0, higherShots = 0;
    int lowerScratches = 0, higherScratches = 0;  // shots whose striker ended in a pocket
    int lowerScore = 0, higherScore = 0;
};

// One match: `lower` and `higher` levels, the lower one on `lowerSeat` (Player breaks).
Result PlayMatch(int lower, int higher, Seat lowerSeat, uint64_t seed) {
    engine::Random::InitState(seed);
    engine::HeadlessFrontend frontend;
    engine::Engine eng(frontend);
    eng.scene().LoadScene("CarromOffline");
    eng.Step();
    eng.Step();
    game::OfflineGameManager* gm = game::OfflineGameManager::Instance;
    auto& low = gm->gameObject().AddComponent<game::OfflineAutoplay>();
    low.PlayAgainstPlayer(lowerSeat, lower);
    auto& high = gm->gameObject().AddComponent<game::OfflineAutoplay>();
    const Seat higherSeat = game::OtherSeat(lowerSeat);
    high.PlayAgainstPlayer(higherSeat, higher);
    gm->StartGame();
    Result r;
    bool inFirst = false, firstDone = false;
    size_t onBoardAtStart = 0;
    bool wasMoving = false;
    for (long f = 0; f < 400000 && !gm->isGameOver; ++f) {
        eng.Step();
        auto* anim = gm->CurrentAnimator();
        const bool moving = anim && anim->isMoving;
        if (wasMoving && !moving) {
            auto* c = gm->CurrentStriker()->GetComponent<engine::CircleCollider2D>();
            if (c && !c->enabled()) ++(gm->playingPlayer == lowerSeat ? r.lowerScratches : r.higherScratches);
        }
        wasMoving = moving;
        if (firstDone) continue;
        const bool higherShoots = gm->playingPlayer == higherSeat;
        if (!inFirst && higherShoots) {
            inFirst = true;
            onBoardAtStart = gm->pucks.size();
        } else if (inFirst && !higherShoots) {
            firstDone = true;
            r.higherFirstTurn = static_cast<int>(onBoardAtStart) - static_cast<int>(gm->pucks.size());
        }
    }
    r.finished = gm->isGameOver;
    r.lowerWon = gm->isGameOver && gm->winner() == lowerSeat;
    r.shots = low.shotsTaken + high.shotsTaken;
    r.lowerShots = low.shotsTaken;
    r.higherShots = high.shotsTaken;
    r.lowerScore = gm->ScoreOf(lowerSeat);
    r.higherScore = gm->ScoreOf(higherSeat);
    return r;
}

struct Job {
    int pair;  // 0: easy-medium, 1: medium-hard
    int index;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetPrintEnabled(false);
    engine::Scene::Register("CarromOffline", game::BuildCarromOfflineScene);
    const int kMatches = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
    const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u));
    std::vector<Job> jobs;
    for (int pair = 0; pair < 2; ++pair)
        for (int i = 0; i < kMatches; ++i) jobs.push_back({pair, i});

    // Each worker plays every workers-th match and writes one line per match to its pipe.
    std::vector<std::pair<pid_t, int>> children;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            for (size_t j = static_cast<size_t>(w); j < jobs.size(); j += static_cast<size_t>(workers)) {
                const Job& job = jobs[j];
                Seat lowerSeat = job.index % 2 == 0 ? Seat::Player : Seat::Opponent;
                Result r = PlayMatch(job.pair, job.pair + 1, lowerSeat, 1000 + 7919ull * job.index + job.pair);
                std::fprintf(out, "%d %d %d %d %d %d %d %d %d %d %d\n", job.pair, r.lowerWon, r.finished, r.shots,
                             r.higherFirstTurn, r.lowerShots, r.higherShots, r.lowerScratches, r.higherScratches,
                             r.lowerScore, r.higherScore);
            }
            std::fclose(out);
            _exit(0);
        }
        close(fds[1]);
        children.push_back({pid, fds[0]});
    }
    int won[2] = {}, finished[2] = {}, shots[2] = {}, count[2] = {};
    int hardFirst = 0, hardFirstTurns = 0;
    // Per level (0 easy, 1 medium, 2 hard) over every match it played.
    long levelShots[3] = {}, levelScratches[3] = {}, levelScore[3] = {};
    for (auto [pid, fd] : children) {
        FILE* in = fdopen(fd, "r");
        int pair, lowerWon, fin, s, first, ls, hs, lx, hx, lsc, hsc;
        while (std::fscanf(in, "%d %d %d %d %d %d %d %d %d %d %d", &pair, &lowerWon, &fin, &s, &first, &ls, &hs, &lx,
                           &hx, &lsc, &hsc) == 11) {
            levelShots[pair] += ls;
            levelShots[pair + 1] += hs;
            levelScratches[pair] += lx;
            levelScratches[pair + 1] += hx;
            levelScore[pair] += lsc;
            levelScore[pair + 1] += hsc;
            ++count[pair];
            won[pair] += lowerWon;
            finished[pair] += fin;
            shots[pair] += s;
            if (pair == 1 && first >= 0) {
                hardFirst += first;
                ++hardFirstTurns;
            }
        }
        std::fclose(in);
        waitpid(pid, nullptr, 0);
    }
    const char* names[] = {"easy_vs_medium", "medium_vs_hard"};
    double pct[2];
    for (int p = 0; p < 2; ++p) {
        pct[p] = count[p] ? 100.0 * won[p] / count[p] : 0;
        std::printf("%s: %d matches, %d finished, lower level won %d, shots per match %.1f\n", names[p], count[p],
                    finished[p], won[p], count[p] ? static_cast<double>(shots[p]) / count[p] : 0.0);
    }
    const char* levels[] = {"easy", "medium", "hard"};
    for (int l = 0; l < 3; ++l)
        std::printf("%-6s shots %ld, own pieces scored per shot %.2f, striker pocketed in %.1f%% of shots\n", levels[l],
                    levelShots[l], levelShots[l] ? static_cast<double>(levelScore[l]) / levelShots[l] : 0.0,
                    levelShots[l] ? 100.0 * levelScratches[l] / levelShots[l] : 0.0);
    std::printf("easy_vs_medium_win_pct %.1f medium_vs_hard_win_pct %.1f hard_first_turn_pieces_avg %.2f\n", pct[0],
                pct[1], hardFirstTurns ? static_cast<double>(hardFirst) / hardFirstTurns : 0.0);
    return 0;
}
