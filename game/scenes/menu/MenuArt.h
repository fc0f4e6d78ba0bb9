#pragma once
// The menu's own pictures, drawn by code in the board's style: the backdrop, the title, a small
// board, the city tables' scenes and the first-run intro pages.
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "game/menu/City.h"

namespace game::menu_art {

// The world-space backdrop behind the menu (26 × 24 units, scaled by MainMenuBG).
engine::Sprite Backdrop();
// A small carrom board with pieces, filling the square of `box`.
void DrawMiniBoard(engine::Renderer& r, const engine::Rect& box, float tilt = 0);
// A city's scene: sky, landmark and ground, in the rect.
void DrawCity(engine::Renderer& r, const engine::Rect& box, City city);
// Intro page pictures 0, 1, 2.
void DrawIntro(engine::Renderer& r, const engine::Rect& box, int page);
// The game title's emblem: a striker between a white and a black piece.
void DrawEmblem(engine::Renderer& r, const engine::Rect& box);

}  // namespace game::menu_art
