#pragma once
// Where a piece put back on the board goes: the spot asked for (the centre) when it is free, else
// the nearest free spot beside it, as a player would set it down on a real board. Online and
// offline place returned, respawned and penalty pieces through this one rule.
#include <span>

#include "engine/Math.h"

namespace game {

struct Disc {
    engine::Vector2 centre;
    float radius = 0;
};

// The free point nearest to `wanted` for a disc of `radius` that overlaps none of `taken` (a hair
// of clearance kept), searched outward in rings and no further than `reach` from `wanted`, inside
// the square |x|, |y| <= `bound`. Ties on a ring go to the first free angle counted anticlockwise
// from the +x axis, so every device picks the same spot. `wanted` itself when nothing is free.
engine::Vector2 NearestFreeSpot(engine::Vector2 wanted, float radius, std::span<const Disc> taken,
                                float bound, float reach);

}  // namespace game
