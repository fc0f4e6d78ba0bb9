#pragma once
// The player's number: the identity the backend and opponents know a player by. A new player
// never types it; the first-run setup draws one.
#include <array>
#include <string>

namespace game {

inline constexpr std::array<const char*, 7> kPlayerNumberPrefixes{"070", "071", "072", "075",
                                                                  "076", "077", "078"};

// One of the seven prefixes followed by a seven-digit draw from 1000000 to 9999999: ten characters.
std::string NewPlayerNumber();

}  // namespace game
