#pragma once

#include <string_view>

namespace game {

// One opening slot: the kind of piece to create there ("White", "Black", "Red") and where.
struct CarromCoin {
    std::string_view slotPiece;
    float x = 0;
    float y = 0;
};

}  // namespace game
