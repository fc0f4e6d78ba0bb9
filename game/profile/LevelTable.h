#pragma once
// Experience thresholds and the level they give. The table is a text of cumulative thresholds
// joined with ":" (the scene may set its own); level n is left once experience reaches the n-th.
#include <optional>
#include <string>
#include <vector>

namespace game {

class LevelTable {
  public:
    // The twenty thresholds the game ships with.
    static constexpr const char* kDefaultLevels =
        "200:450:750:1100:2900:4400:6400:9000:12800:17000:22000:27800:34000:41000:48500:56500:65250:"
        "74500:85000:100000";

    // Thresholds from the text. Empty text: 200 generated ones (200, then each adds 200 + 50 × its
    // position). A single piece builds no list. A piece that is not a whole number makes the text
    // unusable: the shipped table is used instead (logged).
    static std::optional<std::vector<int>> Parse(const std::string& levels);

    // 1 + the position of the first threshold above xp; the list length when none is. Needs a
    // non-empty list.
    static int LevelFor(const std::vector<int>& thresholds, int xp);
};

}  // namespace game
