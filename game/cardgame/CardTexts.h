#pragma once
// The texts the card game's code puts on its labels, by text id; the texts themselves live in the
// language files (assets/Localization*.txt) and come through LocalizationManager. Labels whose
// text never changes carry their id in a TextLocalizer instead (see the scene's HUD).
#include <array>
#include <string>
#include <string_view>

#include "game/cardgame/Card.h"

namespace game::cardtext {

inline constexpr std::string_view kNotAllDealt = "cards_not_all_dealt";
inline constexpr std::string_view kChooseCardFirst = "cards_choose_card_first";
inline constexpr std::string_view kQuitGame = "cards_quit_game";
inline constexpr std::string_view kQuitTutorial = "cards_quit_tutorial";
inline constexpr std::string_view kQuit = "cards_quit";
inline constexpr std::string_view kExit = "cards_exit";
inline constexpr std::string_view kYou = "cards_you";
inline constexpr std::string_view kGuest = "cards_guest";
inline constexpr std::string_view kCardsCount = "cards_count";  // "{0} cards"
inline constexpr std::string_view kWon = "cards_won";
inline constexpr std::string_view kLost = "cards_lost";
inline constexpr std::string_view kCoinsAmount = "cards_coins_amount";  // "{0} coins"
inline constexpr std::string_view kXpAmount = "cards_xp_amount";        // "{0} XP"
// "Choose a Spade (♠) card and press 'DEAL'", in suit order.
inline constexpr std::array<std::string_view, 4> kChooseSuitColoured{
    "cards_choose_spade_coloured", "cards_choose_heart_coloured", "cards_choose_club_coloured",
    "cards_choose_diamond_coloured"};
// "Choose a Spade card and press 'deal'", in suit order.
inline constexpr std::array<std::string_view, 4> kChooseSuitPlain{
    "cards_choose_spade_plain", "cards_choose_heart_plain", "cards_choose_club_plain",
    "cards_choose_diamond_plain"};

// Every id above (both language files must hold them).
std::array<std::string_view, 21> CodeIds();

// The current language's text of `id` ("[Missing ID: <id>]" when it has none).
std::string Get(std::string_view id);
// Get(id) with every "{0}" replaced by `value`.
std::string Format(std::string_view id, const std::string& value);
inline std::string_view ChooseSuitColouredId(Suit s) {
    return kChooseSuitColoured[static_cast<size_t>(s)];
}
inline std::string_view ChooseSuitPlainId(Suit s) {
    return kChooseSuitPlain[static_cast<size_t>(s)];
}

}  // namespace game::cardtext
