// A player coming back to the room. While the other player's connection is down the match waits:
// no turn passes, the turn timer stands still, and a shot in flight is judged here if this device
// shot it. When the player is back, the device that stayed tells it the whole match (MatchSnapshot)
// and play goes on; a shot that was in flight on the player who dropped is played again. Only when
// the room gives up the player's place does the stayer win by the opponent leaving.
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "game/core/Bord.h"
#include "game/core/OpeningLayouts.h"
#include "game/menu/LevelManager.h"
#include "game/online/CarromGameManager.h"
#include "game/online/NetValues.h"
#include "game/online/NetView.h"
#include "game/online/NetworkService.h"
#include "game/online/OnlineLooks.h"
#include "game/online/OnlineStriker.h"
#include "game/online/RejoinRecord.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudWidgets.h"
#include "game/striker/PuckAnimator.h"
#include "game/striker/StrikerAnimator.h"
#include "game/striker/StrikerMover.h"
#include "game/striker/trajectoryScript.h"
#include "game/text/LocalizationManager.h"
#include "game/text/TextLocalizer.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace mp = carrom::mp;
using platform::PlayerPrefs;

// The rematch count keeps matches in the same room apart: room "A" gives "A#0" at first and "A#1"
// after one rematch. Outside a room the remembered room ID takes the place of the name.
std::string CarromGameManager::StakeKey() const {
    std::string room = PermanatRoomID_M;
    if (mp::MultiplayerClient* c = Client(); c && c->InRoom()) room = c->CurrentRoom()->Name;
    return room + "#" + std::to_string(PlayerPrefs::GetInt("rematch", 0));
}

void CarromGameManager::StoreRejoinRecord() {
    if (mp::MultiplayerClient* c = Client(); c && c->InRoom())
        PlayerPrefs::SetString("rejoin_room", c->CurrentRoom()->Name);
}

// The keys go together, so no part of an ended match is left behind. Nothing is flushed here:
// GameOver and RejoinFailed store the change themselves.
void CarromGameManager::ClearRejoinRecord() {
    PlayerPrefs::DeleteKey("rejoin_room");
    PlayerPrefs::DeleteKey("rejoin_stake");
    PlayerPrefs::DeleteKey(RejoinRecord::kSeenKey);
}

// The striker and its dots are separate network objects and may arrive in either order. Whichever
// comes second makes the link, so both handlers look for the other's object.
void CarromGameManager::StrikerArrived(int viewId, int creator) {
    mp::MultiplayerClient* c = Client();
    if (!c || !NetworkService::Instance) return;
    engine::GameObject* ball = NetworkService::Instance->ObjectOf(viewId);
    if (!ball) return;
    // Only the striker this device created is tied to its mover; the other player's gets no local
    // input.
    if (creator == c->LocalPlayer().ActorNumber) {
        ownStrikerViewId_ = viewId;
        if (StrikerMover* m = OwnMover()) {
            m->SetStriker(ball, PlayerPrefs::GetInt("striker", 0));
            m->raiseMoveEvent = [](engine::Vector3 p) {
                // The client is looked up on each move instead of being captured, so the callback
                // holds no pointer to one that may be gone by then.
                if (mp::MultiplayerClient* client = NetworkService::ClientOrNull())
                    client->RaiseEvent(OnlineStriker::MOVE_STRIKER, mp::Value::array({net::ToValue(p)}),
                                       false);
            };
        }
        if (auto* col = ball->GetComponent<engine::CircleCollider2D>()) col->SetEnabled(true);
    }
    // Its dots may have arrived first.
    for (mp::NetworkView* v : c->Views())
        if (v->TemplateName() == "Trajectory Dots" && v->CreatorActorNr() == creator)
            DotsArrived(v->ViewID(), creator);
}

// Finds the striker by its creator. If it is not there yet, nothing is linked and StrikerArrived
// calls this again later; linking twice gives the same result.
void CarromGameManager::DotsArrived(int viewId, int creator) {
    mp::MultiplayerClient* c = Client();
    if (!c || !NetworkService::Instance) return;
    engine::GameObject* dots = NetworkService::Instance->ObjectOf(viewId);
    if (!dots) return;
    bool own = creator == c->LocalPlayer().ActorNumber;
    dots->name = own ? "Trajectory Dots" : "Trajectory Dots(Clone)";
    if (own) ownDotsViewId_ = viewId;
    for (mp::NetworkView* v : c->Views())
        if (v->TemplateName() == "Ball" && v->CreatorActorNr() == creator)
            if (engine::GameObject* ball = NetworkService::Instance->ObjectOf(v->ViewID()))
                if (auto* aim = ball->GetComponent<trajectoryScript>()) aim->SetTrajectoryDots(dots);
}

// Called when the room has given up the player's place, not for a mere loss of connection, which
// goes to OpponentWentAway. After a finished match it does nothing, as the result stands.
void CarromGameManager::OpponentLeft() {
    if (isGameOver) return;
    opponentAway_ = false;
    ShowStatusLine("", engine::Color::white(), 0.01f);
    if (!IsGameStarted) {
        // Nobody has played yet: there is no match to win, so the search can start over.
        isTimerRunning = false;
        Show(view.tryAgainPanel, true);
        return;
    }
    // Must be set before GameOver runs: it selects the "left" title, hides the rematch button and
    // makes the uploaded result "draw" instead of "won".
    IsLeftPlayer = true;
    if (LevelManager* lm = LevelManager::instance) lm->setGameEndMod(GameEndMod::Left);
    AudioManager::Play(AudioManager::PLAYER_LEFT);
    Show(view.opponentLeftSign, true);
    // Passing this device's own actor number makes it the winner. GameOver handles only its first
    // call, so a second one changes nothing.
    Invoke([this] { GameOver(player); }, 1.0f);
}

// Only flags and the status line change here; the pieces and the turn stay as they are. The huge
// time keeps the line up until OpponentCameBack or OpponentLeft clears it.
void CarromGameManager::OpponentWentAway(int actor) {
    engine::Log::Info("Opponent " + std::to_string(actor) + " lost its connection; waiting for it to come back");
    opponentAway_ = true;
    // The other device cannot take part in declaring a shot's rest while it is away, so this one
    // does it alone.
    selfDeclare_ = true;
    ShowStatusLine(LocalizationManager::Text("online_opponent_reconnecting"), engine::Color::Rgb(255, 214, 120), 1e9f);
}

// Has an effect only on the device that shot, and only once everything has come to rest. Until
// then, or after the shot has been judged, a call changes nothing.
void CarromGameManager::FinishShotAlone() {
    if (!isPlayerTurn || shotJudged_) return;
    StrikerAnimator* a = OwnStrikerAnimator();
    if (a && a->isMoving && a->AllStoppedMoving()) a->AllStopped();
}

// The struck flag alone is not enough: ApplySnapshot sets it with no shot running, so the striker
// must also be moving and the shot not yet judged.
bool CarromGameManager::ShotInFlight() const {
    StrikerAnimator* a = OwnStrikerAnimator();
    return isPlayerTurn && isPlayerStriked && !shotJudged_ && a && a->isMoving;
}

void CarromGameManager::OpponentCameBack(int actor) {
    engine::Log::Info("Opponent " + std::to_string(actor) + " is back; sending it the match");
    opponentAway_ = false;
    // Its copy of a shot that was in flight never saw the launch: that shot's rest is declared here.
    selfDeclare_ = ShotInFlight();
    ShowStatusLine("", engine::Color::white(), 0.01f);
    // Goes out before ResumeAfterReturn, so the snapshot holds the turn and the pending pass as
    // they stood before play moves on.
    SendSnapshot(actor);
    if (!IsGameStarted) {
        // Just one side starts the match. If the returning device is the master, its ApplySnapshot
        // does this instead.
        if (IsMasterClient()) Invoke([this, actor] { StartGame(actor); }, 3.0f);
        return;
    }
    ResumeAfterReturn();
}

// Scores, coins and gems are stored by seat, not as "mine" and "theirs", since those swap on the
// other device. If the bottom seat has 5 coins and the other 3, masterCoins is 5 and otherCoins 3
// whichever device takes the snapshot.
MatchSnapshot CarromGameManager::TakeSnapshot() const {
    MatchSnapshot s;
    bool master = IsBottomSeat();
    s.begun = IsGameStarted;
    s.first = first_;
    s.playingPlayer = playingPlayer;
    s.masterScore = MasterScore();
    s.otherScore = OtherScore();
    s.queenAcquired = rules.queenAcquired;
    s.pendingQueenActor = pendingQueenActor_;
    s.masterCoins = master ? PermanatCoinScore : PermanatCoinScoreOpponnent;
    s.otherCoins = master ? PermanatCoinScoreOpponnent : PermanatCoinScore;
    s.masterGems = master ? PermanatGemScore : PermanatGemScoreOpponnent;
    s.otherGems = master ? PermanatGemScoreOpponnent : PermanatGemScore;
    s.passTurn = pendingPass_;
    s.gameOver = isGameOver;
    s.winner = winnerActor_;
    if (LevelManager* lm = LevelManager::instance) s.city = static_cast<int>(lm->city);
    s.cityMatch = IsCityMatch();
    for (const Puck& p : pucks) {
        engine::GameObject* o = p.gameObject();
        if (!o) continue;
        auto* col = o->GetComponent<engine::CircleCollider2D>();
        auto* anim = o->GetComponent<PuckAnimator>();
        // A disabled collider marks a pocketed piece, except while the piece glides, when it still
        // counts as being on the board.
        bool pocketed = col && !col->enabled() && !(anim && anim->isGliding());
        // Pieces travel by view ID, because a pointer means nothing on the other device.
        s.pieces.push_back({ViewIdOf(o), o->transform().position(), o->transform().eulerZ(), pocketed});
    }
    return s;
}

void CarromGameManager::SendSnapshot(int actor) {
    RpcTo(actor, "RestoreMatch", {TakeSnapshot().ToValue()});
}

// Only the device whose turn it is acts. If the turn belongs to the returning player, that device
// starts it itself at the end of ApplySnapshot.
void CarromGameManager::ResumeAfterReturn() {
    if (isGameOver || playingPlayer != player) return;
    // A pass that waited for the opponent comes first; falling through to PlayerTurn would give
    // this player another turn.
    if (pendingPass_) {
        NextPlayerTurn();
        return;
    }
    if (StrikerAnimator* a = OwnStrikerAnimator(); a && a->isMoving) return;  // judged here when it rests
    PlayerTurn();
}

void CarromGameManager::ConnectionLost() {
    engine::Log::Info("Connection lost during the match; reconnecting");
    suspended_ = true;
    // Delayed calls, such as a scheduled StartGame or GameOver, must not fire while there is no
    // room.
    CancelInvoke();
    // The views went with the connection; the records would point at destroyed pieces.
    pucks.clear();
    rules.goaledColors.clear();
    ShowStatusLine(LocalizationManager::Text("online_connection_lost"), engine::Color::Rgb(255, 214, 120), 1e9f);
}

// Being back in the room is not yet being back in the match: this only opens the wait for the
// snapshot.
void CarromGameManager::Rejoined() {
    suspended_ = false;
    awaitingSnapshot_ = true;
    isTimerRunning = false;
    // Held until ApplySnapshot or RejoinFailed lets go. Any new way out of the wait must release
    // it too.
    if (NetworkService::Instance) NetworkService::Instance->holdStreams = true;
    ShowStatusLine(LocalizationManager::Text("online_reconnecting"), engine::Color::Rgb(255, 214, 120), 1e9f);
}

void CarromGameManager::RejoinFailed() {
    awaitingSnapshot_ = false;
    if (NetworkService::Instance) NetworkService::Instance->holdStreams = false;
    ClearRejoinRecord();
    PlayerPrefs::Save();
    ShowStatusLine("", engine::Color::white(), 0.01f);
    ShowSnackbar(LocalizationManager::Text("online_ended_away"));
    // Nothing of the old match carries over into the next room.
    pucks.clear();
    rules.goaledColors.clear();
    // The IDs belong to the old room; 0 stands for no view.
    ownStrikerViewId_ = ownDotsViewId_ = 0;
    // Only a device that was still searching gets its countdown back, at full length. After a
    // match that had begun, the timer stays off.
    if (!IsGameStarted) {
        // The search goes on from the start: its countdown stood still while the room was asked.
        remainingTime = duration;
        isTimerRunning = true;
    }
}

// The city comes from the other device as a plain number, so its range is checked before the cast.
// A bad value, or no LevelManager, leaves the table untouched. The bet, the win score, the title
// and the board picture all follow from the city and must change together.
void CarromGameManager::UseTable(int city, bool cityMatch) {
    LevelManager* lm = LevelManager::instance;
    if (!lm || city < static_cast<int>(City::COLOMBO) || city > static_cast<int>(City::ELLA)) return;
    lm->city = static_cast<City>(city);
    lm->gameBet = LevelManager::GetBetFromCity(lm->city);
    // The mode is written only when it disagrees, so any mode that already gives the right answer
    // is kept.
    if (cityMatch != IsCityMatch()) lm->gameMode = cityMatch ? GameMode::MULTIPLAYER : GameMode::JOIN_ROOM;
    // The score needed to win depends on how many pieces this city's opening layout has.
    winscore = OpeningLayouts::WinScore(OpeningLayouts::ForCity(city).size());
    rules.SetWinScore(winscore);
    SetText(view.searchCity, OnlineLooks::CityTitle(lm->city));
    for (OnlineSideView* side : {&view.left, &view.right})
        if (side->scoreOf)
            if (auto* text = side->scoreOf->gameObject().GetComponent<TextLocalizer>()) text->UpdateText();
    if (Bord* board = engine::Scene::Current().FindObjectOfType<Bord>()) board->SetCitySprite(city);
}

// The order matters: first the table, then BeginGame, then the saved scores, turn and pieces, and
// last the end of the match or a new turn. Each rejoin accepts one snapshot.
void CarromGameManager::ApplySnapshot(const MatchSnapshot& s) {
    if (!awaitingSnapshot_) {
        engine::Log::Warning("Ignored RestoreMatch: this device did not come back to the room");
        return;
    }
    // Cleared before the early returns below, so a second snapshot is ignored and the held streams
    // are released in every case.
    awaitingSnapshot_ = false;
    if (NetworkService::Instance) NetworkService::Instance->holdStreams = false;
    ShowStatusLine("", engine::Color::white(), 0.01f);
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    engine::Log::Info("Back in the match: " + std::to_string(s.masterScore) + "-" + std::to_string(s.otherScore) +
                      ", " + std::to_string(s.pieces.size()) + " pieces, actor " + std::to_string(s.playingPlayer) +
                      " to shoot");
    if (!s.begun) {
        if (IsMasterClient())
            for (const mp::Player* p : c->PlayerListOthers()) {
                // The number is copied because the player object may be gone when the delayed call
                // runs three seconds later.
                int actor = p->ActorNumber;
                Invoke([this, actor] { StartGame(actor); }, 3.0f);
            }
        return;
    }
    UseTable(s.city, s.cityMatch);
    first_ = s.first;
    // Runs before the saved values are written, so that they have the last word over whatever the
    // start of a game sets.
    BeginGame(s.first);
    bool master = IsBottomSeat();
    // Turns seats back into own and opponent. With a master score of 40 and another of 25, the
    // bottom seat gets 40 against 25 and the other seat 25 against 40.
    rules.playerScore = master ? s.masterScore : s.otherScore;
    rules.opponentScore = master ? s.otherScore : s.masterScore;
    SetScoreText(true, rules.playerScore);
    SetScoreText(false, rules.opponentScore);
    rules.queenAcquired = s.queenAcquired;
    pendingQueenActor_ = s.pendingQueenActor;
    rules.playerPutQueen = s.pendingQueenActor == player;
    // A pending queen is shown in the slot of the player who pocketed it; actor 0 means there is
    // none. An existing display is kept, so no second copy appears.
    if (pendingQueenActor_ && !queenDisplay_ && createPiece) {
        engine::GameObject& copy = createPiece("Red", view.Side(pendingQueenActor_ == player).queenSlot);
        copy.name = "QueenDisplay";
        // The copy is only for show. Without its tag and collider, and with a kinematic body, it
        // takes no part in play.
        copy.tag = "Untagged";
        if (auto* col = copy.GetComponent<engine::CircleCollider2D>()) col->SetEnabled(false);
        if (auto* rb = copy.GetComponent<engine::Rigidbody2D>()) rb->SetKinematic(true);
        queenDisplay_ = &copy;
    }
    PermanatCoinScore = master ? s.masterCoins : s.otherCoins;
    PermanatCoinScoreOpponnent = master ? s.otherCoins : s.masterCoins;
    PermanatGemScore = master ? s.masterGems : s.otherGems;
    PermanatGemScoreOpponnent = master ? s.otherGems : s.masterGems;
    SetText(view.left.coinScore, std::to_string(PermanatCoinScore));
    SetText(view.right.coinScore, std::to_string(PermanatCoinScoreOpponnent));
    SetText(view.left.gemScore, std::to_string(PermanatGemScore));
    SetText(view.right.gemScore, std::to_string(PermanatGemScoreOpponnent));
    playingPlayer = s.playingPlayer;
    isPlayerTurn = playingPlayer == player;
    isPlayerStriked = true;
    currentLoader = isPlayerTurn ? view.left.loader : view.right.loader;
    // Only the ring of the player whose turn it is runs.
    for (RadialTimer* r : {view.left.loader, view.right.loader})
        if (r) r->running = r == currentLoader;
    std::vector<int> pocketed;
    for (const MatchSnapshot::Piece& piece : s.pieces) {
        engine::GameObject* o =
            NetworkService::Instance ? NetworkService::Instance->ObjectOf(piece.viewId) : nullptr;
        if (!o) continue;
        o->transform().SetPosition(piece.position);
        o->transform().SetEulerZ(piece.rotation);
        // Stops any motion the piece still had, which would carry it away from the position just
        // set.
        if (auto* rb = o->GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
        if (piece.pocketed) pocketed.push_back(piece.viewId);
    }
    // The match may have ended while this device was away. The end is settled here like any other,
    // and no turn starts.
    if (s.gameOver) {
        GameOver(s.winner);
        return;
    }
    if (isPlayerTurn) {
        // The shot this device was playing when it dropped is played again: what it pocketed goes back.
        for (int id : pocketed)
            RpcOnView(id, "AnimatePuck", mp::RpcTarget::All, {net::ToValue(engine::Vector3{0, 0, 0})});
        // The shot is played afresh, so nothing may count as pocketed in this turn yet.
        rules.goaledColors.clear();
        PlayerTurn();
    }
}

}  // namespace game
