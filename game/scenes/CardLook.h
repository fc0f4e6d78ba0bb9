#pragma once
// The procedural look of the card game: card faces with corner indices readable in the narrow
// strip a column shows (rank and suit at the top left), pips laid out as on printed cards, framed
// court cards, a rosewood-and-gold back, the deck, and the suit symbols themselves. Sizes in world
// units at scale 1; faces and backs are drawn once into cached textures.
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "game/cardgame/Card.h"

namespace game::look {

// Red suits, black suits.
inline constexpr engine::Color kCardRed = engine::Color::Rgb(196, 30, 42);
inline constexpr engine::Color kCardBlack = engine::Color::Rgb(28, 26, 32);

// A suit symbol `size` tall centred on `centre`, in the renderer's current space.
void DrawSuit(engine::Renderer& r, Suit suit, engine::Vector2 centre, float size, engine::Color color);

// The deck card `card` as it lies now: face or back, dimmed when not playable, outlined when
// selected. Reads the card's flags each frame.
engine::Sprite CardSprite(const Card& card);
// A face-down card (the computer's hand).
engine::Sprite CardBack();
// A small stack of face-down cards (the deal comes from it).
engine::Sprite Deck();
// The soft round felt of the trick area.
engine::Sprite TableFelt();

}  // namespace game::look
