#pragma once
// A player as a custom wire type (code 90): its id as 4 bytes, most significant first.
#include <cstdint>

namespace game {

struct GamePlayer {
    std::int32_t ID = -1;
};

}  // namespace game
