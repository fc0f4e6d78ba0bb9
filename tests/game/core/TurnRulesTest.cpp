/*
 * Puts TurnRules into a chosen state, hands it a board and a pocket list, and compares what
 * follows as text and numbers. The shot tables go through RoundComplete, where a RecordingOutcome
 * gathers the consequences in call order; the verdict table goes through IsFoul, which must leave
 * that record empty. Single tests then cover the banner language and what carries over between
 * shots, such as the streak and the finished flag. Pieces are pocketed before judging, since the
 * judgement reads the list that Pocket fills.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/core/TurnRules.h"
#include "tests/game/core/RecordingOutcome.h"

namespace game::testing {
namespace {

enum class Mode { Online, Offline };

// One judged shot: the state before it, the board and the pocket list, and everything that must follow.
struct Shot {
    // Becomes part of the googletest name, so it has to be unique in its table and may hold only
    // letters, digits and underscores. Designated initializers must follow declaration order, so a
    // row lists its fields in the order they stand here.
    const char* name;
    Mode mode = Mode::Online;
    const char* board = "";    // see Board(): upper case existing, lower case gone
    const char* pockets = "";  // see Pocket()
    int playerScore = 0;
    int opponentScore = 0;
    int winscore = 9;
    bool playerPutQueen = false;
    bool queenAcquired = false;
    // Own pieces already down in this turn, before the shot. Rewards go by the count as it stands
    // before each piece: with streak 1 and pockets WWW the three pieces see 1, 2 and 3, which
    // gives nothing, cool1 and Amazing.
    int streak = 0;
    Seat shooter = Seat::Player;  // Player plays WHITE, Opponent BLACK
    // Handed to RoundComplete. With 0.5 and nothing pocketed, the offline rules expect "pass 0.5"
    // and the online rules "pass 0". An empty shot that respawns a pending queen passes after 3
    // online and 2 offline, with this left at 0.
    float emptyShotDelay = 0.0f;
    std::vector<std::string> expected;
    // End values default to zero, not to the starting values. A row that starts with playerScore 5
    // and leaves it alone still has to say endPlayerScore 5, and the same goes for a queen that
    // was already acquired.
    int endPlayerScore = 0;
    int endOpponentScore = 0;
    bool endQueenPending = false;
    bool endQueenAcquired = false;
};

void PrintTo(const Shot& s, std::ostream* os) {
    *os << s.name;
}

class ShotTable : public ::testing::TestWithParam<Shot> {};

TEST_P(ShotTable, JudgementIssuesExactlyTheseConsequences) {
    const Shot& s = GetParam();
    TurnRules rules(s.mode == Mode::Online ? RulesVariant::Online() : RulesVariant::Offline());
    rules.playerColor = PuckColor::WHITE;
    rules.opponentColor = PuckColor::BLACK;
    rules.playerScore = s.playerScore;
    rules.opponentScore = s.opponentScore;
    rules.winscore = s.winscore;
    rules.playerPutQueen = s.playerPutQueen;
    rules.queenAcquired = s.queenAcquired;
    rules.PermanantScoreInPlayer = s.streak;
    // The shooter decides which colour is the own one: with Seat::Opponent a pocketed B is an own
    // piece and a W is credited to the other seat.
    rules.shooter = s.shooter;
    Pocket(rules, s.pockets);
    RecordingOutcome outcome(rules);

    rules.RoundComplete(Board(s.board), outcome, s.emptyShotDelay);

    EXPECT_EQ(outcome.lines, s.expected);
    EXPECT_EQ(rules.playerScore, s.endPlayerScore);
    EXPECT_EQ(rules.opponentScore, s.endOpponentScore);
    EXPECT_EQ(rules.playerPutQueen, s.endQueenPending);
    EXPECT_EQ(rules.queenAcquired, s.endQueenAcquired);
    // back() on an empty vector is undefined, so emptiness is tested first. GameOver has to be the
    // last line; a row ending in pass or again counts as not over.
    const bool over = !outcome.lines.empty() && outcome.lines.back().starts_with("GameOver");
    EXPECT_EQ(rules.isGameOver, over);
    // The pocket list survives only a judgement that ended the match.
    EXPECT_EQ(rules.goaledColors.empty(), !over);
}

// The board text is the state before removal, so a pocketed piece is still in it. In the first row
// WSWB become records 0 to 3: the foul returns the shooter's W0 and W2, the striker at 1 gets no
// line, B3 takes the other side from 1 to 2, and the penalty puts a W on the board and takes the
// shooter from 2 to 1. At score 0 there is no penalty, so the score stays at 0.
const Shot kOnlineShots[] = {
    {.name = "StrikerWithOwnAndOneOtherPieceIsFoulOne",
     .board = "WWWWW BBBBB R",
     .pockets = "WSWB",
     .playerScore = 2,
     .opponentScore = 1,
     .expected = {"foul 1", "return W0", "return W2", "OpponentScoredPoint O 2 B", "destroy B3", "penalty W",
                  "PlayerLostPoint P 1", "pass 3"},
     .endPlayerScore = 1,
     .endOpponentScore = 2},
    {.name = "StrikerWithOpponentsLastPieceWhileQueenOnBoardReturnsIt",
     .board = "WWWWW B R",
     .pockets = "SB",
     .playerScore = 3,
     .opponentScore = 8,
     .expected = {"foul 1", "return B1", "penalty W", "PlayerLostPoint P 2", "pass 3"},
     .endPlayerScore = 2,
     .endOpponentScore = 8},
    {.name = "StrikerAloneAtScoreZeroTakesNoPenalty",
     .board = "WWWWW BBBBB R",
     .pockets = "S",
     .expected = {"foul 1", "pass 3"}},
    {.name = "FoulThatCreditsTheOtherPlayersLastPieceEndsTheMatch",
     .board = "WWWW B r",
     .pockets = "SB",
     .opponentScore = 8,
     .queenAcquired = true,
     .expected = {"foul 1", "OpponentScoredPoint O 9 B", "destroy B1", "GameOver O"},
     .endOpponentScore = 9,
     .endQueenAcquired = true},
    {.name = "FoulRespawnsPendingQueenAndKeepsOpponentsLastPieceOnBoard",
     .board = "WWWW B r",
     .pockets = "SB",
     .playerScore = 2,
     .playerPutQueen = true,
     .expected = {"foul 1", "respawn queen", "return B1", "penalty W", "PlayerLostPoint P 1", "pass 3"},
     .endPlayerScore = 1},
    {.name = "OpponentsLastPieceBeforeTheCoverIsFoulTwo",
     .board = "WWWW B R",
     .pockets = "B",
     .playerScore = 5,
     .opponentScore = 8,
     .expected = {"foul 2", "return B0", "penalty W", "PlayerLostPoint P 4", "pass 3"},
     .endPlayerScore = 4,
     .endOpponentScore = 8},
    {.name = "OwnLastPieceWhileQueenOnBoardIsFoulThree",
     .board = "W BBBB R",
     .pockets = "W",
     .playerScore = 8,
     .opponentScore = 5,
     .expected = {"foul 3", "return W0", "penalty W", "PlayerLostPoint P 7", "pass 3"},
     .endPlayerScore = 7,
     .endOpponentScore = 5},
    {.name = "OwnLastPieceAndQueenTogetherCoverAndWin",
     .board = "W BBB R",
     .pockets = "RW",
     .playerScore = 8,
     .opponentScore = 6,
     .expected = {"AnimateQueenPuck P", "destroy R0", "PlayerScoredPoint P 9 W", "destroy W1", "center",
                  "QueenCovered P", "GameOver P"},
     .endPlayerScore = 9,
     .endOpponentScore = 6,
     .endQueenAcquired = true},
    {.name = "QueenAloneShootsAgainWithQueenPending",
     .board = "WWWWW BBBBB R",
     .pockets = "R",
     .expected = {"AnimateQueenPuck P", "destroy R0", "center", "again"},
     .endQueenPending = true},
    {.name = "PendingQueenCoveredByOwnPiece",
     .board = "WWWWW BBBBB r",
     .pockets = "W",
     .playerPutQueen = true,
     .expected = {"PlayerScoredPoint P 1 W", "destroy W0", "center", "QueenCovered P", "again"},
     .endPlayerScore = 1,
     .endQueenAcquired = true},
    {.name = "PendingQueenAndNothingPocketedRespawnsIt",
     .board = "WWWWW BBBBB r",
     .playerPutQueen = true,
     .expected = {"respawn queen", "pass 3"}},
    {.name = "PendingQueenAndOnlyOtherColourRespawnsIt",
     .board = "WWWWW BBBBB r",
     .pockets = "B",
     .playerPutQueen = true,
     .expected = {"OpponentScoredPoint O 1 B", "destroy B0", "center", "respawn queen", "pass 3"},
     .endOpponentScore = 1},
    {.name = "NothingPocketedPassesAtOnce",
     .board = "WWWWW BBBBB R",
     .emptyShotDelay = 0.5f,
     .expected = {"pass 0"}},
    {.name = "OwnAndOtherPiecesShootAgain",
     .board = "WWWWW BBBBB R",
     .pockets = "WB",
     .expected = {"PlayerScoredPoint P 1 W", "destroy W0", "OpponentScoredPoint O 1 B", "destroy B1",
                  "center", "again"},
     .endPlayerScore = 1,
     .endOpponentScore = 1},
    {.name = "OtherPlayersLastPiecesPocketedCleanlyAfterTheCoverWinForThem",
     .board = "WWW BB r",
     .pockets = "BB",
     .playerScore = 5,
     .opponentScore = 7,
     .queenAcquired = true,
     .expected = {"OpponentScoredPoint O 8 B", "destroy B0", "OpponentScoredPoint O 9 B", "destroy B1",
                  "center", "GameOver O"},
     .endPlayerScore = 5,
     .endOpponentScore = 9,
     .endQueenAcquired = true},
    {.name = "StreakRewardsFollowTheCountBeforeEachPiece",
     .board = "WWWWWWWWW BBBBBBBBB R",
     .pockets = "WWW",
     .streak = 1,
     .expected = {"PlayerScoredPoint P 1 W", "destroy W0", "reward P cool1 0 0 0", "PlayerScoredPoint P 2 W",
                  "destroy W1", "reward P Amazing 3 0 0", "PlayerScoredPoint P 3 W", "destroy W2", "center",
                  "again"},
     .endPlayerScore = 3},
    {.name = "LongStreakPaysCoins",
     .board = "WWWWWWWWW BBBBBBBBB R",
     .pockets = "WWW",
     .playerScore = 4,
     .streak = 4,
     .expected = {"reward P onFire 4 100 0", "PlayerScoredPoint P 5 W", "destroy W0",
                  "reward P Unstoppable 1 300 0", "PlayerScoredPoint P 6 W", "destroy W1",
                  "reward P Legendary 2 500 0", "PlayerScoredPoint P 7 W", "destroy W2", "center", "again"},
     .endPlayerScore = 7},
    {.name = "NinthOwnPieceInOneTurnEarnsNoReward",
     .board = "WWWW BBBBBBBBBBBB R",
     .pockets = "W",
     .playerScore = 8,
     .winscore = 12,
     .streak = 8,
     .expected = {"PlayerScoredPoint P 9 W", "destroy W0", "center", "again"},
     .endPlayerScore = 9},
    {.name = "EighthOwnPieceInOneTurnEarnsTheTopReward",
     .board = "WWWW BBBBBBBBBBBB R",
     .pockets = "W",
     .playerScore = 7,
     .winscore = 12,
     .streak = 7,
     .expected = {"reward P CarromMaster 5 750 1", "PlayerScoredPoint P 8 W", "destroy W0", "center",
                  "again"},
     .endPlayerScore = 8},
    {.name = "TheWinningPieceEarnsNoStreakReward",
     .board = "W BBBBB r",
     .pockets = "W",
     .playerScore = 8,
     .queenAcquired = true,
     .streak = 3,
     .expected = {"PlayerScoredPoint P 9 W", "destroy W0", "center", "GameOver P"},
     .endPlayerScore = 9,
     .endQueenAcquired = true},
    {.name = "GoneRecordsAreNotCountedSoTheLastPieceFoulApplies",
     .board = "WWWWW B bbbb R",
     .pockets = "B",
     .expected = {"foul 2", "return B0", "pass 3"}},
    {.name = "GoneQueenRecordIsNotOnTheBoardSoOwnLastPieceIsClean",
     .board = "W BBBB r",
     .pockets = "W",
     .playerScore = 8,
     .queenAcquired = true,
     .expected = {"PlayerScoredPoint P 9 W", "destroy W0", "center", "GameOver P"},
     .endPlayerScore = 9,
     .endQueenAcquired = true},
    {.name = "OnlineComparesOnlyTheOpponentsColour",
     .board = "WWW B C R",
     .pockets = "B",
     .expected = {"foul 2", "return B0", "pass 3"}},
};

// Offline passes after 2 instead of 3 and gives no streak rewards. PlayerScoredPoint means the
// shooter, not the first seat: with shooter Opponent and pockets BW it carries O and black, while
// OpponentScoredPoint carries P and white. When both seats reach 9 in one shot the winner is P,
// although O shot and was credited first. The board "WWW B C R" that gives foul 2 online is clean
// here, since the C also counts for the other side.
const Shot kOfflineShots[] = {
    {.name = "NothingPocketedWaitsForTheCallersDelay",
     .mode = Mode::Offline,
     .board = "WWWWW BBBBB R",
     .emptyShotDelay = 0.5f,
     .expected = {"pass 0.5"}},
    {.name = "FoulPassesAfterTwoSeconds",
     .mode = Mode::Offline,
     .board = "WWWWW BBBBB R",
     .pockets = "WS",
     .playerScore = 1,
     .expected = {"foul 1", "return W0", "penalty W", "PlayerLostPoint P 0", "pass 2"}},
    {.name = "QueenRespawnPassesAfterTwoSeconds",
     .mode = Mode::Offline,
     .board = "WWWWW BBBBB r",
     .playerPutQueen = true,
     .expected = {"respawn queen", "pass 2"}},
    {.name = "OnlyOtherColourPassesAfterTwoSeconds",
     .mode = Mode::Offline,
     .board = "WWWWW BBBBB R",
     .pockets = "B",
     .expected = {"OpponentScoredPoint O 1 B", "destroy B0", "center", "pass 2"},
     .endOpponentScore = 1},
    {.name = "NoStreakRewards",
     .mode = Mode::Offline,
     .board = "WWWWW BBBBB R",
     .pockets = "WW",
     .streak = 3,
     .expected = {"PlayerScoredPoint P 1 W", "destroy W0", "PlayerScoredPoint P 2 W", "destroy W1", "center",
                  "again"},
     .endPlayerScore = 2},
    {.name = "SecondPlayerShootsBlackAndCreditsWhiteToFirst",
     .mode = Mode::Offline,
     .board = "WWWWW BBBBB R",
     .pockets = "BW",
     .shooter = Seat::Opponent,
     .expected = {"PlayerScoredPoint O 1 B", "destroy B0", "OpponentScoredPoint P 1 W", "destroy W1",
                  "center", "again"},
     .endPlayerScore = 1,
     .endOpponentScore = 1},
    {.name = "SecondPlayersPenaltyIsABlackPiece",
     .mode = Mode::Offline,
     .board = "WWWWW BBBBB R",
     .pockets = "S",
     .opponentScore = 2,
     .shooter = Seat::Opponent,
     .expected = {"foul 1", "penalty B", "PlayerLostPoint O 1", "pass 2"},
     .endOpponentScore = 1},
    {.name = "GameOverChecksTheFirstPlayerFirst",
     .mode = Mode::Offline,
     .board = "W B r",
     .pockets = "BW",
     .playerScore = 8,
     .opponentScore = 8,
     .queenAcquired = true,
     .shooter = Seat::Opponent,
     .expected = {"PlayerScoredPoint O 9 B", "destroy B0", "OpponentScoredPoint P 9 W", "destroy W1",
                  "center", "GameOver P"},
     .endPlayerScore = 9,
     .endOpponentScore = 9,
     .endQueenAcquired = true},
    {.name = "EveryNonQueenColourCountsForTheOtherSide",
     .mode = Mode::Offline,
     .board = "WWW B C R",
     .pockets = "B",
     .expected = {"OpponentScoredPoint O 1 B", "destroy B0", "center", "pass 2"},
     .endOpponentScore = 1},
    {.name = "QueenCoveredWithoutGemOrStreak",
     .mode = Mode::Offline,
     .board = "WWWWW BBBBB r",
     .pockets = "W",
     .playerPutQueen = true,
     .streak = 2,
     .expected = {"PlayerScoredPoint P 1 W", "destroy W0", "center", "QueenCovered P", "again"},
     .endPlayerScore = 1,
     .endQueenAcquired = true},
};

// Rows are named after their name field; without the lambda they would be numbered, and reordering
// a table would rename its tests. The prefix keeps the two tables apart, as both run the same test
// body.
INSTANTIATE_TEST_SUITE_P(Online, ShotTable, ::testing::ValuesIn(kOnlineShots),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Offline, ShotTable, ::testing::ValuesIn(kOfflineShots),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the verdict itself and its banner ----

struct Verdict {
    const char* name;
    Mode mode;
    const char* board;
    const char* pockets;
    bool queenAcquired;
    // Own count, other side's count, verdict and label, compared as a whole. Pocketed pieces are
    // still counted: "WWW BB R" with WS pocketed gives 3 and 2.
    Foul expected;
    const char* status;  // permanantFoulStatus afterwards
};

void PrintTo(const Verdict& v, std::ostream* os) {
    *os << v.name;
}

class FoulTable : public ::testing::TestWithParam<Verdict> {};

// Calls IsFoul on its own, so the verdict is checked without the consequences that RoundComplete
// would issue. Colours and shooter are not set here: the rows rely on the TurnRules defaults,
// under which white is the own colour.
TEST_P(FoulTable, IsFoulReturnsCountsAndLabel) {
    const Verdict& v = GetParam();
    TurnRules rules(v.mode == Mode::Online ? RulesVariant::Online() : RulesVariant::Offline());
    rules.queenAcquired = v.queenAcquired;
    // Seeding both strings shows that IsFoul overwrites them: a clean verdict must leave them
    // empty, so a code or banner left from an earlier shot would fail the row.
    rules.permanantFoulStatus = "stale";
    rules.foulDetail = "stale";
    Pocket(rules, v.pockets);
    RecordingOutcome outcome(rules);

    EXPECT_EQ(rules.IsFoul(Board(v.board), outcome), v.expected);
    EXPECT_EQ(rules.permanantFoulStatus, v.status);
    if (!v.expected.isFoul) {
        EXPECT_EQ(rules.foulDetail, "");
    }
    EXPECT_TRUE(outcome.lines.empty()) << "IsFoul has no consequences of its own";
}

// Foul 2 needs three things at once: one black piece left, a B pocketed and the queen not
// acquired. So "WW B r" with the queen acquired is clean, and so is "WW BB R" with WB, where two
// blacks were left. Foul 3 is for the own last piece, and an R in the same shot lifts it: "W BBB
// R" with WR is clean. In the last row the offline rules still report the foul and its label, but
// the status code is empty.
const Verdict kVerdicts[] = {
    {"StrikerCountsPocketedPiecesToo", Mode::Online, "WWW BB R", "WS", false, Foul(3, 2, true, "Foul"), "1"},
    {"NoSideOnItsLastPiece", Mode::Online, "WW BB R", "WB", false, Foul(2, 2, false, ""), ""},
    {"OpponentLast", Mode::Online, "WW B R", "B", false,
     Foul(2, 1, true, "Plotting opponent's last puck when\n Red is not recovered is Foul"), "2"},
    {"OpponentLastAfterCoverIsClean", Mode::Online, "WW B r", "B", true, Foul(2, 1, false, ""), ""},
    {"OwnLastBeforeQueen", Mode::Online, "W BBB R", "W", false, Foul(1, 3, true, "First Put Queen(Red) Puck"),
     "3"},
    {"OwnLastWithQueenIsClean", Mode::Online, "W BBB R", "WR", false, Foul(1, 3, false, ""), ""},
    {"OwnLastButOtherPieceFellIsClean", Mode::Online, "WW BBB R", "B", false, Foul(2, 3, false, ""), ""},
    {"OfflineKeepsNoFoulCode", Mode::Offline, "WWW BB R", "S", false, Foul(3, 2, true, "Foul"), ""},
};

INSTANTIATE_TEST_SUITE_P(Verdicts, FoulTable, ::testing::ValuesIn(kVerdicts),
                         [](const auto& info) { return std::string(info.param.name); });

// One pocketed striker serves all three calls, as IsFoul reads the pocket list without clearing
// it. The banner is set anew each time: ta comes after si, so its empty result also shows that the
// earlier text does not linger.
TEST(FoulBannerLanguage, FollowsTheLocalizationLanguage) {
    TurnRules rules;
    Pocket(rules, "S");
    RecordingOutcome outcome(rules);

    outcome.language = "en";
    rules.IsFoul(Board("WW BB R"), outcome);
    EXPECT_EQ(rules.foulDetail, "You cannot put the Striker");

    outcome.language = "si";
    rules.IsFoul(Board("WW BB R"), outcome);
    EXPECT_EQ(rules.foulDetail, "\xC3\xA4iala tl j,g odkak nE");

    outcome.language = "ta";
    rules.IsFoul(Board("WW BB R"), outcome);
    EXPECT_EQ(rules.foulDetail, "");
}

// A missing language costs only the banner: the verdict and status code 1 stand, and the problem
// shows up as a single error in the log.
TEST(FoulBannerLanguage, MissingLocalizationLeavesBannerEmptyAndLogs) {
    TurnRules rules;
    Pocket(rules, "S");
    RecordingOutcome outcome(rules);
    outcome.language = std::nullopt;
    // Has to be in place before IsFoul runs, or the error would not be captured.
    engine::LogCapture log;

    const Foul foul = rules.IsFoul(Board("WW BB R"), outcome);

    EXPECT_TRUE(foul.isFoul);
    EXPECT_EQ(rules.permanantFoulStatus, "1");
    EXPECT_EQ(rules.foulDetail, "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].first, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].second, "LocalizationManager instance is not available!");
}

// ---- state across shots ----

TEST(TurnRulesState, QueenPositionIsKeptWhenItFalls) {
    TurnRules rules;
    rules.winscore = 9;
    // The queen is record 1 here, and RecordingOutcome returns the index as x, so an x of 1 proves
    // that the queen's own position was kept; the white piece would give 0.
    Pocket(rules, "WR");
    RecordingOutcome outcome(rules);
    rules.RoundComplete(Board("WWWWW BBBBB R"), outcome);
    EXPECT_EQ(rules.redpuckposition, (engine::Vector3{1.0f, 0.5f, 0.0f}));
}

// Unjudged, WS leaves no trace. In a running match it would give foul 1, return W0 and a pass, and
// the list would be emptied; here both records stay.
TEST(TurnRulesState, FinishedMatchJudgesNothing) {
    TurnRules rules;
    rules.winscore = 9;
    rules.isGameOver = true;
    Pocket(rules, "WS");
    RecordingOutcome outcome(rules);
    rules.RoundComplete(Board("WWWWW BBBBB R"), outcome);
    EXPECT_TRUE(outcome.lines.empty());
    EXPECT_EQ(rules.goaledColors.size(), 2u);
}

TEST(TurnRulesState, StreakRunsAcrossShotsOfOneTurnAndResetsWhenItPasses) {
    TurnRules rules;
    rules.winscore = 9;
    RecordingOutcome outcome(rules);
    for (int shot = 0; shot < 3; ++shot) {
        // RoundComplete empties the list after a judgement that does not end the match, so each
        // shot has to pocket anew and its piece is W0 again.
        Pocket(rules, "W");
        rules.RoundComplete(Board("WWWWWWWWW BBBBBBBBB R"), outcome);
    }
    EXPECT_EQ(rules.PermanantScoreInPlayer, 3);
    // Four lines per shot; the third shot opens with the reward for two pieces already down.
    EXPECT_EQ(outcome.lines[8], "reward P cool1 0 0 0");

    // The last shot was answered with "again", so the test ends the turn itself. The streak starts
    // over while the score stays at 3, so the next piece makes 4 with no reward line before it.
    rules.TurnPassed();
    outcome.lines.clear();
    Pocket(rules, "W");
    rules.RoundComplete(Board("WWWWWW BBBBBBBBB R"), outcome);
    EXPECT_EQ(outcome.lines.front(), "PlayerScoredPoint P 4 W")
        << "no reward for the first piece of a new turn";
}

// The second shot pockets nothing, and the first one's B has left the list by then, so the flag
// has to fall back to false rather than stay set.
TEST(TurnRulesState, StrikedAnyPucksFollowsTheLastShot) {
    TurnRules rules;
    rules.winscore = 9;
    RecordingOutcome outcome(rules);
    Pocket(rules, "B");
    rules.RoundComplete(Board("WWWWW BBBBB R"), outcome);
    EXPECT_TRUE(rules.strikedAnyPucks);
    rules.RoundComplete(Board("WWWWW BBBB R"), outcome);
    EXPECT_FALSE(rules.strikedAnyPucks);
}

}  // namespace
}  // namespace game::testing
