#pragma once
// The cluster's room directory in Redis. Every change that must not race (a claim, a name, a
// publish that may match instead) is one Lua script, so two nodes never promise the last place of a
// room twice. A node's registration expires unless renewed; any node sweeps the rooms of a node whose
// registration is gone.
#include <functional>
#include <memory>
#include <string>

#include "services/redis/RedisConnection.h"
#include "services/relay/RoomDirectory.h"

namespace carrom::relay {

struct ClusterSettings {
    redis::Address redis;
    std::string publicAddress;  // HOST:PORT clients of other nodes are sent to
    std::string webSocketAddress;  // HOST:PORT browsers of other nodes are sent to (empty: no such door)
    std::string prefix = "carrom:relay:";
    std::int64_t heartbeatMs = 1000;
    std::int64_t registrationTtlMs = 3000;  // a node silent this long is taken for dead
    std::int64_t holdMs = 10000;            // a place claimed for a player on its way to the owner
    int timeoutMs = 250;                    // any one Redis call; the relay's loop waits for it
};

class RedisDirectory : public RoomDirectory {
  public:
    using Log = std::function<void(const std::string&)>;
    // Throws redis::ConnectionError when Redis cannot be reached (a node must not start unlisted).
    RedisDirectory(ClusterSettings settings, Log log);
    ~RedisDirectory() override;

    const std::string& NodeId() const override { return node_; }
    bool Up() const override { return conn_ != nullptr; }
    bool Heartbeat(std::int64_t nowMs) override;
    void Deregister() override;

    DirectoryStatus ClaimName(const std::string& partition, const std::string& name) override;
    DirectoryStatus Publish(const DirectoryRoom& room) override;
    Placement PublishUnlessMatched(const DirectoryRoom& room, const std::string& matchKey) override;
    void Remove(const std::string& partition, const std::string& name) override;
    Placement FindRandom(const std::string& partition, const std::string& lobbyKey,
                         bool waitingOnly) override;
    Placement Join(const std::string& partition, const std::string& name) override;
    Placement Locate(const std::string& partition, const std::string& name) override;
    DirectoryStatus Arrive(const std::string& partition, const std::string& name,
                           const std::string& ticket) override;

  private:
    // Runs a script; nullopt (and the connection dropped) when Redis is out of reach.
    std::optional<redis::Reply> Script(const std::string& body, std::vector<std::string> args);
    bool Register();
    std::string NewTicket();
    Placement ReadPlacement(const std::optional<redis::Reply>& r, const std::string& partition);
    std::vector<std::string> PublishArgs(const DirectoryRoom& room) const;

    ClusterSettings settings_;
    Log log_;
    std::string node_;
    std::unique_ptr<redis::Connection> conn_;
    std::int64_t nextBeat_ = 0;
    std::uint64_t tickets_ = 0;
};

}  // namespace carrom::relay
