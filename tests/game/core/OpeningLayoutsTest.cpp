/*
 * Checks the three opening layouts and the choice of one by city. The parameterised tests run once
 * for each layout and look at the piece counts, the spacing and the colours around the queen. The
 * last test covers the city table with its fallback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/core/OpeningLayouts.h"

namespace game {
namespace {

constexpr float kPieceRadius = 0.1096f;

struct LayoutCase {
    const char* name;
    // Points to the function that returns the table, so one test body serves all the layouts.
    std::span<const CarromCoin> (*layout)();
    std::size_t slots;
    int winscore;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, HoldOneQueenAndWinScorePiecesOfEachColourWithoutOverlap) {
    const LayoutCase& c = GetParam();
    const auto slots = c.layout();
    ASSERT_EQ(slots.size(), c.slots);
    // One slot is the queen and the others are shared equally by two colours, so 19 slots give (19
    // - 1) / 2 = 9, 13 give 6 and 25 give 12.
    EXPECT_EQ(OpeningLayouts::WinScore(slots.size()), c.winscore);

    int white = 0, black = 0, red = 0;
    for (const CarromCoin& s : slots) {
        white += s.slotPiece == "White";
        black += s.slotPiece == "Black";
        red += s.slotPiece == "Red";
    }
    EXPECT_EQ(red, 1);
    EXPECT_EQ(white, c.winscore);
    EXPECT_EQ(black, c.winscore);

    // Pieces touch but never overlap (a little slack for the four-decimal coordinates).
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
            // Each pair is compared once. The least distance allowed is 2 x 0.1096 - 0.001 =
            // 0.2182.
            const float d = std::hypot(slots[i].x - slots[j].x, slots[i].y - slots[j].y);
            EXPECT_GE(d, 2 * kPieceRadius - 1e-3f) << "slots " << i << " and " << j;
        }
}

TEST_P(Layouts, QueenInTheCentreAndWhiteFacingTheFirstShooter) {
    const auto slots = GetParam().layout();
    // Becomes the piece directly below the queen: among those at x = 0 with a negative y, the one
    // whose y is closest to 0.
    const CarromCoin* nearestBelow = nullptr;
    for (const CarromCoin& s : slots) {
        if (s.slotPiece == "Red") {
            EXPECT_EQ(s.x, 0.0f);
            EXPECT_EQ(s.y, 0.0f);
        } else if (s.x == 0.0f && s.y < 0 && (!nearestBelow || s.y > nearestBelow->y)) {
            nearestBelow = &s;
        }
    }
    ASSERT_NE(nearestBelow, nullptr);
    EXPECT_EQ(nearestBelow->slotPiece, "White");
}

INSTANTIATE_TEST_SUITE_P(All, Layouts,
                         ::testing::Values(LayoutCase{"Standard19", &OpeningLayouts::puckPositions, 19, 9},
                                           LayoutCase{"Small13", &OpeningLayouts::puckPositions_6, 13, 6},
                                           LayoutCase{"Large25", &OpeningLayouts::puckPositions_12, 25, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// City 0 gets the small layout, 1 and 2 the standard one, and 3 to 5 the large one. A number
// outside the table, such as 7 or -1, falls back to the standard 19 slots, as does having no city
// at all.
TEST(LayoutByCity, EachCityTableAndTheFallbacks) {
    const struct {
        std::optional<int> city;
        std::size_t slots;
    } cases[] = {{0, 13}, {1, 19}, {2, 19}, {3, 25}, {4, 25}, {5, 25}, {7, 19}, {-1, 19}, {std::nullopt, 19}};
    for (const auto& c : cases)
        EXPECT_EQ(OpeningLayouts::ForCity(c.city).size(), c.slots) << "city " << c.city.value_or(-100);
}

}  // namespace
}  // namespace game
