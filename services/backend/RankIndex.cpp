/*
 * Answers rank queries from a sorted tree in memory, filled by Load and then kept current by
 * Update. Readers share the mutex, while changes to the tree take it alone.
 */
#include "services/backend/RankIndex.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <mutex>
#include <tuple>

namespace carrom::backend {

namespace {
using Key = std::tuple<int64_t, int64_t, int64_t>;  // (-won, -coins, id): ascending = leaderboard order
Key KeyOf(const Standing& s) {
    return {-s.wonCount, -s.coins, s.id};
}
}  // namespace

struct RankIndex::Tree {
    __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                     __gnu_pbds::tree_order_statistics_node_update>
        keys;
};

RankIndex::RankIndex() : tree_(std::make_unique<Tree>()) {}
RankIndex::~RankIndex() = default;

void RankIndex::Load(Store& store) {
    auto fresh = std::make_unique<Tree>();
    // Filled before the lock is taken, so readers are not held up by the database query.
    store.ForEachStanding([&](const Standing& s) { fresh->keys.insert(KeyOf(s)); });
    std::unique_lock lock(mutex_);
    tree_ = std::move(fresh);
}

// before must match the stored wins, coins and id exactly, or the old key stays and the player is
// counted twice.
void RankIndex::Update(const std::optional<Standing>& before, const Standing& after) {
    std::unique_lock lock(mutex_);
    if (before) tree_->keys.erase(KeyOf(*before));
    tree_->keys.insert(KeyOf(after));
}

// order_of_key counts the keys strictly ahead, so three better players give rank 4.
int64_t RankIndex::RankOf(const Standing& s) const {
    std::shared_lock lock(mutex_);
    return static_cast<int64_t>(tree_->keys.order_of_key(KeyOf(s))) + 1;
}

int64_t RankIndex::Size() const {
    std::shared_lock lock(mutex_);
    return static_cast<int64_t>(tree_->keys.size());
}

}  // namespace carrom::backend
