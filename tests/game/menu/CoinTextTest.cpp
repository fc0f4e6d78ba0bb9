#include <gtest/gtest.h>

#include "game/menu/MenuManager.h"

namespace game {
namespace {

TEST(CompactCoinText, RoundsTwoDecimalsFromASinglePrecisionQuotient) {
    // Two decimals are rounded from a single-precision quotient, never cut off.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},           {9999, "9999"},       {10000, "10K"},    {12345, "12.35K"},
        {12346, "12.35K"},  {999999, "1000.00K"}, {1000000, "1M"},   {1999999, "2.00M"},
        {2500000, "2.50M"}, {12500, "12.50K"},    {30000000, "30M"}, {-25000, "-25000"},
    };
    for (const auto& [coins, text] : cases)
        EXPECT_EQ(MenuManager::getRepresentationcoins(coins), text) << coins;
}

}  // namespace
}  // namespace game
