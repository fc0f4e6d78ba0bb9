#pragma once
// The colours of the game's one procedural look, for panels and labels of every scene: deep
// teal backgrounds and panels, gold for titles and the main button, cream for text and the
// second button, dark ink on light buttons, green for "go on" buttons.
#include "engine/Math.h"

namespace game::palette {

inline constexpr engine::Color kBackground = engine::Color::Rgb(10, 62, 70);
inline constexpr engine::Color kPanel = engine::Color::Rgb(16, 70, 78);
inline constexpr engine::Color kGold = engine::Color::Rgb(242, 190, 60);
inline constexpr engine::Color kGoldEdge = engine::Color::Rgb(150, 100, 30);
inline constexpr engine::Color kCream = engine::Color::Rgb(244, 232, 205);
inline constexpr engine::Color kInk = engine::Color::Rgb(40, 28, 22);
inline constexpr engine::Color kGreen = engine::Color::Rgb(90, 200, 150);
inline constexpr engine::Color kGreenEdge = engine::Color::Rgb(30, 110, 80);

}  // namespace game::palette
