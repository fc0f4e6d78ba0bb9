#pragma once
// Client of carrom-relay. Poll-driven and single-threaded: the game calls Service() once per frame
// on its main thread, and every callback, remote call and state read happens inside that call.
// Nothing here knows the engine; the game binds views to its objects through the callbacks.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/multiplayer/ClientTransport.h"
#include "platform/multiplayer/NetworkTypes.h"
#include "platform/multiplayer/NetworkView.h"
#include "protocol/CustomTypes.h"
#include "protocol/Wire.h"

namespace carrom::mp {

class MultiplayerClient {
  public:
    using Clock = std::function<std::int64_t()>;  // milliseconds, monotonic
    using Log = std::function<void(const std::string&)>;

    // transport: how to reach the relay (the build's own when none is given).
    explicit MultiplayerClient(Clock clock = {}, std::unique_ptr<ClientTransport> transport = {});
    ~MultiplayerClient();
    MultiplayerClient(const MultiplayerClient&) = delete;
    MultiplayerClient& operator=(const MultiplayerClient&) = delete;

    // --- settings
    void SetSendRate(int perSecond);
    void SetSerializationRate(int perSecond);
    int SendRate() const { return sendRate_; }
    int SerializationRate() const { return serializationRate_; }
    PeerSettings& Peer() { return peer_; }
    bool AutomaticallySyncScene = false;
    // Identifies this player across reconnects for a rejoin; random unless the game sets one.
    std::string UserId;
    protocol::CustomTypes& Types() { return types_; }
    void SetLog(Log log) { log_ = std::move(log); }

    // --- connection
    bool Connect(const std::string& host, std::uint16_t port, const std::string& appId,
                 const std::string& gameVersion);
    void Disconnect();
    // Drops the connection without telling the relay, as a crashed process would (tests).
    void AbandonConnection();
    void Service();
    ClientState State() const { return state_; }
    bool IsConnected() const {
        return state_ != ClientState::Disconnected && state_ != ClientState::Connecting;
    }
    bool IsConnectedAndReady() const { return state_ == ClientState::ConnectedToMaster; }
    bool InRoom() const { return state_ == ClientState::Joined; }
    const std::string& GameVersion() const { return gameVersion_; }

    // --- matchmaking (false when the request cannot be queued: not connected, or busy)
    bool JoinRandomRoom(const Properties& expectedCustomRoomProperties, int expectedMaxPlayers = 0);
    bool CreateRoom(const std::string& roomName, const RoomOptions& options);
    bool JoinRoom(const std::string& roomName);
    bool JoinOrCreateRoom(const std::string& roomName, const RoomOptions& options);
    bool RejoinRoom(const std::string& roomName);
    // Reconnects with the last settings and rejoins the last room.
    bool ReconnectAndRejoin();
    bool LeaveRoom(bool becomeInactive = false);

    // --- room state
    const RoomInfo* CurrentRoom() const { return InRoom() ? &room_ : nullptr; }
    const std::string& LastRoomName() const { return lastRoom_; }
    const Player& LocalPlayer() const { return local_; }
    bool IsMasterClient() const { return InRoom() && room_.MasterClientId == local_.ActorNumber; }
    const Player* MasterClient() const;
    const Player* GetPlayer(int actorNumber) const;
    std::vector<const Player*> PlayerList() const;        // active players, by actor number
    std::vector<const Player*> PlayerListOthers() const;  // without the local one
    void SetNickName(const std::string& nick);
    bool SetRoomProperties(const Properties& props);
    // Only the local player's own properties can be set (the relay refuses anyone else's).
    bool SetPlayerProperties(const Properties& props);
    bool SetRoomOpen(bool open);
    bool SetRoomVisible(bool visible);

    // --- remote calls and events
    void Rpc(int viewId, const std::string& method, RpcTarget target, Args args);
    void Rpc(int viewId, const std::string& method, int actorNumber, Args args);
    bool RaiseEvent(int code, const Value& data, bool reliable = false);
    // Sends everything queued at once rather than at the next send tick, for the rare message whose
    // wait the players would feel (a shot's launch). Order is kept: what was queued before goes first.
    void SendQueuedNow() { Flush(); }

    // --- networked objects
    // Creates the object here (through the instantiate handler) and on every other device.
    NetworkView* Instantiate(const std::string& templateName, const Vector3& position,
                             const Quaternion& rotation, const Value& data = Value::array());
    void Destroy(int viewId);
    NetworkView* View(int viewId);
    std::vector<NetworkView*> Views();
    // A view every device knows without instantiating it: a scene object's, such as a match
    // controller's. Its id lies below 1000, outside every actor's range. It takes remote calls
    // only, survives joins, leaves and level loads, and goes when the game removes it.
    NetworkView* AddSceneView(int viewId);
    void RemoveSceneView(int viewId);
    void TransferOwnership(int viewId, int actorNumber);
    // Hands many views to one player in one message (those it already owns are left out).
    void TransferOwnership(const std::vector<int>& viewIds, int actorNumber);

    // Called for every object created over the network, local ones included, before it is used.
    std::function<void(NetworkView&, const InstantiateInfo&)> OnInstantiate;
    std::function<void(NetworkView&)> OnDestroy;
    // Asked to load a level (the master client's load, or the room's level on joining).
    std::function<void(const std::string& level)> OnLevelLoad;

    // --- scene synchronisation
    // On the master client in a room, every device that syncs scenes loads the level too.
    void LoadLevel(const std::string& level);
    void SetCurrentLevel(const std::string& level) { level_ = level; }
    const std::string& CurrentLevel() const { return level_; }

    // --- time
    std::int64_t ServerTimestamp() const { return clock_() + serverOffset_; }
    double ServerTime() const { return static_cast<double>(ServerTimestamp()) / 1000.0; }
    std::int64_t RoundTripTime() const { return bestRtt_; }

    // --- traffic: bytes on the wire both ways since this client was made, UDP and IP headers included
    struct Traffic {
        std::uint64_t sentBytes = 0;
        std::uint64_t receivedBytes = 0;
    };
    Traffic TrafficTotals() const;

    // --- callbacks
    void AddCallbackTarget(MultiplayerCallbacks* target);
    void RemoveCallbackTarget(MultiplayerCallbacks* target);

  private:
    friend class NetworkView;
    struct Outgoing {
        std::vector<std::uint8_t> bytes;
        std::uint8_t channel;
        bool reliable;
    };

    void Queue(const protocol::Header& h, const Value& payload, std::uint8_t channel = 0,
               bool reliable = true);
    void QueueRaw(std::vector<std::uint8_t> bytes, std::uint8_t channel, bool reliable);
    void Flush();
    void HandlePacket(std::span<const std::uint8_t> bytes);
    void HandleJoined(const Value& v);
    void HandleInstantiate(const protocol::Frame& f, const Value& v);
    void HandleState(const protocol::Frame& f);
    void HandleRpc(const protocol::Frame& f, const Value& v);
    void Serialize();
    void SendPing();
    int KeepAliveInterval() const { return std::max(peer_.KeepAliveInterval, 100); }
    void LostConnection(DisconnectCause cause);
    bool OpenTransport(const std::string& host, std::uint16_t port);
    // The relay sent the request on to the node that has the room: connect there and repeat it, without
    // the game seeing anything but the answer.
    void Hop(const Value& redirect);
    void ClearViews(bool notify);
    void RemoveView(int viewId, bool notify);
    void SetOwner(NetworkView& view, int owner);
    void InvokeLocal(NetworkView& view, const std::string& method, const Args& args);
    Player ReadPlayer(const Value& v) const;
    Value JoinPayload() const;
    Value OptionsPayload(const RoomOptions& o) const;
    bool ReadyForMatchmaking(const char* what);
    // Queues a join-type request and waits for its answer.
    bool SendJoin(protocol::Op op, Value request, bool creating);
    int NextViewId();
    void Warn(const std::string& msg) const { log_(msg); }
    template <class F>
    void Notify(F&& f);

    Clock clock_;
    Log log_;
    int sendRate_ = 30;
    int serializationRate_ = 20;
    PeerSettings peer_;
    protocol::CustomTypes types_;

    std::unique_ptr<ClientTransport> transport_;
    bool linked_ = false;  // a connection to the relay is up or being made
    ClientState state_ = ClientState::Disconnected;
    bool intentionalDisconnect_ = false;
    bool transportUp_ = false;  // the transport connected (the hello may still be unanswered)
    std::string hostName_;
    std::uint16_t port_ = 0;
    std::string appId_;
    std::string gameVersion_;
    std::deque<Outgoing> pending_;
    std::int64_t nextSend_ = 0;
    std::int64_t nextSerialize_ = 0;
    std::int64_t nextPing_ = 0;
    int quickPings_ = 0;

    std::int64_t serverOffset_ = 0;
    std::int64_t bestRtt_ = -1;
    std::deque<std::pair<std::int64_t, std::int64_t>> pingSamples_;  // rtt, offset

    Player local_;
    RoomInfo room_;
    std::string lastRoom_;
    bool creating_ = false;
    protocol::Op joinOp_ = protocol::Op::JoinRoom;  // the matchmaking request waiting for its answer
    Value joinRequest_;
    bool hopping_ = false;  // connecting to the node a request was sent on to
    bool hopped_ = false;   // the waiting request was sent on (its answer is for the original request)
    std::vector<std::uint8_t> hopRequest_;
    bool rejoinAfterConnect_ = false;
    std::string level_;
    std::map<int, std::unique_ptr<NetworkView>> views_;
    std::map<int, std::unique_ptr<NetworkView>> sceneViews_;
    int viewCounter_ = 0;
    std::vector<MultiplayerCallbacks*> targets_;
};

}  // namespace carrom::mp
