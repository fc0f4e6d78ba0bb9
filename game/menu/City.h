#pragma once

#include <cstdint>

namespace game {

// The online city tables; the city picks the stake, the board artwork, the opening layout and the
// matchmaking filter.
enum class City : std::int32_t {
    COLOMBO = 0,
    DAMBULLA = 1,
    GALLE = 2,
    JAFFNA = 3,
    KANDY = 4,
    ELLA = 5,
};

}  // namespace game
