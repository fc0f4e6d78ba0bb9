#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/core/Foul.h"
#include "game/core/GoaledPuck.h"
#include "game/core/PuckColor.h"
#include "game/core/PuckRecord.h"
#include "game/core/RulesVariant.h"
#include "game/core/Seat.h"
#include "game/core/TurnOutcome.h"

namespace game {

// The judgement of every shot, shared by the online and the offline match controller. It works on
// records alone: the controller keeps one TurnRules per match, feeds the pocket records in as objects
// fall (GoaledColor), and when everything rests calls RoundComplete with a snapshot of its piece list;
// the consequences come back through the controller's TurnOutcome (remote calls online, local actions
// offline).
//
// What the controller supplies:
//  - at scene start: `variant` (constructor), `winscore` (OpeningLayouts::WinScore of the chosen
//    layout), the colours of both seats;
//  - `shooter`: whose shot is judged. Online it stays Seat::Player (only the shooter's device judges);
//    offline the controller sets it to the current player when the turn passes;
//  - per shot: GoaledColor for each object that fell, in pocketing order; then RoundComplete with every
//    piece record of its `pucks` list (Puck::Records(pucks): gone ones marked) and, offline, the delay for a
//    shot that pocketed nothing;
//  - at NextPlayerTurn: TurnPassed() (the streak counter is per turn);
//  - online, on the device that did not judge: the score receivers write `playerScore`/`opponentScore`
//    and QueenAcquired writes `queenAcquired`, so both devices hold the same state.
//
// What it gets back: the TurnOutcome calls, in this order for one shot -
//  foul:      ShowFoulMessage, [RespawnQueen], per pocket record ReturnPuck or OpponentScoredPoint +
//             DestroyPuck, [SpawnPenaltyPuck + PlayerLostPoint], then GameOver or PassTurn(delay);
//  clean:     per pocket record ([GiveStreakReward] PlayerScoredPoint | AnimateQueenPuck |
//             OpponentScoredPoint) + DestroyPuck, CenterSliderHandle, [QueenCovered | RespawnQueen],
//             then GameOver, or ShootAgain / PassTurn(delay);
//  empty:     [RespawnQueen], PassTurn(delay).
// The pocket list is emptied after the judgement unless the match ended.
//
// The controller's own step before RoundComplete stays with it: online, send HideWaitingMessage, stop
// when the match is over, reset the turn-timer colours.
class TurnRules {
  public:
    explicit TurnRules(RulesVariant rulesVariant = RulesVariant::Online()) : variant(rulesVariant) {}

    // ---- state (names as the match controllers know them) ----
    RulesVariant variant;
    PuckColor::Color playerColor = PuckColor::WHITE;    // colour of Seat::Player
    PuckColor::Color opponentColor = PuckColor::BLACK;  // colour of Seat::Opponent
    int playerScore = 0;                                // pieces credited to Seat::Player
    int opponentScore = 0;                              // pieces credited to Seat::Opponent
    int winscore = 0;                                   // pieces of one colour
    Seat shooter = Seat::Player;
    bool playerPutQueen = false;      // the shooter pocketed the queen and has not covered it yet
    bool queenAcquired = false;       // the queen was covered in this match; never cleared within it
    engine::Vector3 redpuckposition;  // where the queen was last pocketed
    int PermanantScoreInPlayer = 0;   // own pieces pocketed in the current turn (streak counter)
    std::string permanantFoulStatus;  // "" none, "1", "2", "3" (online only)
    std::string foulDetail;           // the foul banner text
    bool strikedAnyPucks = false;     // the last judged shot pocketed at least one object
    bool isGameOver = false;
    std::vector<GoaledPuck> goaledColors;  // this shot's pocket records, in pocketing order

    // ---- interface ----
    void SetWinScore(int score) { winscore = score; }
    void GoaledColor(const GoaledPuck& puck) { goaledColors.push_back(puck); }
    bool HasStrikedAnyPucksToHole() const { return !goaledColors.empty(); }
    // The queen is among this shot's pocket records.
    bool IsQueenGoaled() const;
    // A queen record whose piece still exists (a queen pocketed by the shot being judged still exists).
    static bool IsQueenPresent(std::span<const PuckRecord> pucks);

    // Judges the current pocket list without consequences other than `foulDetail` and
    // `permanantFoulStatus` (and the log line when there is no localization singleton).
    Foul IsFoul(std::span<const PuckRecord> pucks, TurnOutcome& outcome);

    // The whole judgement of one shot and its consequences; call once per shot. `emptyShotDelay` is the
    // offline caller's delay for a shot that pocketed nothing (online such a turn passes at once).
    void RoundComplete(std::span<const PuckRecord> pucks, TurnOutcome& outcome, float emptyShotDelay = 0.0f);

    // The pending queen goes back to the board.
    void RespawnQueen(TurnOutcome& outcome);

    // Seat::Player is checked first: online that is the shooter, offline player 1. Sends GameOver for
    // the first seat whose score reached `winscore` and sets `isGameOver`.
    bool IsGameOver(TurnOutcome& outcome);

    // Call when the turn passes (NextPlayerTurn): the streak counter belongs to one turn.
    void TurnPassed();

    // ---- helpers for controllers ----
    PuckColor::Color ShooterColor() const { return ColorOf(shooter); }
    PuckColor::Color ColorOf(Seat seat) const { return seat == Seat::Player ? playerColor : opponentColor; }
    int ScoreOf(Seat seat) const { return seat == Seat::Player ? playerScore : opponentScore; }
    // Whether a piece colour belongs to the side that is not shooting (see RulesVariant).
    bool IsOtherSideColour(PuckColor::Color color) const;

  private:
    int& Score(Seat seat) { return seat == Seat::Player ? playerScore : opponentScore; }
    bool ScoreReachedWinScore() const { return playerScore >= winscore || opponentScore >= winscore; }
    void SetFoul(std::string_view code, TurnOutcome& outcome);
    void JudgeFoul(const Foul& foul, std::span<const PuckRecord> pucks, TurnOutcome& outcome);
    void JudgeClean(TurnOutcome& outcome);
    void JudgeEmpty(TurnOutcome& outcome, float emptyShotDelay);

    std::string_view judgedFoulCode_;  // code of the foul IsFoul found (kept offline too, for the outcome)
};

}  // namespace game
