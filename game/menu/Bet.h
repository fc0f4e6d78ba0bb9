#pragma once

#include <cstdint>

#include "protocol/Economy.h"

namespace game {

// The stake of an online match; the value is the number of coins.
enum class Bet : std::int32_t {
    NO_BET = 0,
    BET_250 = 250,
    BET_500 = 500,
    BET_2500 = 2500,
    BET_5K = 5000,
    BET_10K = 10000,
    BET_50K = 50000,
};

// The backend bounds balances by the same stakes.
static_assert(static_cast<std::int64_t>(Bet::BET_250) == carrom::economy::kStakes[0] &&
              static_cast<std::int64_t>(Bet::BET_500) == carrom::economy::kStakes[1] &&
              static_cast<std::int64_t>(Bet::BET_2500) == carrom::economy::kStakes[2] &&
              static_cast<std::int64_t>(Bet::BET_5K) == carrom::economy::kStakes[3] &&
              static_cast<std::int64_t>(Bet::BET_10K) == carrom::economy::kStakes[4] &&
              static_cast<std::int64_t>(Bet::BET_50K) == carrom::economy::kStakes[5] &&
              static_cast<std::int64_t>(Bet::BET_50K) == carrom::economy::kMaxStake);

}  // namespace game
