#pragma once
// The room directory of the nodes of one process (carrom-relay --threads N without Redis): the same
// rules as the Redis directory, kept in memory under one lock. Nodes of one process live and die
// together, so nothing here expires but held places.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "services/relay/RoomDirectory.h"

namespace carrom::relay {

class LocalDirectory : public RoomDirectory {
  public:
    // What the nodes of one process share; make one and hand it to every node's directory.
    struct Shared;
    static std::shared_ptr<Shared> MakeShared();

    LocalDirectory(std::shared_ptr<Shared> shared, std::string nodeId, std::string publicAddress,
                   std::string webSocketAddress = {}, std::int64_t holdMs = 10000);
    ~LocalDirectory() override;

    const std::string& NodeId() const override { return node_; }
    bool Up() const override { return true; }
    bool Heartbeat(std::int64_t) override { return false; }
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
    std::shared_ptr<Shared> shared_;
    std::string node_;
    std::int64_t holdMs_;
    std::uint64_t tickets_ = 0;
};

}  // namespace carrom::relay
