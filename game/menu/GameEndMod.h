#pragma once

#include <cstdint>

namespace game {

// How the last online match ended for this player.
enum class GameEndMod : std::int32_t {
    Won = 0,
    Lost = 1,
    Left = 2,
};

}  // namespace game
