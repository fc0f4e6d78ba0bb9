#pragma once
// Round pieces under the table's lamp (light from the top left). The face of a disc (its wood,
// rings and pattern) turns with the piece; its contact shadow and its highlights stay where the
// lamp puts them. Face and light are each drawn once into a texture at the output's pixel density
// and kept, so a board full of pieces costs a few textured quads a frame.
#include <functional>
#include <string>

#include "engine/Renderer.h"

namespace game::look {

struct DiscFinish {
    float gloss = 0.35f;   // strength of the sharp highlight (lacquer, a polished striker)
    float shadow = 0.45f;  // darkness of the contact shadow
};

// Draws at the current space's origin a disc of `radius` whose face `face` draws in local units;
// `key` names the face in the cache (one texture per key and pixel size); `edge` is the colour of
// its rim (for soft edges on a transparent texture).
void DrawLitDisc(engine::Renderer& r, const std::string& key, float radius, engine::Color edge,
                 const std::function<void(engine::Renderer&)>& face, DiscFinish finish = {});

// The current space without its rotation (position and scale kept): what stays put under the lamp.
engine::Affine2 Unrotated(const engine::Affine2& m);

// Draws `draw` (local units, centred on the origin, `half` units each way) through a texture cached
// at the current space's pixel density.
void DrawCached(engine::Renderer& r, const std::string& key, engine::Vector2 half,
                const std::function<void(engine::Renderer&)>& draw, engine::Color matte = engine::Color::black());

}  // namespace game::look
