#pragma once
// The leaderboard order in one Redis sorted set shared by every backend node. PostgreSQL stays the
// truth: the set is rebuilt from it at start, after Redis was lost or restarted, and on request
// (admin rebuild-rank). Each standing carries its row version, so copies that reach Redis late or
// twice, from any node, never undo a newer one.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/backend/ConnectionPool.h"
#include "services/backend/Ranking.h"
#include "services/redis/RedisConnection.h"

namespace carrom::backend {

class RedisRanking : public Ranking {
  public:
    // Connects and rebuilds the set from the store; throws std::runtime_error with a one-line reason
    // when Redis cannot be reached. watch: keep checking Redis and rebuild after a loss (the server).
    RedisRanking(Store& store, const redis::Address& address, bool watch);
    ~RedisRanking() override;
    RedisRanking(const RedisRanking&) = delete;
    RedisRanking& operator=(const RedisRanking&) = delete;

    void Update(const std::optional<Standing>& before, const Standing& after) override;
    std::optional<int64_t> RankOf(const Standing& s) override;
    // Writes every stored standing into the set (newer copies already there stay). Throws on failure.
    void Rebuild();

    // Where the order lives in Redis: one set of keys for all the nodes of one deployment.
    static constexpr const char* kOrderKey = "carrom:rank:order";
    static constexpr const char* kVersionKey = "carrom:rank:version";
    static constexpr const char* kReadyKey = "carrom:rank:ready";

  private:
    std::unique_ptr<redis::Connection> Open();
    template <typename Fn>
    auto Call(Fn&& fn);
    void Apply(const std::vector<Standing>& standings);
    std::string ServerRunId();
    void MarkStale(const std::string& why);
    void Watch();

    Store& store_;
    redis::Address address_;
    ConnectionPool<redis::Connection> pool_;
    // Set when a change may have missed Redis or Redis lost the set; cleared by a full rebuild.
    std::atomic<bool> stale_{false};
    std::atomic<uint64_t> misses_{0};
    // Set when the set lacks a player: a full rebuild without refusing ranks meanwhile.
    std::atomic<bool> rebuildWanted_{false};
    // Set when a write found Redis out of reach; cleared by the watcher once Redis answers.
    std::atomic<bool> unreachable_{false};
    std::mutex watchMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread watcher_;
};

}  // namespace carrom::backend
