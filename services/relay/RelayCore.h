#pragma once
// The relay's rules, independent of the transport: rooms, matchmaking, routing, ownership, limits.
// RelayServer feeds it ENet events; tests and the fuzz target can feed it bytes directly.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "protocol/Payload.h"
#include "protocol/Wire.h"
#include "services/relay/LobbyIndex.h"
#include "services/relay/RelayMetrics.h"
#include "services/relay/RelaySettings.h"
#include "services/relay/Room.h"
#include "services/relay/RoomDirectory.h"

namespace carrom::relay {

using protocol::kChannelCount;
using protocol::kEventChannel;
using protocol::kReliableChannel;
using protocol::kStateChannel;

class Transport {
  public:
    virtual ~Transport() = default;
    virtual void Send(PeerId peer, std::span<const std::uint8_t> bytes, std::uint8_t channel,
                      bool reliable) = 0;
    virtual void Kick(PeerId peer, KickReason reason) = 0;
};

class RelayCore {
  public:
    using Clock = std::function<std::int64_t()>;  // milliseconds
    using Log = std::function<void(const std::string&)>;

    RelayCore(RelaySettings settings, Transport& transport, Log log, Clock clock = {});
    ~RelayCore();

    // address: the peer's IPv4 address as text; empty when unknown (never capped).
    void OnConnect(PeerId peer, const std::string& address = {});
    void OnDisconnect(PeerId peer, bool timedOut);
    void OnReceive(PeerId peer, std::span<const std::uint8_t> bytes, bool reliable);
    // Starts a pass of the server's loop: renews the matchmaking budget and serves what waited for it.
    void BeginLoop();
    // True while matchmaking requests wait for the next pass (the loop should not sleep).
    bool HasDeferred() const { return !deferred_.empty(); }
    // Expires inactive players, empty rooms and connections that never said hello; call a few times a
    // second.
    void Tick();

    // Joins the cluster: rooms are published to the directory, and searches and joins by name find
    // rooms of every node. The directory outlives the core.
    void UseDirectory(RoomDirectory* directory);

    std::int64_t Now() const { return clock_(); }
    const RelayMetrics& Metrics() const { return metrics_; }
    std::size_t RoomCount() const;

  private:
    struct Peer;
    struct Partition;

    void Refuse(Peer& p, protocol::Op op, const std::string& why);
    // Counts a refused or abusive message against the peer and throws it out at the limit.
    void Strike(Peer& p, const char* what);
    // Abuse and refusal lines share one budget, so no flood of peers can fill the log.
    void LogLimited(const std::string& line);
    void SendTo(PeerId peer, const protocol::Header& h, const protocol::Value& payload,
                std::uint8_t channel = kReliableChannel, bool reliable = true);
    void SendRaw(PeerId peer, std::span<const std::uint8_t> bytes, std::uint8_t channel, bool reliable);
    void Broadcast(Room& room, const protocol::Header& h, const protocol::Value& payload,
                   int exceptActor = 0);

    void Dispatch(Peer& p, std::span<const std::uint8_t> bytes, bool reliable);
    // Signs the room's match ticket once two players with numbers are in it (again when fresh: a new
    // match in the same room) and puts it in the room's properties for both.
    void IssueTicket(Room& room, bool fresh);
    bool TakeMatchmakingToken(Peer& p);
    void Defer(Peer& p, std::span<const std::uint8_t> bytes, bool reliable);
    void HandleHello(Peer& p, const protocol::Frame& f);
    void HandleCreate(Peer& p, const protocol::Frame& f);
    void HandleJoin(Peer& p, const protocol::Frame& f);
    void HandleJoinRandom(Peer& p, const protocol::Frame& f);
    void HandleLeave(Peer& p, const protocol::Frame& f);
    void HandleSetProperties(Peer& p, Room& room, const protocol::Frame& f);
    void HandleRouted(Peer& p, Room& room, const protocol::Frame& f, std::span<const std::uint8_t> bytes,
                      bool reliable);
    void HandleInstantiate(Peer& p, Room& room, const protocol::Frame& f,
                           std::span<const std::uint8_t> bytes);
    void HandleDestroy(Peer& p, Room& room, const protocol::Frame& f, std::span<const std::uint8_t> bytes);
    void HandleTransfer(Peer& p, Room& room, const protocol::Frame& f);
    void HandleTransferMany(Peer& p, Room& room, const protocol::Frame& f, const protocol::Value& ids);
    void HandleState(Peer& p, Room& room, const protocol::Frame& f, std::span<const std::uint8_t> bytes,
                     bool reliable);
    void HandleLoadLevel(Peer& p, Room& room, const protocol::Frame& f, std::span<const std::uint8_t> bytes);

    // Reads a control payload (a map); refuses and returns nullopt when it is not one.
    std::optional<protocol::Value> ControlPayload(Peer& p, const protocol::Frame& f);
    bool ValidName(const std::string& s) const;
    bool ReadRoomOptions(Peer& p, protocol::Op op, const protocol::Value& opt, Room& room);
    bool ValidProps(Peer& p, protocol::Op op, const protocol::Value& props);
    bool AddressCapped(const std::string& address) const;

    Room* RoomOf(const Peer& p);
    // publish false keeps a new room off the directory (the caller publishes it its own way).
    Room* CreateRoomFor(Peer& p, const std::string& name, const protocol::Value& payload, protocol::Op op,
                        bool publish = true);
    Room* LocalRoom(const std::string& partition, const std::string& name);
    // The cluster's side of matchmaking.
    DirectoryRoom EntryOf(const Room& room) const;
    void Publish(Room& room);
    void PublishAll();
    // Enters a place the directory claimed: here when the room is this node's, else sends the
    // client to its owner. False when the claim named a room this node no longer has.
    bool TakePlacement(Peer& p, const Placement& m, const protocol::Value& payload);
    void CreateUnlessMatched(Peer& p, const protocol::Frame& f, const protocol::Value& payload);
    void Enter(Peer& p, Room& room, const protocol::Value& payload, bool rejoin);
    void Depart(Peer& p, bool becomeInactive);
    void UpdateMaster(Room& room);
    void RefreshJoinable(Room& room);
    void ReassignObjectsOf(Room& room, int actor, bool keepForReturn);
    void DeleteRoom(Room& room);
    protocol::Value PlayerInfo(const Actor& a) const;

    RelaySettings settings_;
    Transport& transport_;
    Log log_;
    Clock clock_;
    RelayMetrics metrics_;
    std::unordered_map<PeerId, std::unique_ptr<Peer>> peers_;
    std::map<std::string, std::unique_ptr<Partition>> partitions_;
    LobbyIndex lobby_;
    RoomDirectory* directory_ = nullptr;
    std::uint64_t roomOrder_ = 0;
    // Connections in the order they came, until they say hello (or go).
    std::deque<std::pair<std::int64_t, PeerId>> awaitingHello_;
    std::unordered_map<std::string, int> peersByAddress_;
    std::unordered_map<std::string, int> roomsByUser_;
    std::unordered_map<std::string, int> roomsByAddress_;
    // Peers whose messages wait for the next pass of the loop, first come first served.
    std::deque<PeerId> deferred_;
    int loopBudget_ = 0;
    double logTokens_ = 0;
    std::int64_t logRefill_ = 0;
    std::uint64_t logSuppressed_ = 0;
};

}  // namespace carrom::relay
