/*
 * Joins a randomly drawn prefix to seven random digits; starting the draw at 1000000 makes zero
 * padding unnecessary.
 */
#include "game/profile/PlayerNumber.h"

#include "engine/Random.h"

namespace game {

std::string NewPlayerNumber() {
    const int prefix = engine::Random::Between(0, static_cast<int>(kPlayerNumberPrefixes.size()) - 1);
    const int digits = engine::Random::Between(1000000, 9999999);
    return std::string(kPlayerNumberPrefixes[static_cast<size_t>(prefix)]) + std::to_string(digits);
}

}  // namespace game
