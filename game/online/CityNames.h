#pragma once
// The city tables by their enumerator names, as the matchmaking filter and room names spell them.
#include <string>

#include "game/menu/City.h"

namespace game {

struct CityNames {
    static std::string Name(City city);
};

}  // namespace game
