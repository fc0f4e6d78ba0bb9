/*
 * Implements the Store interface on a PostgreSQL database that several nodes may share.
 * Construction also migrates the schema, so it needs a reachable server and throws if migration
 * fails. Methods borrow connections from pool_, and SaveMatch alone also takes saveMutex_.
 */
#pragma once

#include <mutex>
#include <string>

#include "services/backend/ConnectionPool.h"
#include "services/backend/PostgresConnection.h"
#include "services/backend/Store.h"

namespace carrom::backend {

// PostgreSQL through libpq: a pool of connections, every value sent as a separate parameter.
class PostgresStore : public Store {
  public:
    PostgresStore(const std::string& uri, const StoreOptions& options);

    // committed may be empty; otherwise it runs once per successful save, after the commit and
    // before SaveMatch returns.
    SaveOutcome SaveMatch(const MatchRecord& record, const Committed& committed) override;
    std::optional<PlayerRecord> FindPlayer(const std::string& phoneNumber) override;
    std::vector<MatchResultRecord> MatchRecords(const std::string& matchId) override;
    std::vector<MatchResultRecord> RecordsOf(const std::string& phoneNumber, int64_t limit) override;
    std::vector<SuspectPush> SuspectPushesOf(const std::string& phoneNumber, int64_t limit) override;
    std::vector<PlayerRecord> TopPlayers(int limit) override;
    void ForEachStanding(const std::function<void(const Standing&)>& visit) override;
    bool Block(const std::string& blocker, const std::string& blocked, int64_t maxBlocks) override;
    std::vector<std::string> BlockedBy(const std::string& blocker, int64_t limit) override;
    bool Report(const std::string& reportingUser, const std::string& reportedUser, const std::string& reason,
                int64_t maxSince, const std::string& since) override;
    std::optional<std::string> DeviceKeyHash(const std::string& phoneNumber) override;
    // claimed is an output only: it is set on both the stored and the already taken path.
    std::string ClaimDeviceKey(const std::string& phoneNumber, const std::string& hash, bool& claimed) override;
    bool ResetDeviceKey(const std::string& phoneNumber) override;
    int64_t ReportCount() override;
    std::optional<std::string> Setting(const std::string& key) override;
    void SetSetting(const std::string& key, const std::string& value) override;
    std::vector<WinnerEntry> Winners() override;
    void ReplaceWinners(const std::vector<WinnerEntry>& winners) override;
    void SeedPlayers(int64_t count, int64_t seed) override;

  private:
    void Migrate();

    // Declared before pool_ because the pool's factory reads it through this: members are built in
    // this order and destroyed in reverse, so uri_ outlives the pool.
    std::string uri_;
    StoreOptions options_;
    std::mutex saveMutex_;  // this node's saves commit one at a time, so Committed sees them in order
    ConnectionPool<PostgresConnection> pool_;
};

}  // namespace carrom::backend
