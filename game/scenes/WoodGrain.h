#pragma once
// Procedural wood: a seeded value-noise grain rendered into pixels once and kept as a texture, so
// the board and its frame look like timber without any picture from elsewhere.
#include <cstdint>

#include "engine/Renderer.h"

namespace game::look {

struct WoodTone {
    engine::Color light, dark;
    float rings = 9;      // grain lines across the image
    float figure = 2.6f;  // how far the noise bends them
    uint32_t seed = 1;
    float lines = 0.6f;  // how dark the late-wood lines are
};

// w × h pixels of grain running along x (turn the texture for grain along y).
engine::Image WoodImage(int w, int h, const WoodTone& tone);

}  // namespace game::look
