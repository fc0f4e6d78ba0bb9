/*
 * Works as a chain of requests and callbacks: a request goes to the multiplayer client, and its
 * outcome arrives in one of the On... methods, which chooses the next step. Start leads through
 * Connect and CreateRoom to OnJoinedRoom or to a failure callback, and several of those lead back
 * to CreateRoom. What a callback means depends on flags such as createWhenReady_ and rejoining_,
 * so they are set before the request they describe. A connection lost during a match takes a loop
 * of its own, OnDisconnected and TryReconnect, which also ends in OnJoinedRoom or
 * OnJoinRoomFailed.
 */
#include "game/online/NetworkRoomManager.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/menu/LevelManager.h"
#include "game/online/CarromGameManager.h"
#include "game/online/CityNames.h"
#include "game/online/NetworkService.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudWidgets.h"
#include "game/text/LocalizationManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "protocol/Wire.h"

namespace game {

namespace mp = carrom::mp;
using platform::PlayerPrefs;

namespace {
mp::MultiplayerClient* Client() {
    return NetworkService::ClientOrNull();
}
// Without a LevelManager the mode counts as MULTIPLAYER, so neither the private-room text nor the
// share panel comes up.
GameMode Mode() {
    LevelManager* lm = LevelManager::instance;
    return lm ? lm->GetGameMode() : GameMode::MULTIPLAYER;
}
// The join filter, the room property and the room name all take the city from here; a player finds
// a room of the city only while filter and property hold the same string.
std::string CityName() {
    LevelManager* lm = LevelManager::instance;
    return CityNames::Name(lm ? lm->city : City::COLOMBO);
}
}  // namespace

// Registers before Start makes the first request, so no answer is missed. NetworkBody::FixedUpdate
// reads the serialization rate set here to time its smoothing.
void NetworkRoomManager::Awake() {
    if (mp::MultiplayerClient* c = Client()) {
        c->SetSendRate(30);
        c->SetSerializationRate(20);
        c->AddCallbackTarget(this);
    }
}

// The client belongs to NetworkService, which outlives this scene; a target left registered would
// be called after its destruction.
void NetworkRoomManager::OnDestroy() {
    if (mp::MultiplayerClient* c = Client()) c->RemoveCallbackTarget(this);
}

void NetworkRoomManager::Start() {
    if (!gamemanager) gamemanager = CarromGameManager::Instance;
    // For this scene only: a rematch's reload asks nothing of the kind.
    if (LevelManager* lm = LevelManager::instance) {
        rejoinOnly_ = lm->rejoinOnly;
        lm->rejoinOnly = false;
    }
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    c->Peer().QuickResendAttempts = 3;
    c->Peer().SentCountAllowance = 7;
    c->Peer().DisconnectTimeout = 10000;
    if (c->InRoom()) {
        // A level load inside the room (a rematch): the controller carries on from here.
        if (gamemanager) gamemanager->PermanatRoomID_M = c->CurrentRoom()->Name;
        // With two places in the room there is at most one other player. Its number lets
        // OnPlayerEnteredRoom tell a return from a new opponent.
        for (const mp::Player* p : c->PlayerListOthers()) knownOpponent_ = p->ActorNumber;
        return;
    }
    if (PlayerPrefs::GetInt("Reconnect", 0) == 1) {
        Invoke([this] { Connect(); }, 5.0f);
        return;
    }
    Connect();
}

// Has three ways on: a ready client goes straight to CreateRoom, a disconnected one starts to
// connect, and one in between just gets createWhenReady_ set and goes on in OnConnectedToMaster.
void NetworkRoomManager::Connect() {
    mp::MultiplayerClient* c = Client();
    if (!c || !NetworkService::Instance) return;
    LevelManager* lm = LevelManager::instance;
    if (lm) gameVersion = lm->networkVersion;
    if (Mode() == GameMode::CREATE_ROOM)
        SetText(gamemanager ? gamemanager->view.searchingText : nullptr, LocalizationManager::Text("online_creating_room"));
    if (c->IsConnectedAndReady()) {
        CreateRoom();
        return;
    }
    // Set before connecting, because OnConnectedToMaster does nothing without it. With
    // connectToGameServer false the client connects but no room is asked for.
    createWhenReady_ = connectToGameServer;
    // A connect that cannot even be started is reported by hand, so the player gets the same panel
    // as for a lost connection.
    if (c->State() == mp::ClientState::Disconnected && !NetworkService::Instance->Connect(gameVersion)) {
        OnDisconnected(mp::DisconnectCause::ExceptionOnConnect);
    }
}

void NetworkRoomManager::OnConnectedToMaster() {
    // The client says this again after every left room; only a create that is still wanted runs.
    if (!createWhenReady_) return;
    createWhenReady_ = false;
    CreateRoom();
}

// Runs before a room is asked for and again once inside. The avatar travels as text and the
// striker as a number, so a reader has to expect those types.
void NetworkRoomManager::SetPlayerProperties() {
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    std::string number = PlayerPrefs::GetString("number", "");
    c->SetPlayerProperties({{"pic", std::to_string(PlayerPrefs::GetInt("avatar", 0))},
                            {"striker", PlayerPrefs::GetInt("striker", 0)},
                            {"PN", number.empty() ? std::string("Unknown") : number}});
    c->SetNickName(PlayerPrefs::GetString("name", ""));
}

// Chooses among three claims in a fixed order: the stored room, then the rejoin-only wish, then
// the menu's mode. It is entered again after failures and after AbandonRejoin; such a pass reaches
// the later claims only if the stored name is empty by then or RejoinRoom returns false.
void NetworkRoomManager::CreateRoom() {
    mp::MultiplayerClient* c = Client();
    if (!c || !LevelManager::instance) return;
    SetPlayerProperties();
    // A restart that left a match behind asks for its place first.
    std::string rejoin = PlayerPrefs::GetString("rejoin_room", "");
    if (!rejoin.empty()) {
        // Both flags must stand before the request, since the join callbacks read them. If the
        // request is refused they are taken back, or the next ordinary join would be treated as a
        // rejoin.
        rejoining_ = rejoinAtStart_ = true;
        if (c->RejoinRoom(rejoin)) return;
        rejoining_ = rejoinAtStart_ = false;
    }
    if (rejoinOnly_) {
        // The player asked for that match only, and it is gone: back to the menu (after the line
        // that says so), not into a new search with a stake.
        rejoinOnly_ = false;
        engine::Log::Info("The match to return to is gone; back to the menu");
        Invoke([] { engine::Scene::Current().LoadScene("menu"); }, 2.5f);
        return;
    }
    switch (Mode()) {
        case GameMode::JOIN_ROOM:
            c->JoinRoom(LevelManager::instance->roomName);
            break;
        case GameMode::CREATE_ROOM: {
            SetText(gamemanager ? gamemanager->view.searchingText : nullptr, LocalizationManager::Text("online_creating_room"));
            mp::RoomOptions o;
            o.IsVisible = false;
            o.IsOpen = true;
            o.MaxPlayers = maxPlayersPerRoom;
            o.EmptyRoomTtl = kEmptyPrivateRoomTtlMs;
            o.PlayerTtl = playerTtlMs;
            // -1 means no code has been drawn yet. The first pass draws one, say 4821, and asks
            // for the room "4821"; a later pass keeps the number and goes back to that room, so
            // the code does not change under the player.
            if (roomId == -1) {
                roomId = engine::Random::Between(1000, 9999);
                c->JoinOrCreateRoom(std::to_string(roomId), o);
            } else {
                c->RejoinRoom(std::to_string(roomId));
            }
            // A provisional label such as "private: 4821"; OnJoinedRoom replaces it with the bare
            // room name.
            if (gamemanager) gamemanager->PermanatRoomID_M = "private: " + std::to_string(roomId);
            break;
        }
        default:
            JoinRandomRoomWithCityFilter();
            break;
    }
}

// When no room of the city can be joined, the answer is OnJoinRandomFailed, which makes one.
void NetworkRoomManager::JoinRandomRoomWithCityFilter() {
    mp::MultiplayerClient* c = Client();
    if (!c || !c->JoinRandomRoom({{"city", CityName()}}, 0))
        engine::Log::Warning("Failed to queue JoinRandomRoom request. Check your connection.");
}

mp::RoomOptions NetworkRoomManager::CityRoomOptions() const {
    mp::RoomOptions o;
    o.IsVisible = true;
    o.IsOpen = true;
    o.MaxPlayers = maxPlayersPerRoom;
    o.CustomRoomProperties = {{"city", CityName()}};
    // The city is also listed for the lobby so that another device's random join can filter on it.
    o.CustomRoomPropertiesForLobby = {"city"};
    o.PlayerTtl = playerTtlMs;
    return o;
}

// Names look like "Room_", the city, "_" and a number such as 4821. A clash comes back through
// OnCreateRoomFailed, whose retry starts at CreateRoom and so looks for an existing room again
// before it makes one under a new number.
void NetworkRoomManager::CreateCityRoom() {
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    std::string name = "Room_" + CityName() + "_" + std::to_string(engine::Random::Between(1000, 9998));
    c->CreateRoom(name, CityRoomOptions());
    if (gamemanager) gamemanager->PermanatRoomID_M = name;
}

// The code is not looked at: whatever made the random join fail, a room is created.
void NetworkRoomManager::OnJoinRandomFailed(int, const std::string&) {
    CreateCityRoom();
}

void NetworkRoomManager::OnCreateRoomFailed(int, const std::string& message) {
    // Retried after a short, growing pause a few times (a name clash clears with a new name; a relay
    // that refuses every room should not be hammered), then the player is told.
    if (++createFailures_ > kCreateRetries) {
        ShowJoinFailed(message, true);
        return;
    }
    engine::Log::Warning("Room creation failed. Retrying...");
    float delay = 0.5f * static_cast<float>(1 << (createFailures_ - 1));
    Invoke([this] { CreateRoom(); }, delay);
}

// Without withMessage the text is emptied, so an earlier message does not stay on the panel.
void NetworkRoomManager::ShowJoinFailed(const std::string& message, bool withMessage) {
    if (gamemanager) {
        Show(gamemanager->view.joinFailedPanel, true);
        SetText(gamemanager->view.joinFailedText, withMessage ? message : "");
        gamemanager->StopTimer();
        Show(gamemanager->view.searchingPanel, false);
    }
    AudioManager::Stop(AudioManager::PLAY_TICK);
}

// A failed rejoin is tried again while the old connection still holds the place, then given up;
// any other failed join goes straight to the panel.
void NetworkRoomManager::OnJoinRoomFailed(int code, const std::string& message) {
    // The count goes up only when both tests before it hold. Eight tries 1.5 seconds apart give
    // the relay about 12 seconds; rejoining_ stays set meanwhile, so the next answer is still read
    // as a rejoin.
    if (rejoining_ && code == static_cast<int>(carrom::protocol::ErrorCode::AlreadyInRoom) &&
        ++rejoinBusyTries_ <= kRejoinBusyTries) {
        // The relay has not noticed yet that this player's old connection is dead: ask again shortly.
        std::string room = PlayerPrefs::GetString("rejoin_room", "");
        // With nothing stored, the room the client was last in is asked for.
        if (mp::MultiplayerClient* c = Client(); room.empty() && c) room = c->LastRoomName();
        Invoke(
            [this, room] {
                // A retry that cannot be sent is passed back to this method by hand, so the rejoin
                // does not hang without an answer.
                if (mp::MultiplayerClient* c = Client(); c && !c->RejoinRoom(room)) OnJoinRoomFailed(0, "");
            },
            1.5f);
        return;
    }
    if (rejoining_) {
        rejoining_ = false;
        // Copied before it is cleared, because the choice below still needs it, and CreateRoom may
        // set the flags again for a new attempt.
        bool atStart = rejoinAtStart_;
        rejoinAtStart_ = false;
        reconnecting_ = false;
        if (gamemanager) gamemanager->RejoinFailed();
        if (atStart) {
            CreateRoom();  // the match is gone: look for a new one as asked
        } else if (gamemanager) {
            Show(gamemanager->view.disconnectedPanel, true);
            // The cause of the lost connection tells the player more than the failed rejoin, so it
            // goes first.
            SetText(gamemanager->view.disconnectedText, lastCause_.empty() ? message : lastCause_);
        }
        return;
    }
    ShowJoinFailed(message, Mode() == GameMode::JOIN_ROOM);
}

// Sorts the join into three cases: a place taken back, first in the room (wait for
// OnPlayerEnteredRoom), or second in the room (the match can start).
void NetworkRoomManager::OnJoinedRoom() {
    mp::MultiplayerClient* c = Client();
    if (!c || !c->InRoom()) return;
    const mp::RoomInfo& room = *c->CurrentRoom();
    if (gamemanager) gamemanager->PermanatRoomID_M = room.Name;
    SetPlayerProperties();
    // Stored and saved before anything else happens, so that a process ending at any later moment
    // finds the room in CreateRoom on its next start.
    PlayerPrefs::SetString("rejoin_room", room.Name);
    PlayerPrefs::Save();
    if (rejoining_) {
        const bool atStart = rejoinAtStart_;
        rejoining_ = rejoinAtStart_ = false;
        reconnecting_ = false;
        if (atStart && c->PlayerListOthers().empty()) {
            // Only a player still in the room holds the match (a private match whose devices were
            // both closed has nobody): it cannot come back, and the search must not wait for it.
            AbandonRejoin("nobody else is left in " + room.Name);
            return;
        }
        for (const mp::Player* p : c->PlayerListOthers()) knownOpponent_ = p->ActorNumber;
        // The room's own player record has the last word and overwrites what the loop above found.
        for (const auto& [n, p] : room.Players)
            if (!p.IsLocal) knownOpponent_ = n;
        if (gamemanager) gamemanager->Rejoined();
        if (atStart)
            Invoke(
                [this] {
                    if (gamemanager && gamemanager->AwaitingSnapshot()) AbandonRejoin("no account of the match came");
                },
                kRejoinAnswerSeconds);
        return;
    }
    if (room.PlayerCount() == 1) {
        HandleRoomJoined();
        return;
    }
    // This player came second, so the master is the opponent. The pause is 2 seconds here and 3 on
    // the host's side, in OnPlayerEnteredRoom; with both events close together, OpponentJoined
    // here runs before the host's StartGame.
    CloseRoom();
    if (const mp::Player* master = c->MasterClient(); master && gamemanager) {
        knownOpponent_ = master->ActorNumber;
        gamemanager->setProfilePictureLog(*master);
    }
    AudioManager::Stop(AudioManager::PLAY_TICK);
    if (gamemanager) gamemanager->StopTimer();
    Invoke([this] { StartGameJoin(); }, 2.0f);
}

void NetworkRoomManager::AbandonRejoin(const std::string& why) {
    engine::Log::Info("The match left behind is not there to play (" + why + "); going on as asked");
    // Whoever enters the next room must count as a new opponent, even under the same actor number.
    knownOpponent_ = 0;
    if (gamemanager) gamemanager->RejoinFailed();
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    // The create runs once the client is back outside the room.
    createWhenReady_ = true;
    if (!c->LeaveRoom()) {
        // Taken back first: CreateRoom runs right here, and a later OnConnectedToMaster must not
        // run it a second time.
        createWhenReady_ = false;
        CreateRoom();
    }
}

void NetworkRoomManager::HandleRoomJoined() {
    mp::MultiplayerClient* c = Client();
    if (!c || !gamemanager) return;
    if (Mode() == GameMode::CREATE_ROOM && c->IsMasterClient()) {
        Show(gamemanager->view.sharePanel, true);
        SetText(gamemanager->view.matchCodeText, c->CurrentRoom()->Name);
    }
}

void NetworkRoomManager::CloseRoom() {
    if (mp::MultiplayerClient* c = Client()) {
        // Hiding keeps the room out of random searches; closing also stops a join by name.
        c->SetRoomVisible(false);
        c->SetRoomOpen(false);
    }
}

void NetworkRoomManager::StartGameJoin() {
    AudioManager::Play(AudioManager::PLAY_PLAYER_JOINED);
    if (!gamemanager) return;
    gamemanager->OpponentJoined();
    Show(gamemanager->view.sharePanel, false);
}

void NetworkRoomManager::StartGameOnJoin(int newPlayer) {
    AudioManager::Play(AudioManager::PLAY_PLAYER_JOINED);
    if (!gamemanager) return;
    Show(gamemanager->view.sharePanel, false);
    gamemanager->StartGame(newPlayer);
}

void NetworkRoomManager::OnPlayerEnteredRoom(const mp::Player& newPlayer) {
    if (!gamemanager) return;
    // The same actor number means the opponent took its old place back, so the match goes on
    // without a new start.
    if (newPlayer.ActorNumber == knownOpponent_) {
        gamemanager->OpponentCameBack(newPlayer.ActorNumber);
        return;
    }
    AudioManager::Stop(AudioManager::PLAY_TICK);
    CloseRoom();
    gamemanager->StopTimer();
    gamemanager->setProfilePictureLog(newPlayer);
    gamemanager->CoinAnimStart();
    knownOpponent_ = newPlayer.ActorNumber;
    // The number is copied because the player reference may not last for the three seconds until
    // the start.
    int actor = newPlayer.ActorNumber;
    Invoke([this, actor] { StartGameOnJoin(actor); }, 3.0f);
}

void NetworkRoomManager::OnPlayerLeftRoom(const mp::Player& otherPlayer) {
    if (!gamemanager || gamemanager->isGameOver) return;
    // An inactive player other than the known opponent counts as having left for good.
    if (otherPlayer.IsInactive && otherPlayer.ActorNumber == knownOpponent_) {
        // Only the connection went: the place is kept for a while and the match waits.
        gamemanager->OpponentWentAway(otherPlayer.ActorNumber);
        return;
    }
    gamemanager->OpponentLeft();
}

void NetworkRoomManager::ShowGameOver() {
    if (gamemanager) gamemanager->GameOver(gamemanager->player);
}

void NetworkRoomManager::ShowOfflineButton() {
    if (gamemanager) Show(gamemanager->view.playOfflineButton, true);
}

// Leaving needs no step of its own; a create that is still wanted runs from OnConnectedToMaster.
void NetworkRoomManager::OnLeftRoom() {}

void NetworkRoomManager::OnDisconnected(mp::DisconnectCause cause) {
    lastCause_ = mp::CauseName(cause);
    // While reconnecting, a disconnect by the client's own logic does not count as the player's
    // wish, so the attempts go on.
    bool intentional = cause == mp::DisconnectCause::DisconnectByClientLogic && !reconnecting_;
    if (gamemanager && gamemanager->InMatch() && !intentional && !gaveUp_) {
        // Back into the same room while it keeps this player's place.
        if (!reconnecting_) {
            reconnecting_ = true;
            // Set at the first loss only: 60000 ms gives 60 seconds from then, and further drops
            // in the loop do not extend it.
            reconnectUntil_ = engine::Time::time() + playerTtlMs / 1000.0;
            gamemanager->ConnectionLost();
        }
        Invoke([this] { TryReconnect(); }, 1.0f);
        return;
    }
    reconnecting_ = false;
    AudioManager::Stop(AudioManager::PLAY_TICK);
    if (gamemanager) {
        gamemanager->StopTimer();
        Show(gamemanager->view.disconnectedPanel, true);
        SetText(gamemanager->view.disconnectedText, lastCause_);
    }
}

void NetworkRoomManager::TryReconnect() {
    mp::MultiplayerClient* c = Client();
    if (!c || !reconnecting_) return;
    if (engine::Time::time() > reconnectUntil_) {
        reconnecting_ = false;
        // Must be set before the call below; otherwise OnDisconnected would see a running match
        // and open a new round of attempts.
        gaveUp_ = true;
        OnDisconnected(mp::DisconnectCause::ClientTimeout);
        return;
    }
    rejoining_ = true;
    // A refused request is repeated in 2 seconds; one that starts and then drops comes back
    // through OnDisconnected.
    if (!c->ReconnectAndRejoin()) Invoke([this] { TryReconnect(); }, 2.0f);
}

// If the old room cannot be asked for directly, the ordinary way through Connect is taken, with
// rejoining_ cleared so that its join is not mistaken for this one.
void NetworkRoomManager::Reconnect() {
    mp::MultiplayerClient* c = Client();
    if (!c) return;
    rejoining_ = true;
    if (!c->ReconnectAndRejoin()) {
        rejoining_ = false;
        Connect();
    }
}

void NetworkRoomManager::LogFeedback(const std::string& message) {
    engine::Log::Error(message);
}

}  // namespace game
