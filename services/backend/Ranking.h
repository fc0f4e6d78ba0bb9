#pragma once
// Where a player's place in the leaderboard order comes from: this process's memory (one node), or
// a Redis sorted set that every node shares (--rank redis://...).
#include <cstdint>
#include <optional>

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

// The in-process order-statistic tree, built from the store at start.
class MemoryRanking : public Ranking {
  public:
    explicit MemoryRanking(Store& store) { index_.Load(store); }
    void Update(const std::optional<Standing>& before, const Standing& after) override {
        index_.Update(before, after);
    }
    std::optional<int64_t> RankOf(const Standing& s) override { return index_.RankOf(s); }

  private:
    RankIndex index_;
};

}  // namespace carrom::backend
