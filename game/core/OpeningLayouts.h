#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "game/core/CarromCoin.h"

namespace game {

// The three opening positions, one slot per piece, pieces touching (piece radius 0.1096).
// Every layout holds as many white as black pieces plus the queen, so its length is odd.
struct OpeningLayouts {
    // 19 slots: queen, inner ring of 6, outer ring of 12 (nine of each colour).
    static std::span<const CarromCoin> puckPositions();
    // 13 slots: queen, inner ring of 6, six outer corners (six of each colour).
    static std::span<const CarromCoin> puckPositions_6();
    // 25 slots: queen, ring of 8, ring of 16 (twelve of each colour).
    static std::span<const CarromCoin> puckPositions_12();

    // Layout of an online table by the city value chosen in the match settings (COLOMBO 0 ... ELLA 5):
    // COLOMBO the small one, DAMBULLA and GALLE the standard one, JAFFNA, KANDY and ELLA the large one.
    // Any other value, and no match settings at all (nullopt), give the standard layout.
    // The offline match always plays puckPositions().
    static std::span<const CarromCoin> ForCity(std::optional<int> city);

    // Pieces of one colour: (slots - 1) / 2.
    static int WinScore(std::size_t slots) { return slots == 0 ? 0 : static_cast<int>((slots - 1) / 2); }
};

}  // namespace game
