#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "game/core/GoaledPuck.h"
#include "game/core/PuckColor.h"
#include "game/core/Seat.h"
#include "game/core/StreakReward.h"

namespace game {

// What the rules need from the controller that owns the board, and the consequences they hand back to
// it. TurnRules never touches an object: it decides, and calls these in the order a shot's judgement
// produces them. The online controller implements them as remote calls, the offline controller as
// local actions; the column notes below say what each side is expected to do.
//
// Seats name players: online Seat::Player is this (the shooter's) device, so an online controller maps
// Player -> own actor number and Opponent -> the other player's. Offline Player is player 1.
class TurnOutcome {
  public:
    virtual ~TurnOutcome() = default;

    // ---- supplied by the controller ----

    // Where a pocketed object lies now; the rules pass it on with the score calls and keep the queen's.
    virtual engine::Vector3 PositionOf(const GoaledPuck& goaled) = 0;
    // Language code of the localization singleton ("en", "si", ...), nullopt when it does not exist
    // (the rules then leave the banner empty and log it).
    virtual std::optional<std::string> CurrentLanguage() = 0;

    // ---- consequences ----

    // A foul was judged. Online: send ShowFoulMessage(foulCode) to all (every device sets the banner from
    // the code, plays PLAY_FOUL, fires "foul"). Offline: the banner is already `foulDetail`; play the
    // foul sound and fire "foul".
    virtual void ShowFoulMessage(std::string_view foulCode, std::string_view banner) = 0;

    // The pending queen comes back (`playerPutQueen` is already false). Create a queen ("Red") at the
    // shooter's baseline slider position sliding to the centre; online a networked one plus
    // QueenNotAcquired(own id) and DestroyQueen to all. The new piece gets a new record.
    virtual void RespawnQueen() = 0;

    // A pocketed piece goes back: it slides to the board centre and is an ordinary piece again.
    // Online AnimatePuck(0,0,0) to all on that piece; offline unfreeze its body and slide it locally.
    virtual void ReturnPuck(const GoaledPuck& goaled) = 0;

    // A pocketed piece of the shooter's colour is credited to the shooter (`seat`), whose score is now
    // `score`. Online PlayerScoredPoint(id, score, position, colour) to all; offline locally.
    virtual void PlayerScoredPoint(Seat seat, int score, engine::Vector3 position,
                                   PuckColor::Color color) = 0;
    // A pocketed piece of the other colour is credited to the other side (`seat`).
    // Online OpponentScoredPoint(id, score, position, colour) to all; offline locally.
    virtual void OpponentScoredPoint(Seat seat, int score, engine::Vector3 position,
                                     PuckColor::Color color) = 0;
    // The credited piece leaves the board (online through the service, only by the shooter's device;
    // offline its record is removed from the list).
    virtual void DestroyPuck(const GoaledPuck& goaled) = 0;

    // Foul penalty, before PlayerLostPoint: a new piece of `color` at the shooter's baseline slider
    // position slides to the centre (online a networked "White"/"Black"; offline a local copy with a new
    // record).
    virtual void SpawnPenaltyPuck(PuckColor::Color color) = 0;
    // The shooter (`seat`) lost a credited piece; `score` is the new score. Online PlayerLostPoint to all.
    virtual void PlayerLostPoint(Seat seat, int score) = 0;

    // Online only, before the PlayerScoredPoint of the piece that earned it: ParticalScoreDisplay(true,
    // pictureIndex), then AnimateGemInScoreArea(id, gems) when gems, AnimateCoinInScoreArea(id, coins)
    // when coins.
    virtual void GiveStreakReward(Seat seat, const StreakReward& reward) = 0;

    // The queen fell without a foul and is now pending (`playerPutQueen`, `redpuckposition` set).
    // Online AnimateQueenPuck(id, position) to all; then the rules ask DestroyPuck for it.
    virtual void AnimateQueenPuck(Seat seat, engine::Vector3 position) = 0;

    // After a clean pocketing shot: the shooter's baseline slider handle back to its centre.
    virtual void CenterSliderHandle() = 0;

    // The pending queen is covered (`queenAcquired` is already true). Online QueenAcquired(id) to all
    // (gem + 1 for the coverer, board animation). Offline: "Red recovered" on the shooter's side with the
    // board animation when the queen display copy exists; no gem.
    virtual void QueenCovered(Seat seat) = 0;

    // The same shooter shoots again: online SynchPucks, RoundBegin, MoveBackStriker (shooter's baseline
    // point); offline the striker glides back and RoundBegin starts a new turn time.
    virtual void ShootAgain() = 0;
    // The turn passes: run NextPlayerTurn after `delaySeconds` (0: at once).
    virtual void PassTurn(float delaySeconds) = 0;

    // The match is over and `winner` won. Online GameOver(winner id) to all; offline GameOver(player).
    // No ShootAgain or PassTurn follows it, and the pocket list is left as it was.
    virtual void GameOver(Seat winner) = 0;
};

}  // namespace game
