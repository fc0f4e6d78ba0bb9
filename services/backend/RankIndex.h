#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>

#include "services/backend/Store.h"

namespace carrom::backend {

// Every player's standing in an order-statistic tree, so a rank costs O(log n) instead of a count
// over the table. Rank 1 is the most wins, ties broken by more coins, then by the earlier player.
class RankIndex {
  public:
    RankIndex();
    ~RankIndex();
    RankIndex(const RankIndex&) = delete;
    RankIndex& operator=(const RankIndex&) = delete;

    void Load(Store& store);
    void Update(const std::optional<Standing>& before, const Standing& after);
    int64_t RankOf(const Standing& s) const;
    int64_t Size() const;

  private:
    struct Tree;
    mutable std::shared_mutex mutex_;
    std::unique_ptr<Tree> tree_;
};

}  // namespace carrom::backend
