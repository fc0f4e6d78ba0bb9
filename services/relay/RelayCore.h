#pragma once
// The relay's rules, independent of the transport: rooms, matchmaking, routing, ownership, limits.
// RelayServer feeds it ENet events; tests and the fuzz target can feed it bytes directly.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "protocol/Payload.h"
#include "protocol/Wire.h"
#include "services/relay/RelayMetrics.h"
#include "services/relay/RelaySettings.h"
#include "services/relay/Room.h"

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

    void OnConnect(PeerId peer);
    void OnDisconnect(PeerId peer, bool timedOut);
    void OnReceive(PeerId peer, std::span<const std::uint8_t> bytes, bool reliable);
    // Expires inactive players and empty rooms; call a few times a second.
    void Tick();

    std::int64_t Now() const { return clock_(); }
    const RelayMetrics& Metrics() const { return metrics_; }
    std::size_t RoomCount() const;

  private:
    struct Peer;
    struct Partition;

    void Refuse(Peer& p, protocol::Op op, const std::string& why);
    void SendTo(PeerId peer, const protocol::Header& h, const protocol::Value& payload,
                std::uint8_t channel = kReliableChannel, bool reliable = true);
    void SendRaw(PeerId peer, std::span<const std::uint8_t> bytes, std::uint8_t channel, bool reliable);
    void Broadcast(Room& room, const protocol::Header& h, const protocol::Value& payload,
                   int exceptActor = 0);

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
    void HandleState(Peer& p, Room& room, const protocol::Frame& f, std::span<const std::uint8_t> bytes,
                     bool reliable);
    void HandleLoadLevel(Peer& p, Room& room, const protocol::Frame& f, std::span<const std::uint8_t> bytes);

    // Reads a control payload (a map); refuses and returns nullopt when it is not one.
    std::optional<protocol::Value> ControlPayload(Peer& p, const protocol::Frame& f);
    bool ValidName(const std::string& s) const;
    bool ReadRoomOptions(Peer& p, protocol::Op op, const protocol::Value& opt, Room& room);
    bool ValidProps(Peer& p, protocol::Op op, const protocol::Value& props);

    Room* RoomOf(const Peer& p);
    Room* CreateRoomFor(Peer& p, const std::string& name, const protocol::Value& payload, protocol::Op op);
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
    std::uint64_t roomOrder_ = 0;
};

}  // namespace carrom::relay
