#pragma once

#include <cstdint>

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

}  // namespace game
