/*
 * Settles one finished shot. RoundComplete gets a verdict from IsFoul and hands over to JudgeFoul,
 * JudgeClean or JudgeEmpty, which update scores and queen flags and report through TurnOutcome.
 * They share the pocket list goaledColors, which must be complete before RoundComplete runs; a
 * judgement that ends the match leaves it filled. playerPutQueen and PermanantScoreInPlayer carry
 * over from shot to shot, and TurnPassed resets only the second.
 */
#include "game/core/TurnRules.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/core/FoulBanner.h"
#include "game/core/StreakReward.h"

namespace game {

namespace {

constexpr std::string_view kNoLocalization = "LocalizationManager instance is not available!";

}  // namespace

bool TurnRules::IsOtherSideColour(PuckColor::Color color) const {
    // With WHITE shooting, this form also accepts WHITE_C and STRIKER_COLOR, so callers that walk
    // the pocket records must skip the striker before they ask.
    if (variant.opponentIsEveryOtherColour) return color != ShooterColor() && color != PuckColor::RED;
    return color == ColorOf(OtherSeat(shooter));
}

bool TurnRules::IsQueenGoaled() const {
    return std::any_of(goaledColors.begin(), goaledColors.end(),
                       [](const GoaledPuck& g) { return g.color == PuckColor::RED; });
}

bool TurnRules::IsQueenPresent(std::span<const PuckRecord> pucks) {
    return std::any_of(pucks.begin(), pucks.end(),
                       [](const PuckRecord& p) { return !p.gone && p.color == PuckColor::RED; });
}

void TurnRules::SetFoul(std::string_view code, TurnOutcome& outcome) {
    // Only a view is kept here, so the text behind the code must outlive the judgement; JudgeFoul
    // reads it again when it reports the foul.
    judgedFoulCode_ = code;
    if (variant.keepFoulStatus) permanantFoulStatus = std::string(code);
    if (auto language = outcome.CurrentLanguage())
        foulDetail = FoulBanner::Text(code, *language);
    else
        engine::Log::Error(kNoLocalization);
}

Foul TurnRules::IsFoul(std::span<const PuckRecord> pucks, TurnOutcome& outcome) {
    const PuckColor::Color own = ShooterColor();
    int playerCoinsCount = 0;
    int opponentCoinsCount = 0;
    // Pieces pocketed by this shot are still in these counts, since they are destroyed only during
    // the judgement. A count of 1 with one pocketed piece of that side therefore means its last
    // piece has just fallen.
    for (const PuckRecord& p : pucks) {
        if (p.gone) continue;
        if (p.color == own)
            ++playerCoinsCount;
        else if (IsOtherSideColour(p.color))
            ++opponentCoinsCount;
    }

    foulDetail.clear();
    permanantFoulStatus.clear();
    judgedFoulCode_ = {};

    const bool strikerPocketed =
        std::any_of(goaledColors.begin(), goaledColors.end(),
                    [](const GoaledPuck& g) { return g.color == PuckColor::STRIKER_COLOR; });
    // Tested first, so a pocketed striker decides the foul code even when a last piece fell in the
    // same shot.
    if (strikerPocketed) {
        SetFoul(FoulBanner::STRIKER_POCKETED, outcome);
        return Foul(playerCoinsCount, opponentCoinsCount, true, "Foul");
    }
    // The last-piece fouls need one side down to its last piece.
    if (opponentCoinsCount != 1 && playerCoinsCount != 1)
        return Foul(playerCoinsCount, opponentCoinsCount, false, "");

    int ownPocketed = 0;    // i
    int otherPocketed = 0;  // j
    for (const GoaledPuck& g : goaledColors) {
        if (g.color == PuckColor::RED || g.color == PuckColor::STRIKER_COLOR) continue;
        if (g.color == own)
            ++ownPocketed;
        else if (IsOtherSideColour(g.color))
            ++otherPocketed;
    }

    const bool queenGoaled = IsQueenGoaled();
    // Once the queen is covered this needs the queen in this shot's pockets, which a covered queen never
    // is; the test is kept in that form so both states read the same.
    const bool opponentLast =
        opponentCoinsCount == 1 && otherPocketed == 1 && (!queenAcquired || queenGoaled);
    if (opponentLast) {
        SetFoul(FoulBanner::OPPONENT_LAST_PIECE, outcome);
        return Foul(playerCoinsCount, 1, true,
                    "Plotting opponent's last puck when\n Red is not recovered is Foul");
    }
    // Own count 1, one own piece pocketed and the queen still on the board is a foul. If the queen
    // fell in the same shot, queenGoaled is true and JudgeClean treats her as covered instead.
    if (IsQueenPresent(pucks) && ownPocketed == 1 && playerCoinsCount == 1 && !queenGoaled) {
        SetFoul(FoulBanner::OWN_LAST_BEFORE_QUEEN, outcome);
        return Foul(1, opponentCoinsCount, true, "First Put Queen(Red) Puck");
    }
    return Foul(playerCoinsCount, opponentCoinsCount, false, "");
}

void TurnRules::RoundComplete(std::span<const PuckRecord> pucks, TurnOutcome& outcome, float emptyShotDelay) {
    if (isGameOver) return;
    const Foul foul = IsFoul(pucks, outcome);
    if (foul.isFoul)
        JudgeFoul(foul, pucks, outcome);
    else if (HasStrikedAnyPucksToHole())
        JudgeClean(outcome);
    else
        JudgeEmpty(outcome, emptyShotDelay);
}

void TurnRules::JudgeFoul(const Foul& foul, std::span<const PuckRecord> pucks, TurnOutcome& outcome) {
    strikedAnyPucks = true;
    outcome.ShowFoulMessage(judgedFoulCode_, foulDetail);
    // A queen brought back here lies on the board before the pocket records are handled, so it counts
    // as present for the last-piece exception below.
    bool queenOnBoard = IsQueenPresent(pucks);
    if (playerPutQueen) {
        RespawnQueen(outcome);
        queenOnBoard = true;
    }

    const PuckColor::Color own = ShooterColor();
    const Seat other = OtherSeat(shooter);
    // The callbacks below must not call GoaledColor: a push_back during this loop could invalidate
    // its iterators.
    for (const GoaledPuck& g : goaledColors) {
        if (g.color == PuckColor::STRIKER_COLOR) continue;
        // A queen pocketed in a foul shot goes straight back and never sets playerPutQueen, so she
        // does not become pending.
        if (g.color == PuckColor::RED || g.color == own) {
            outcome.ReturnPuck(g);
        } else if (foul.opponentCoinsCount == 1 && queenOnBoard) {
            // The other side's last piece may not leave the board while the queen is still there.
            outcome.ReturnPuck(g);
        } else {
            int& score = Score(other);
            ++score;
            outcome.OpponentScoredPoint(other, score, outcome.PositionOf(g), g.color);
            outcome.DestroyPuck(g);
        }
    }

    int& shooterScore = Score(shooter);
    // The penalty takes back one credited piece, so a score of 3 becomes 2 and one own piece
    // returns to the board. At 0 there is nothing to give back and the score cannot turn negative.
    if (shooterScore > 0) {
        outcome.SpawnPenaltyPuck(own);
        --shooterScore;
        outcome.PlayerLostPoint(shooter, shooterScore);
    }

    // Still needed after a foul, because the loop above may have credited the other side with its
    // winning piece.
    if (IsGameOver(outcome)) return;
    goaledColors.clear();
    outcome.PassTurn(variant.passTurnDelay);
}

void TurnRules::JudgeClean(TurnOutcome& outcome) {
    strikedAnyPucks = true;
    const PuckColor::Color own = ShooterColor();
    const Seat other = OtherSeat(shooter);
    bool ownPocketed = false;
    bool queenPocketed = false;
    for (const GoaledPuck& g : goaledColors) {
        if (g.color == own) {
            // Read before the increment, so the first two own pieces of a turn look up 0 and 1 and
            // earn nothing.
            const int streakBefore = PermanantScoreInPlayer;
            int& score = Score(shooter);
            ++score;
            ++PermanantScoreInPlayer;
            // The piece that ends the match earns no streak reward.
            if (variant.streakRewards && !ScoreReachedWinScore()) {
                if (auto reward = StreakReward::For(streakBefore)) outcome.GiveStreakReward(shooter, *reward);
            }
            outcome.PlayerScoredPoint(shooter, score, outcome.PositionOf(g), g.color);
            outcome.DestroyPuck(g);
            ownPocketed = true;
        } else if (g.color == PuckColor::RED) {
            playerPutQueen = true;
            redpuckposition = outcome.PositionOf(g);
            outcome.AnimateQueenPuck(shooter, redpuckposition);
            outcome.DestroyPuck(g);
            queenPocketed = true;
        } else {
            int& score = Score(other);
            ++score;
            outcome.OpponentScoredPoint(other, score, outcome.PositionOf(g), g.color);
            outcome.DestroyPuck(g);
        }
    }
    outcome.CenterSliderHandle();

    bool again = true;
    // Decided after the loop, so queen and own piece may fall in either order within a shot. The
    // queen alone stays pending and earns another shot; a later shot with only other-side pieces
    // brings her back and passes the turn.
    if (ownPocketed && playerPutQueen) {
        playerPutQueen = false;
        queenAcquired = true;
        outcome.QueenCovered(shooter);
    } else if (!ownPocketed && !queenPocketed) {
        again = false;
        if (playerPutQueen) RespawnQueen(outcome);
    }

    // A finished match neither starts another shot nor passes the turn.
    if (IsGameOver(outcome)) return;
    if (again)
        outcome.ShootAgain();
    else
        outcome.PassTurn(variant.passTurnDelay);
    goaledColors.clear();
}

void TurnRules::JudgeEmpty(TurnOutcome& outcome, float emptyShotDelay) {
    strikedAnyPucks = false;
    if (playerPutQueen) {
        RespawnQueen(outcome);
        outcome.PassTurn(variant.passTurnDelay);
    } else {
        outcome.PassTurn(variant.emptyShotUsesCallerDelay ? emptyShotDelay : 0.0f);
    }
    goaledColors.clear();
}

void TurnRules::RespawnQueen(TurnOutcome& outcome) {
    playerPutQueen = false;
    outcome.RespawnQueen();
}

bool TurnRules::IsGameOver(TurnOutcome& outcome) {
    // Scores are compared with >=, and winscore starts at 0, which a score of 0 already reaches,
    // so it must be set before the first judgement.
    for (Seat seat : {Seat::Player, Seat::Opponent}) {
        if (ScoreOf(seat) >= winscore) {
            isGameOver = true;
            outcome.GameOver(seat);
            return true;
        }
    }
    return false;
}

void TurnRules::TurnPassed() {
    // ShootAgain leaves this counter alone, so a streak spans all shots of a turn: two own pieces,
    // then one more, make 3.
    PermanantScoreInPlayer = 0;
    strikedAnyPucks = false;
}

}  // namespace game
