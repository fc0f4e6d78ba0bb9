#pragma once
// One playing card of the 52-card deck. A card's id is its place in the deck: suits in the order
// of `Suit`, thirteen ids each, from the ace down to the two, so id 0 is the ace of spades and a
// hand sorted by id keeps each suit together, highest first.
#include <array>
#include <string>

#include "engine/Component.h"

namespace game {

enum class Suit { SPADE = 0, HEART = 1, CLUB = 2, DIAMOND = 3 };
enum class CardValue {
    ACE = 14,
    KING = 13,
    QUEEN = 12,
    JACK = 11,
    TEN = 10,
    NINE = 9,
    EIGHT = 8,
    SEVEN = 7,
    SIX = 6,
    FIVE = 5,
    FOUR = 4,
    THREE = 3,
    TWO = 2
};

inline constexpr int kDeckSize = 52;
inline constexpr int kCardsPerSuit = 13;
inline constexpr int kAceOfSpades = 0;
inline constexpr std::array<Suit, 4> kAllSuits{Suit::SPADE, Suit::HEART, Suit::CLUB, Suit::DIAMOND};

constexpr Suit SuitOfCard(int id) {
    return static_cast<Suit>(id / kCardsPerSuit);
}
constexpr CardValue ValueOfCard(int id) {
    return static_cast<CardValue>(14 - id % kCardsPerSuit);
}
constexpr int CardIdOf(Suit suit, CardValue value) {
    return static_cast<int>(suit) * kCardsPerSuit + (14 - static_cast<int>(value));
}
constexpr bool IsRedSuit(Suit s) {
    return s == Suit::HEART || s == Suit::DIAMOND;
}

// "Spade", "Heart", "Club", "Diamond".
const char* SuitName(Suit suit);
// "A", "K", "Q", "J", "10" ... "2".
std::string ValueLabel(CardValue value);
// "ace of spades", "10 of hearts": for logs and tests.
std::string CardName(int id);

// The component on each of the deck's card objects. The look reads the presentation flags.
class Card : public engine::Component {
  public:
    Suit suit = Suit::SPADE;
    CardValue value = CardValue::ACE;
    int id = 0;

    bool faceUp = true;
    bool dimmed = false;    // not playable now
    bool selected = false;  // the player's chosen card

    void SetId(int cardId) {
        id = cardId;
        suit = SuitOfCard(cardId);
        value = ValueOfCard(cardId);
    }
};

// A card with the player who holds it.
struct CardInfo {
    int card = 0;
    int playerId = 0;
};

}  // namespace game
