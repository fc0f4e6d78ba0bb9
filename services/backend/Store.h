#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace carrom::backend {

// A player's place in the leaderboard order: more wins first, then more coins, then the earlier player.
struct Standing {
    int64_t id = 0;
    int64_t wonCount = 0;
    int64_t coins = 0;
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
    virtual std::vector<PlayerRecord> TopPlayers(int limit) = 0;
    // Calls visit for every player; used once at start to build the rank order.
    virtual void ForEachStanding(const std::function<void(const Standing&)>& visit) = 0;

    virtual void Block(const std::string& blocker, const std::string& blocked) = 0;
    virtual std::vector<std::string> BlockedBy(const std::string& blocker) = 0;
    virtual void Report(const std::string& reportingUser, const std::string& reportedUser,
                        const std::string& reason) = 0;
    virtual int64_t ReportCount() = 0;

    virtual std::optional<std::string> Setting(const std::string& key) = 0;
    virtual void SetSetting(const std::string& key, const std::string& value) = 0;
    virtual std::vector<WinnerEntry> Winners() = 0;
    virtual void ReplaceWinners(const std::vector<WinnerEntry>& winners) = 0;

    // Fast bulk insert of players with given standings, for benchmarks and tests of scale.
    virtual void SeedPlayers(int64_t count, int64_t seed) = 0;
};

// Opens "sqlite:PATH" or "postgresql://..." and applies the schema migrations. Throws
// std::runtime_error with a one-line reason on failure.
std::unique_ptr<Store> OpenStore(const std::string& dbSpec);

std::string UtcNowText();

}  // namespace carrom::backend
