#pragma once
// The currencies' look beside the board's: a gold coin and a cyan gem, drawn in world units
// (radius about 0.5 at scale 1).
#include "engine/SpriteRenderer.h"

namespace game::look {

engine::Sprite Coin();
engine::Sprite Gem();

}  // namespace game::look
