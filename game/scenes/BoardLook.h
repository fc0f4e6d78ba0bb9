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

// The board of one city table (COLOMBO 0 ... ELLA 5): the playing surface with its lines and
// pockets, the bevelled frame around it, and the faint art behind it; the backdrop is a unit
// square that the backdrop object scales to the screen.
int CityLookCount();
engine::Sprite BoardSurface(int city);
engine::Sprite BoardFrame(int city);
engine::Sprite BackgroundArt(int city);
// Frame and surface in one sprite (a board shown whole, as the splash's logo).
engine::Sprite Board(int city = 0);
engine::Sprite Backdrop();
engine::Sprite Piece(PuckColor::Color color);
engine::Sprite HandleTrack();
engine::Sprite PowerArrow();
engine::Sprite ArrowBody();
engine::Sprite ArrowHead();
engine::Sprite Dot();
engine::Sprite Ring();
engine::Sprite HelpHand();

}  // namespace game::look
