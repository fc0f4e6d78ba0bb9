#include "game/core/OpeningLayouts.h"

#include <array>

namespace game {

namespace {

// White starts on the ray toward the first shooter (negative y) in every ring.
constexpr std::array<CarromCoin, 19> kStandard{{
    {"Red", 0.0f, 0.0f},
    // inner ring, distance 0.2192, alternating
    {"White", 0.0f, -0.2192f},
    {"Black", 0.1898f, -0.1096f},
    {"White", 0.1898f, 0.1096f},
    {"Black", 0.0f, 0.2192f},
    {"White", -0.1898f, 0.1096f},
    {"Black", -0.1898f, -0.1096f},
    // outer ring: white on the six corners (distance 0.4384) ...
    {"White", 0.0f, -0.4384f},
    {"White", 0.3796f, -0.2192f},
    {"White", 0.3796f, 0.2192f},
    {"White", 0.0f, 0.4384f},
    {"White", -0.3796f, 0.2192f},
    {"White", -0.3796f, -0.2192f},
    // ... black on the six edges between them (distance 0.3796)
    {"Black", 0.1898f, -0.3288f},
    {"Black", 0.3796f, 0.0f},
    {"Black", 0.1898f, 0.3288f},
    {"Black", -0.1898f, 0.3288f},
    {"Black", -0.3796f, 0.0f},
    {"Black", -0.1898f, -0.3288f},
}};

// The outer corners take the colour of the inner piece on their ray.
constexpr std::array<CarromCoin, 13> kSmall{{
    {"Red", 0.0f, 0.0f},
    {"White", 0.0f, -0.2192f},
    {"Black", 0.1898f, -0.1096f},
    {"White", 0.1898f, 0.1096f},
    {"Black", 0.0f, 0.2192f},
    {"White", -0.1898f, 0.1096f},
    {"Black", -0.1898f, -0.1096f},
    {"White", 0.0f, -0.4384f},
    {"Black", 0.3796f, -0.2192f},
    {"White", 0.3796f, 0.2192f},
    {"Black", 0.0f, 0.4384f},
    {"White", -0.3796f, 0.2192f},
    {"Black", -0.3796f, -0.2192f},
}};

// Ring of 8 at 0.2864 and ring of 16 at 0.5617: neighbours in each ring are one diameter apart.
constexpr std::array<CarromCoin, 25> kLarge{{
    {"Red", 0.0f, 0.0f},           {"White", 0.0f, -0.2864f},     {"Black", 0.2025f, -0.2025f},
    {"White", 0.2864f, 0.0f},      {"Black", 0.2025f, 0.2025f},   {"White", 0.0f, 0.2864f},
    {"Black", -0.2025f, 0.2025f},  {"White", -0.2864f, 0.0f},     {"Black", -0.2025f, -0.2025f},
    {"White", 0.0f, -0.5617f},     {"Black", 0.2150f, -0.5189f},  {"White", 0.3972f, -0.3972f},
    {"Black", 0.5189f, -0.2150f},  {"White", 0.5617f, 0.0f},      {"Black", 0.5189f, 0.2150f},
    {"White", 0.3972f, 0.3972f},   {"Black", 0.2150f, 0.5189f},   {"White", 0.0f, 0.5617f},
    {"Black", -0.2150f, 0.5189f},  {"White", -0.3972f, 0.3972f},  {"Black", -0.5189f, 0.2150f},
    {"White", -0.5617f, 0.0f},     {"Black", -0.5189f, -0.2150f}, {"White", -0.3972f, -0.3972f},
    {"Black", -0.2150f, -0.5189f},
}};

}  // namespace

std::span<const CarromCoin> OpeningLayouts::puckPositions() {
    return kStandard;
}
std::span<const CarromCoin> OpeningLayouts::puckPositions_6() {
    return kSmall;
}
std::span<const CarromCoin> OpeningLayouts::puckPositions_12() {
    return kLarge;
}

std::span<const CarromCoin> OpeningLayouts::ForCity(std::optional<int> city) {
    if (!city) return puckPositions();
    switch (*city) {
        case 0:
            return puckPositions_6();  // COLOMBO
        case 1:                        // DAMBULLA
        case 2:
            return puckPositions();  // GALLE
        case 3:                      // JAFFNA
        case 4:                      // KANDY
        case 5:
            return puckPositions_12();  // ELLA
        default:
            return puckPositions();
    }
}

}  // namespace game
