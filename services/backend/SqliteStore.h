/*
 * Declares the Store that keeps its data in a SQLite file. Reads and writes use separate
 * connections, and uploads are queued so that several records can share one commit. The writer,
 * the queue and the checkpoint thread each have a mutex of their own, so waiting for one need not
 * hold up the others.
 */
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/backend/ConnectionPool.h"
#include "services/backend/SqliteConnection.h"
#include "services/backend/Store.h"

namespace carrom::backend {

// SQLite in WAL mode: one writer connection behind a lock, a pool of reader connections.
class SqliteStore : public Store {
  public:
    SqliteStore(const std::string& path, const StoreOptions& options);

    // The overrides carry no default arguments, and defaults follow the static type of the call:
    // through a Store reference committed may be left out, through a SqliteStore it must be
    // passed. The limits of Block, BlockedBy and Report work the same way.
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
    std::string ClaimDeviceKey(const std::string& phoneNumber, const std::string& hash, bool& claimed) override;
    bool ResetDeviceKey(const std::string& phoneNumber) override;
    int64_t ReportCount() override;
    std::optional<std::string> Setting(const std::string& key) override;
    void SetSetting(const std::string& key, const std::string& value) override;
    std::vector<WinnerEntry> Winners() override;
    void ReplaceWinners(const std::vector<WinnerEntry>& winners) override;
    void SeedPlayers(int64_t count, int64_t seed) override;

    ~SqliteStore() override;

  private:
    struct PendingSave;
    void Migrate();
    SaveOutcome SaveOne(const MatchRecord& record);
    void CommitBatch(const std::vector<PendingSave*>& batch);
    void CheckpointLoop(std::stop_token stop);

    std::string path_;
    StoreOptions options_;
    std::mutex writeMutex_;
    std::unique_ptr<SqliteConnection> writer_;
    ConnectionPool<SqliteConnection> readers_;

    // Group commit: uploads that arrive while one batch commits go together in the next one.
    std::mutex queueMutex_;
    std::condition_variable queueCv_;
    // Plain pointers that own nothing: a PendingSave has to stay alive until the batch holding it
    // is finished.
    std::vector<PendingSave*> queue_;
    bool committing_ = false;

    // Checkpoints run here, off the write path, so no upload waits for the database file's sync.
    std::mutex checkpointMutex_;
    // The _any variant has the waits that take a stop_token, so a sleeping loop can wake when its
    // thread is asked to stop.
    std::condition_variable_any checkpointCv_;
    // Declared last and so destroyed first: its destructor requests a stop and joins while the
    // mutexes and connections above still exist.
    std::jthread checkpointer_;
};

}  // namespace carrom::backend
