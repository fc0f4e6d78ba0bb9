/*
 * Checks the search for a place to put a piece back on the board. Each case lists the discs
 * already there and how far from the centre the result may lie. The spot must touch none of them,
 * and the same input must give the same spot.
 */
#include "game/core/FreeSpot.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

constexpr float kR = 0.1096f;  // a piece
constexpr float kBound = 2.55f;

bool OverlapsAny(engine::Vector2 p, const std::vector<Disc>& taken) {
    // The comparison is strict, so two pieces exactly 0.2192 apart, one diameter, touch without
    // overlapping.
    for (const Disc& d : taken)
        if (engine::Vector2::Distance(p, d.centre) < kR + d.radius) return true;
    return false;
}

TEST(FreeSpotTest, TheCentreWhenFreeElseTheNearestSpotThatTouchesNothing) {
    struct Case {
        const char* what;
        std::vector<Disc> taken;
        float farthest;  // the spot found lies no further than this from the centre
    };
    // A piece at 0.3 is further off than one diameter, so the centre stays free and the limit is
    // 0. With a piece at 0.05 to the side, the limit is 0.2192 - 0.05 + 0.01 = 0.1792.
    const Case cases[] = {
        {"empty board", {}, 0},
        {"a piece beside the centre, not on it", {{{0.3f, 0}, kR}}, 0},
        {"a piece on the centre", {{{0, 0}, kR}}, 2 * kR + 0.01f},
        {"a piece off the centre's middle", {{{0.05f, 0.02f}, kR}}, 2 * kR - 0.05f + 0.01f},
        // The opening rosette's inner ring around a taken centre: the spot is outside the ring.
        {"the opening's queen and inner ring",
         {{{0, 0}, kR},
          {{0, 0.2192f}, kR},
          {{0, -0.2192f}, kR},
          {{0.1898f, 0.1096f}, kR},
          {{-0.1898f, 0.1096f}, kR},
          {{0.1898f, -0.1096f}, kR},
          {{-0.1898f, -0.1096f}, kR}},
         0.45f},
    };
    for (const Case& c : cases) {
        engine::Vector2 spot = NearestFreeSpot({0, 0}, kR, c.taken, kBound, kBound);
        EXPECT_FALSE(OverlapsAny(spot, c.taken)) << c.what;
        EXPECT_LE(spot.magnitude(), c.farthest + 1e-4f) << c.what;
    }
}

TEST(FreeSpotTest, TheSameBoardAlwaysGivesTheSameSpotAndTheBoardsEdgeIsRespected) {
    const std::vector<Disc> taken{{{2.3f, 0}, kR}};
    engine::Vector2 a = NearestFreeSpot({2.3f, 0}, kR, taken, kBound, kBound);
    EXPECT_EQ(a, NearestFreeSpot({2.3f, 0}, kR, taken, kBound, kBound));
    // The whole piece must stay inside, so its centre may reach 2.55 - 0.1096 = 2.4404. Moving one
    // diameter outward from 2.3 would give 2.5192, so the search has to take another direction.
    EXPECT_LE(a.x, kBound - kR);
    EXPECT_FALSE(OverlapsAny(a, taken));
}

}  // namespace
}  // namespace game
