#pragma once
// The procedural look of the board and everything on it: warm maple surface in a rosewood
// frame, black pockets, red base circles, cream and ebony pieces with inner rings, a red queen,
// strikers with distinct rims. Each returns a sprite in world units at scale 1.
#include "engine/SpriteRenderer.h"
#include "game/core/PuckColor.h"
#include "game/presentation/Palette.h"

namespace game::look {

using palette::kBackground;
using palette::kCream;
using palette::kGold;
using palette::kInk;

engine::Sprite Board();
engine::Sprite Piece(PuckColor::Color color);
// Striker looks of the store, by index (wraps around).
engine::Sprite Striker(int look);
int StrikerLookCount();
engine::Sprite Handle(int look);
engine::Sprite HandleTrack();
engine::Sprite PowerArrow();
engine::Sprite ArrowBody();
engine::Sprite ArrowHead();
engine::Sprite Dot();
engine::Sprite Ring();

}  // namespace game::look
