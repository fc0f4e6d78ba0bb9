#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/profile/LevelTable.h"

namespace game {
namespace {

TEST(LevelTable, LevelFromExperience) {
    const auto levels = LevelTable::Parse(LevelTable::kDefaultLevels);
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size(), 20u);
    const std::pair<int, int> cases[] = {{0, 1},      {199, 1},    {200, 2},     {449, 2},    {450, 3},
                                         {85000, 20}, {99999, 20}, {100000, 20}, {500000, 20}};
    for (auto [xp, level] : cases) EXPECT_EQ(LevelTable::LevelFor(*levels, xp), level) << xp;
}

TEST(LevelTable, TextForms) {
    // Empty: 200 generated thresholds growing by 250, 300, 350, ...
    auto generated = LevelTable::Parse("");
    ASSERT_TRUE(generated);
    ASSERT_EQ(generated->size(), 200u);
    EXPECT_EQ(std::vector<int>(generated->begin(), generated->begin() + 5),
              (std::vector<int>{200, 450, 750, 1100, 1500}));
    // One piece builds no list; a scene's own list is taken as written.
    EXPECT_FALSE(LevelTable::Parse("500"));
    EXPECT_EQ(*LevelTable::Parse("10:20:30"), (std::vector<int>{10, 20, 30}));
    // A piece that is not a whole number falls back to the shipped table, with a warning.
    engine::LogCapture log;
    EXPECT_EQ(LevelTable::Parse("10:2x:30")->size(), 20u);
    EXPECT_TRUE(log.Contains("not a whole number"));
}

}  // namespace
}  // namespace game
