#include <gtest/gtest.h>

#include "game/profile/StoreManager.h"

namespace game {
namespace {

using S = StrikerState;

TEST(StoreRules, OwnedListKeepsFirstOccurrencesInOrder) {
    EXPECT_EQ(StoreManager::ParseOwned("0:2:2"), (std::vector<int>{0, 2}));
    EXPECT_EQ(StoreManager::ParseOwned("3:0:3:1"), (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(StoreManager::ParseOwned("0::x:4"), (std::vector<int>{0, 4}));
    EXPECT_TRUE(StoreManager::ParseOwned("").empty());
}

TEST(StoreRules, StatesFromEquippedAndOwned) {
    struct Case {
        int equipped;
        const char* owned;
        std::vector<S> states;
    };
    const Case cases[] = {
        {0, "0", {S::EQIPPED, S::BUY, S::BUY, S::BUY}},       // a new player
        {3, "0:3", {S::EQIP, S::BUY, S::BUY, S::EQIPPED}},    // bought 3
        {2, "0:2:2", {S::EQIP, S::BUY, S::EQIPPED, S::BUY}},  // a repeat reads once
        {2, "2", {S::EQIP, S::BUY, S::EQIPPED, S::BUY}},      // the first is always owned
        {1, "", {S::BUY, S::EQIPPED, S::BUY, S::BUY}},        // an emptied list owns only the equipped
    };
    for (const auto& c : cases) EXPECT_EQ(StoreManager::States(4, c.equipped, c.owned), c.states) << c.owned;
}

}  // namespace
}  // namespace game
