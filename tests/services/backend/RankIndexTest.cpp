#include "services/backend/RankIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace carrom::backend {
namespace {

// The rank a count over every player would give: 1 + the players strictly ahead.
int64_t CountedRank(const std::vector<Standing>& all, const Standing& s) {
    int64_t ahead = 0;
    for (const auto& o : all) {
        bool before = o.wonCount != s.wonCount ? o.wonCount > s.wonCount
                      : o.coins != s.coins     ? o.coins > s.coins
                                               : o.id < s.id;
        ahead += before;
    }
    return ahead + 1;
}

TEST(RankIndex, AgreesWithACountThroughRandomUpdates) {
    std::mt19937 rng(7);
    std::vector<Standing> all;
    RankIndex index;
    for (int64_t id = 1; id <= 300; ++id) {
        // Few distinct values, so ties on wins and on coins are common.
        Standing s{id, static_cast<int64_t>(rng() % 5), static_cast<int64_t>(rng() % 4) * 100};
        all.push_back(s);
        index.Update(std::nullopt, s);
    }
    for (int step = 0; step < 500; ++step) {
        auto& s = all[rng() % all.size()];
        Standing before = s;
        s.wonCount += rng() % 2;
        s.coins = static_cast<int64_t>(rng() % 4) * 100;
        index.Update(before, s);
        const auto& probe = all[rng() % all.size()];
        ASSERT_EQ(index.RankOf(probe), CountedRank(all, probe)) << "step " << step;
    }
    EXPECT_EQ(index.Size(), 300);
}

}  // namespace
}  // namespace carrom::backend
