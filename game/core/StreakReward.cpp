/*
 * Maps a streak count to a fixed banner, sound and payout, taking the coin amounts from the
 * economy table.
 */
#include "game/core/StreakReward.h"

#include "protocol/Economy.h"

namespace game {

std::optional<StreakReward> StreakReward::For(int count) {
    // JudgeClean passes the counter as it stood before the falling piece, so the third own piece
    // of a turn arrives as 2 and earns "cool1".
    switch (count) {
        case 2:
            return StreakReward{0, "cool1", 0, 0};
        case 3:
            return StreakReward{3, "Amazing", 0, 0};
        case 4:
            return StreakReward{4, "onFire", static_cast<int>(carrom::economy::kStreakCoins[0]), 0};
        case 5:
            return StreakReward{1, "Unstoppable", static_cast<int>(carrom::economy::kStreakCoins[1]), 0};
        case 6:
            return StreakReward{2, "Legendary", static_cast<int>(carrom::economy::kStreakCoins[2]), 0};
        case 7:
            return StreakReward{5, "CarromMaster", static_cast<int>(carrom::economy::kStreakCoins[3]), 1};
        default:
            return std::nullopt;
    }
}

}  // namespace game
