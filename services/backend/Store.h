#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace carrom::backend {

// A player's place in the leaderboard order: more wins first, then more coins, then the earlier player.
struct Standing {
    int64_t id = 0;
    int64_t wonCount = 0;
    int64_t coins = 0;
    // Grows with every change of the player's row (PostgreSQL), so a shared rank kept elsewhere can
    // tell a late copy of a standing from a newer one. Unused (0) where only one process writes.
    int64_t version = 0;
};

struct MatchRecord {
    std::string matchId;
    std::string phoneNumber;
    std::string playerName;
    int64_t coins = 0;
    std::string result;
    std::string opponent;
    int64_t avatarIndex = 0;
    int64_t xp = 0;
    // A result that is not verified (no valid match ticket) is kept and counts for no one.
    bool verified = true;
    std::string ticketId;  // the ticket's signature: one ticket verifies one record per number
    // Balance checks: the stored coins may rise by freeRaise (a ticketed match's pay), and beyond that
    // only within dailyGains a UTC day; a rise past both is kept as a suspect push and the old
    // balance stays. A new player starts from newPlayerCoins.
    bool checkBalance = false;
    int64_t freeRaise = 0;
    int64_t dailyGains = 0;
    int64_t newPlayerCoins = 0;
};

struct PlayerRecord {
    Standing standing;
    std::string phoneNumber;
    std::string playerName;
    int64_t avatarIndex = 0;
    int64_t xp = 0;
    std::string updatedAt;
};

struct SaveOutcome {
    std::optional<Standing> before;  // absent for a new player
    Standing after;
    bool resultRecorded = false;  // false for a repeated upload or a profile push
    bool verified = false;        // the recorded result carried a valid ticket used for the first time
    bool suspect = false;         // the coins sent were refused and the old balance kept
    // The match's other player, when this record took back a win counted for them (both claimed it).
    std::optional<std::pair<Standing, Standing>> otherChanged;
};

// A match id has two players: the first two numbers that send a record of it. A third number's record
// is kept, marked disputed, and counts for no one; when both players claim the win, neither win
// counts and both records are marked. Room names come back after a while, so records of one id more
// than a window apart belong to different matches.
struct SeatedRecord {
    std::string phone;
    std::string result;
    bool counted = false;
};
struct Seating {
    int seat = 0;  // 1 or 2 for the match's players, 0 for anyone else
    bool counted = false;
    bool disputed = false;
    bool disputeFirst = false;  // mark the first player's record disputed as well
    bool uncountFirst = false;  // and take back the win it counted
};
// seated: the current match's records with a seat, in seat order.
Seating SeatRecord(const std::vector<SeatedRecord>& seated, const std::string& result);

// What a record's coins do to the stored balance (MatchRecord's balance checks). gainDay/gainUsed:
// the UTC day the player's gains outside matches were last counted, and how much they came to.
struct BalanceDecision {
    int64_t coins = 0;  // the balance to store
    bool suspect = false;
    std::string gainDay;
    int64_t gainUsed = 0;
};
BalanceDecision DecideBalance(const MatchRecord& record, std::optional<int64_t> storedCoins,
                              const std::string& gainDay, int64_t gainUsed, int64_t freeRaise,
                              const std::string& today);
// Refused balances kept per number and UTC day, for the operator to look at.
inline constexpr int64_t kSuspectPushesKeptPerDay = 20;
// Today's UTC date, as gainDay holds it.
std::string UtcDayText();

// One stored record of a match, as the dispute rules left it.
struct MatchResultRecord {
    std::string matchId;
    std::string phoneNumber;
    std::string result;
    int64_t seat = 0;
    bool counted = false;
    bool disputed = false;
    std::string createdAt;
    bool verified = true;
};

struct SuspectPush {
    std::string matchId;
    int64_t coinsSent = 0;
    int64_t coinsKept = 0;
    std::string createdAt;
};

struct WinnerEntry {
    std::string name;
    std::string image;
    int64_t woncount = 0;
    std::string giftimage;
    std::string month;
};

// Everything the backend keeps. Implementations must be safe to call from many threads at once and
// must pass every outside value as a bound parameter.
class Store {
  public:
    virtual ~Store() = default;

    // The profile push marker: such an upload updates the profile and records no result.
    static constexpr const char* kProfilePushMatchId = "Frist User";

    // Called once a save is committed, in commit order, before the next save commits.
    using Committed = std::function<void(const SaveOutcome&)>;
    virtual SaveOutcome SaveMatch(const MatchRecord& record, const Committed& committed = {}) = 0;
    virtual std::optional<PlayerRecord> FindPlayer(const std::string& phoneNumber) = 0;
    // Every record sent for a match id, oldest first (for the admin command and tests).
    virtual std::vector<MatchResultRecord> MatchRecords(const std::string& matchId) = 0;
    // A number's latest records and refused balances, newest first (for the admin command).
    virtual std::vector<MatchResultRecord> RecordsOf(const std::string& phoneNumber, int64_t limit) = 0;
    virtual std::vector<SuspectPush> SuspectPushesOf(const std::string& phoneNumber, int64_t limit) = 0;
    virtual std::vector<PlayerRecord> TopPlayers(int limit) = 0;
    // Calls visit for every player; used once at start to build the rank order.
    virtual void ForEachStanding(const std::function<void(const Standing&)>& visit) = 0;

    // False, storing nothing, when blocker already blocks maxBlocks others (a repeat is always true).
    virtual bool Block(const std::string& blocker, const std::string& blocked,
                       int64_t maxBlocks = INT64_MAX) = 0;
    // The oldest blocks first, at most limit of them.
    virtual std::vector<std::string> BlockedBy(const std::string& blocker, int64_t limit = INT64_MAX) = 0;
    // False, storing nothing, when reportingUser has sent maxSince reports since the moment since
    // (UtcNowText form). An empty reportingUser is never counted.
    virtual bool Report(const std::string& reportingUser, const std::string& reportedUser,
                        const std::string& reason, int64_t maxSince = INT64_MAX,
                        const std::string& since = {}) = 0;
    virtual int64_t ReportCount() = 0;

    // Device keys, as the SHA-256 of the key in hex; one per number.
    virtual std::optional<std::string> DeviceKeyHash(const std::string& phoneNumber) = 0;
    // Keeps hash for a number that has none yet. Returns the hash the number has afterwards; claimed
    // tells whether it was this call that stored it.
    virtual std::string ClaimDeviceKey(const std::string& phoneNumber, const std::string& hash,
                                       bool& claimed) = 0;
    // Forgets a number's key, so the next keyed write claims it again; false when it had none.
    virtual bool ResetDeviceKey(const std::string& phoneNumber) = 0;

    virtual std::optional<std::string> Setting(const std::string& key) = 0;
    virtual void SetSetting(const std::string& key, const std::string& value) = 0;
    virtual std::vector<WinnerEntry> Winners() = 0;
    virtual void ReplaceWinners(const std::vector<WinnerEntry>& winners) = 0;

    // Fast bulk insert of players with given standings, for benchmarks and tests of scale.
    virtual void SeedPlayers(int64_t count, int64_t seed) = 0;
};

struct StoreOptions {
    // SQLite: past this size the write-ahead log is checkpointed back into the database and cut short.
    int64_t walLimitBytes = 64 * 1024 * 1024;
    // Both devices upload at the end of a match, seconds apart; a room name may serve a new pair soon
    // after, so the window is short.
    int64_t matchWindowSeconds = 600;
};

// Opens "sqlite:PATH" or "postgresql://..." and applies the schema migrations. Throws
// std::runtime_error with a one-line reason on failure.
std::unique_ptr<Store> OpenStore(const std::string& dbSpec, const StoreOptions& options = {});

std::string UtcNowText();
// The same form for a moment secondsAgo before now; texts of this form sort in time order.
std::string UtcTextSecondsAgo(int64_t secondsAgo);

}  // namespace carrom::backend
