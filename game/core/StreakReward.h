#pragma once

#include <optional>
#include <string_view>

namespace game {

// What a shooter earns for pocketing another own piece in the same turn (online only). `count` is the
// number of own pieces already pocketed this turn when the piece fell.
struct StreakReward {
    int pictureIndex = 0;        // streak banner picture
    std::string_view soundName;  // an AudioManager sound name ("cool1", ...)
    int coins = 0;
    int gems = 0;

    // No reward for counts 0 and 1, nor for 8 and more.
    static std::optional<StreakReward> For(int count);

    friend bool operator==(const StreakReward&, const StreakReward&) = default;
};

}  // namespace game
