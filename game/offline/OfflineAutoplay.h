#pragma once
// The computer shooter: plays every turn of the offline match through the scripted finger, the
// same input path a player's touch takes: it slides the handle to a chosen spot, touches the
// striker, pulls back and lets go. It picks a cut shot of one of the shooter's pieces (or the
// queen) into a pocket with a clear path, and otherwise a firm shot at the nearest piece.
// When the match ends it prints "match over: winner <side> <score>-<score>" and quits.
//
// As the opponent of a player (onlySeat set) it plays that seat's turns alone, at one of three
// levels: how far its aim strays and how often it settles for a lesser shot. While it aims, the
// player's touches do not reach the board, so nobody can grab the computer's striker.
#include <array>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/core/Seat.h"
#include "game/offline/BlockedSpotRetry.h"
#include "game/offline/ShotPlanner.h"

namespace game {

class OfflineGameManager;

class OfflineAutoplay : public engine::Component {
  public:
    // How a level plays, as a person of that strength would: how far the hand strays (a normal
    // spread of the aim in degrees and of the strength as a share), how many of the best cuts it
    // weighs, and how often it settles for a drive at the nearest piece instead of cutting. Every
    // level plays sensible shots: cuts into a pocket with a clear path, never one that follows
    // the striker into a pocket when another is on.
    struct Level {
        float aimSpreadDegrees;
        float powerSpread;
        int choices;
        float driveChance;
    };
    // Easy misses often, medium is a fair club player, hard is strong but beatable (measured by
    // bench/computer_levels: each wins about a quarter of its matches against the next one up).
    static const std::array<Level, 3> kLevels;

    bool quitWhenOver = true;
    bool printResult = true;
    int shotsTaken = 0;
    float aimSpreadDegrees = 1.2f;  // --autoplay: a steady hand
    float powerSpread = 0.03f;
    int choices = 1;
    float driveChance = 0;
    // Against a player it moves at a person's pace: it slides the handle, then aims visibly for a
    // second before it shoots. --autoplay and the tests' matches keep the quick hand.
    FingerPace pace = kQuickHand;
    // Plays only this seat (against a player); unset: every turn (--autoplay).
    std::optional<Seat> onlySeat;

    // Makes this the computer opponent at a level (0 easy, 1 medium, 2 hard) for `seat`.
    void PlayAgainstPlayer(Seat seat, int level);

    void Update() override;

    // The shot it would take now for the current player, with the striker on baseline y.
    static PlannedShot Plan(const OfflineGameManager& gm, float baselineY, float power);
    // The shot a level takes: one of its `choices` best cuts, or a drive (seeded randomness).
    static PlannedShot PlanAtLevel(const OfflineGameManager& gm, float baselineY, float power, int choices,
                                   float driveChance);

  private:
    static constexpr int kThinkFrames = 18;  // a moment to look at the board once its striker is in
    enum class Phase { Idle, Sliding, Aiming, Waiting };
    void Begin(OfflineGameManager& gm);
    Phase phase_ = Phase::Idle;
    int cooldown_ = 30;
    int think_ = 0;  // frames left before it plans, at the start of a turn against a player
    bool reported_ = false;
    BlockedSpotRetry retry_;
    std::optional<PlannedShot> plan_;
};

}  // namespace game
