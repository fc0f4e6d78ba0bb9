#pragma once
// The multiplayer service in the game's terms: players, rooms, options, targets, causes, callbacks.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/Payload.h"

namespace carrom::mp {

using protocol::Quaternion;
using protocol::Value;
using protocol::Vector2;
using protocol::Vector3;
// Custom properties: a map of names to values (null removes a key).
using Properties = Value;
using Args = std::vector<Value>;

class NetworkView;

struct Player {
    int ActorNumber = 0;
    std::string NickName;
    Properties CustomProperties = Properties::object();
    bool IsLocal = false;
    bool IsInactive = false;
    bool IsMasterClient = false;
};

struct RoomOptions {
    bool IsVisible = true;
    bool IsOpen = true;
    int MaxPlayers = 0;  // 0: no limit of the game's own
    Properties CustomRoomProperties = Properties::object();
    std::vector<std::string> CustomRoomPropertiesForLobby;
    int EmptyRoomTtl = 0;  // ms the room lives on once nobody is active in it
    int PlayerTtl = 0;     // ms a player who drops keeps its place for a rejoin
};

struct RoomInfo {
    std::string Name;
    bool IsOpen = true;
    bool IsVisible = true;
    int MaxPlayers = 0;
    int PlayerTtl = 0;
    int EmptyRoomTtl = 0;
    Properties CustomProperties = Properties::object();
    std::map<int, Player> Players;
    int MasterClientId = 0;
    int PlayerCount() const {
        int n = 0;
        for (const auto& [_, p] : Players) n += p.IsInactive ? 0 : 1;
        return n;
    }
};

enum class RpcTarget { All, Others, MasterClient };

enum class ClientState { Disconnected, Connecting, ConnectedToMaster, Joining, Joined, Leaving };

enum class DisconnectCause {
    None,
    ExceptionOnConnect,
    ClientTimeout,
    DisconnectByClientLogic,
    DisconnectByServerLogic,
    InvalidAuthentication,
    DisconnectByOperationLimit,
    DisconnectByServer,
    MaxCcuReached,  // the relay took no more connections (full, or too many from this address)
};
// The cause's name as the game shows it ("ClientTimeout", ...).
const char* CauseName(DisconnectCause cause);

struct PeerSettings {
    int QuickResendAttempts = 3;
    int SentCountAllowance = 7;
    int DisconnectTimeout = 10000;  // ms without an acknowledgement before the connection counts as lost
    // ms between the client's pings to the relay. Each one samples the round trip and the server clock,
    // and, being reliable, keeps the connection checked while nothing else is sent; it is most of
    // what an idle connection costs, so it is not sent more often than the clock needs.
    int KeepAliveInterval = 2000;
};

struct RpcInfo {
    int Sender = 0;                   // actor number stamped by the relay
    std::int64_t SentServerTime = 0;  // ms, server clock
};

struct InstantiateInfo {
    std::string TemplateName;
    Vector3 Position;
    Quaternion Rotation;
    Value Data = Value::array();
    int Creator = 0;
};

// Service notifications. Every method has an empty default; override what you need.
class MultiplayerCallbacks {
  public:
    virtual ~MultiplayerCallbacks() = default;
    virtual void OnConnected() {}
    virtual void OnConnectedToMaster() {}
    virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnCreatedRoom() {}
    virtual void OnJoinedRoom() {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const Player& /*newPlayer*/) {}
    virtual void OnPlayerLeftRoom(const Player& /*otherPlayer*/) {}
    virtual void OnMasterClientSwitched(const Player& /*newMaster*/) {}
    virtual void OnRoomPropertiesUpdate(const Properties& /*changed*/) {}
    virtual void OnPlayerPropertiesUpdate(const Player& /*target*/, const Properties& /*changed*/) {}
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}
    virtual void OnEvent(int /*code*/, const Value& /*data*/, int /*sender*/) {}
    virtual void OnOwnershipTransferred(NetworkView& /*view*/, int /*previousOwner*/) {}
};

}  // namespace carrom::mp
