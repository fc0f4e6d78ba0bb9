#pragma once
// The currencies' look beside the board's: a gold coin and a cyan gem, drawn in world units
// (radius about 0.5 at scale 1); and the prize card of the winners page, drawn in UI units.
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"

namespace game::look {

engine::Sprite Coin();
engine::Sprite Gem();

// A prize card filling `box`: a rounded card in `body` with a gold frame, rays and a glow behind
// a medallion, and a ribbon across its foot. The medallion shows `picture` (a downloaded prize
// photo, cut round) when there is one, else a gold trophy.
void DrawPrizeCard(engine::Renderer& r, const engine::Rect& box, const engine::Texture* picture, engine::Color body);

}  // namespace game::look
