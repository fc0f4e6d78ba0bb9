#pragma once
// Every text the card game shows, by text id, in one table (English). Labels ask for their text
// by id, so switching them to the game's localization is a change of this one lookup.
#include <string>
#include <string_view>

#include "game/cardgame/Card.h"

namespace game::cardtext {

// The text of `id`; an unknown id gives "[Missing ID: <id>]".
std::string Get(std::string_view id);
// Get(id) with every "{0}" replaced by `value`.
std::string Format(std::string_view id, const std::string& value);

// The ids whose text names a suit, one per suit.
std::string_view ChooseSuitColouredId(Suit suit);  // "Choose a Spade (♠) card and press 'DEAL'"
std::string_view ChooseSuitPlainId(Suit suit);     // "Choose a Spade card and press 'deal'"

}  // namespace game::cardtext
