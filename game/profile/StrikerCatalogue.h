#pragma once
// The strikers of the store, in catalogue order (index = striker number): name, price and
// currency, and a procedural look. Striker 0 is every player's from the start. The pictures are
// what the match settings' `strikers` list holds and every match draws.
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"

namespace game {

enum class StrikerBuyMode { COIN = 0, GEM = 1 };

struct StrikerLook {
    enum class Pattern { Plain, Spokes, Petals, Star, Waves, Flame, Galaxy, Checker, Facets, Target };
    engine::Color body, rim, accent;
    Pattern pattern = Pattern::Plain;
    int count = 0;  // spokes, petals, star points, ...
};

struct StrikerEntry {
    std::string name;
    int price = 0;
    StrikerBuyMode buyMode = StrikerBuyMode::COIN;
    StrikerLook look;
};

const std::vector<StrikerEntry>& StrikerCatalogue();

// A striker's picture in the striker's own sprite units (drawn at its normal scale in a match;
// `size` is its box, so a UI image fits it whole). An index past the catalogue gives striker 0.
engine::Sprite CatalogueStriker(int index);
// Every picture in catalogue order (the match settings' list).
std::vector<engine::Sprite> CatalogueStrikers();

}  // namespace game
