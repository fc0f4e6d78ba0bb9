#pragma once

#include <cstdint>

namespace game {

// How the next (or current) match is played.
enum class GameMode : std::int32_t {
    MULTIPLAYER = 0,   // random online match at a city table
    JOIN_ROOM = 1,     // join a private room by code
    CREATE_ROOM = 2,   // host a private room
    HELP_MODE = 3,     // the tutorial
    OFFLINE_MODE = 4,  // two players on one device
};

}  // namespace game
