#include "game/cardgame/CardTexts.h"

#include <array>
#include <utility>

namespace game::cardtext {

namespace {
using Entry = std::pair<std::string_view, std::string_view>;
// clang-format off
constexpr std::array kTexts{
    Entry{"cards_not_all_dealt", "All cards are not distributed\n in a 2-player game"},
    Entry{"choose_spade_coloured", "Choose a Spade <color=yellow>(\u2660)</color> card and press 'DEAL'"},
    Entry{"choose_heart_coloured", "Choose a Heart <color=yellow>(\u2665)</color> card and press 'DEAL'"},
    Entry{"choose_club_coloured", "Choose a Club <color=yellow>(\u2663)</color> card and press 'DEAL'"},
    Entry{"choose_diamond_coloured", "Choose a Diamond <color=yellow>(\u2666)</color> card and press 'DEAL'"},
    Entry{"choose_spade_plain", "Choose a Spade card and press 'deal'"},
    Entry{"choose_heart_plain", "Choose a Heart card and press 'deal'"},
    Entry{"choose_club_plain", "Choose a Club card and press 'deal'"},
    Entry{"choose_diamond_plain", "Choose a Diamond card and press 'deal'"},
    Entry{"choose_card_first", "Choose a card before pressing \u2018DEAL\u2019"},
    Entry{"deal", "DEAL"},
    Entry{"ok", "OK"},
    Entry{"next", "Next"},
    Entry{"begin", "Begin"},
    Entry{"quit", "Quit"},
    Entry{"exit", "Exit"},
    Entry{"cancel", "Cancel"},
    Entry{"quit_game", "Do you want to\nquit the game?"},
    Entry{"quit_tutorial", "Do you want to\nexit the tutorials?"},
    Entry{"computer", "Computer"},
    Entry{"you", "You"},
    Entry{"guest", "Guest"},
    Entry{"cards_count", "{0} cards"},
    Entry{"help_intro_title", "Hit the Cards"},
    Entry{"help_intro_1",
          "You and the computer each get a hand of cards.\n\n"
          "One side leads a card and the other must answer with a card of the same suit. "
          "The higher card leads the next trick."},
    Entry{"help_intro_2",
          "No card of the led suit? Then you hit: play any card, and the other side must "
          "take both cards into its hand.\n\nThe first to get rid of every card wins."},
    Entry{"help_cards_title", "Your cards"},
    Entry{"help_cards",
          "Your cards lie in four columns: spades, hearts, clubs and diamonds, the highest card in front."},
    Entry{"help_ace_title", "The Ace of Spades"},
    Entry{"help_ace", "You hold the Ace of Spades, so you open the game. It is already chosen for you."},
    Entry{"help_deal_title", "Playing a card"},
    Entry{"help_deal", "Tap a card to choose it and press DEAL, or drag the card upwards and let it go."},
    Entry{"help_user_turn_title", "Your lead"},
    Entry{"help_user_turn", "Your card was higher, so you lead the next trick: play any card you like."},
    Entry{"help_hit_title", "You were hit!"},
    Entry{"help_hit",
          "The computer had no card of your suit, so it hit you: you take your card back and one "
          "card from the computer."},
    Entry{"help_opponent_hit_title", "Hit the computer"},
    Entry{"help_opponent_hit",
          "You have no card of this suit. Play any card: the computer must take both cards."},
    Entry{"you_win", "You Win!"},
    Entry{"game_over_won", "You Won!"},
    Entry{"game_over_lost", "You Lost"},
    Entry{"coins_amount", "{0} coins"},
    Entry{"xp_amount", "{0} XP"},
    Entry{"home", "Home"},
    Entry{"replay", "Replay"},
};
// clang-format on
}  // namespace

std::string Get(std::string_view id) {
    for (const Entry& e : kTexts)
        if (e.first == id) return std::string(e.second);
    return "[Missing ID: " + std::string(id) + "]";
}

std::string Format(std::string_view id, const std::string& value) {
    std::string text = Get(id);
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

std::string_view ChooseSuitColouredId(Suit suit) {
    static constexpr std::array<std::string_view, 4> ids{"choose_spade_coloured", "choose_heart_coloured",
                                                         "choose_club_coloured", "choose_diamond_coloured"};
    return ids[static_cast<size_t>(suit)];
}

std::string_view ChooseSuitPlainId(Suit suit) {
    static constexpr std::array<std::string_view, 4> ids{"choose_spade_plain", "choose_heart_plain",
                                                         "choose_club_plain", "choose_diamond_plain"};
    return ids[static_cast<size_t>(suit)];
}

}  // namespace game::cardtext
