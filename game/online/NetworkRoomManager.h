#pragma once
// Puts the player into a two-player room of the relay as the menu asked: a random room of the
// chosen city table, a private room joined by its code, or a private room hosted under a new code.
// It publishes the player's profile as player properties and tells the match controller when the
// opponent arrives, goes away, comes back or leaves. A player whose connection drops during a match
// is taken back into the same room (in this process, or after a restart from the stored room name)
// while the room keeps its place.
#include <string>

#include "engine/Component.h"
#include "platform/multiplayer/NetworkTypes.h"

namespace game {

class CarromGameManager;

class NetworkRoomManager : public engine::Component, public carrom::mp::MultiplayerCallbacks {
  public:
    CarromGameManager* gamemanager = nullptr;
    int maxPlayersPerRoom = 2;
    int roomId = -1;
    std::string gameVersion = "carrom_v1";
    bool connectToGameServer = true;
    // How long a dropped player keeps its place in the room (ms); the opponent waits this long.
    int playerTtlMs = 60000;
    static constexpr int kEmptyPrivateRoomTtlMs = 120000;
    static constexpr int kCreateRetries = 3;
    static constexpr int kRejoinBusyTries = 8;
    // How long a restart that took its old place back waits for the other player's account of the
    // match before it gives the match up (seconds).
    static constexpr float kRejoinAnswerSeconds = 8.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Connect();
    void CreateRoom();
    void SetPlayerProperties();
    void JoinRandomRoomWithCityFilter();
    void HandleRoomJoined();
    void CloseRoom();
    void StartGameJoin();
    void StartGameOnJoin(int newPlayer);
    void ShowGameOver();
    void ShowOfflineButton();
    void Reconnect();
    void LogFeedback(const std::string& message);

    void OnConnectedToMaster() override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const carrom::mp::Player& newPlayer) override;
    void OnPlayerLeftRoom(const carrom::mp::Player& otherPlayer) override;
    void OnDisconnected(carrom::mp::DisconnectCause cause) override;

    int createFailures() const { return createFailures_; }
    bool reconnecting() const { return reconnecting_; }

  private:
    void CreateCityRoom();
    void ShowJoinFailed(const std::string& message, bool withMessage);
    void TryReconnect();
    // The match a restart went back to is not there to play (nobody else left, or no answer): the
    // record goes, the room is left and what the player asked for goes on.
    void AbandonRejoin(const std::string& why);
    carrom::mp::RoomOptions CityRoomOptions() const;

    bool createWhenReady_ = false;  // a create is wanted as soon as the client is outside a room
    bool rejoining_ = false;        // the join under way takes back a place this player held
    bool rejoinAtStart_ = false;    // ... the one a restart found in the store
    bool reconnecting_ = false;
    bool rejoinOnly_ = false;  // the menu asked for the stored match only, not a new search
    bool gaveUp_ = false;  // the place in the room has run out
    double reconnectUntil_ = 0;
    int createFailures_ = 0;
    int rejoinBusyTries_ = 0;
    int knownOpponent_ = 0;
    std::string lastCause_;
};

}  // namespace game
