// Balance changes reach the disk at once and never wrap.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "game/profile/StoredKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {
namespace {

using platform::PlayerPrefs;

TEST(Balance, EveryChangeIsOnDiskWhenTheCallReturns) {
    const auto dir = std::filesystem::temp_directory_path() / ("carrom-balance-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    PlayerPrefs::Open(dir.string());
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(ChangeBalance(keys::coins, 250), 5250);  // absent: the starting 5000
    EXPECT_TRUE(SpendBalance(keys::gems, 10, keys::gems.fallback));
    EXPECT_FALSE(SpendBalance(keys::gems, 6, keys::gems.fallback));  // 5 left: nothing taken
    // Reopening reads the file alone: what the calls stored must be there without a Save.
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(keys::coins.Get(), 5250);
    EXPECT_EQ(keys::gems.Get(), 5);

    keys::coins.Set(INT_MAX - 5);
    EXPECT_EQ(ChangeBalance(keys::coins, 100), INT_MAX);
    keys::coins.Set(INT_MIN + 5);
    EXPECT_EQ(ChangeBalance(keys::coins, -100), INT_MIN);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
