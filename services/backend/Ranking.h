#pragma once
// Where a player's place in the leaderboard order comes from: this process's memory (one node), or
// a Redis sorted set that every node shares (--rank redis://...).
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "services/backend/RankIndex.h"
#include "services/backend/Store.h"

namespace carrom::backend {

class Ranking {
  public:
    virtual ~Ranking() = default;
    // Called with every committed change of a standing, before the upload is answered.
    virtual void Update(const std::optional<Standing>& before, const Standing& after) = 0;
    // 1 for the leader; nullopt while the order cannot be read (the answer is then 503).
    virtual std::optional<int64_t> RankOf(const Standing& s) = 0;
};

// A setting the admin command changes whenever it writes standings behind the servers' backs
// (seeding players): a server keeping the order in memory builds it again when it sees a new value.
inline constexpr const char* kStandingsEditedSetting = "standings_edited";

// The in-process order-statistic tree, built from the store at start and again after an admin
// command changed standings in the database (this process's own uploads keep it in step).
class MemoryRanking : public Ranking {
  public:
    explicit MemoryRanking(Store& store) : store_(store) { Reload(); }
    void Update(const std::optional<Standing>& before, const Standing& after) override {
        index_.Update(before, after);
    }
    std::optional<int64_t> RankOf(const Standing& s) override {
        {
            std::lock_guard lock(reloadMutex_);
            if (store_.Setting(kStandingsEditedSetting) != edited_) Reload();
        }
        return index_.RankOf(s);
    }

  private:
    void Reload() {
        edited_ = store_.Setting(kStandingsEditedSetting);
        index_.Load(store_);
    }
    Store& store_;
    std::mutex reloadMutex_;
    std::optional<std::string> edited_;
    RankIndex index_;
};

}  // namespace carrom::backend
