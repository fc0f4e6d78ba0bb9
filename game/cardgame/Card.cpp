/*
 * Turns suits, values and card ids into text, with CardName building on the other two functions.
 */
#include "game/cardgame/Card.h"

#include <cctype>

namespace game {

const char* SuitName(Suit suit) {
    switch (suit) {
        case Suit::SPADE:
            return "Spade";
        case Suit::HEART:
            return "Heart";
        case Suit::CLUB:
            return "Club";
        case Suit::DIAMOND:
            return "Diamond";
    }
    return "";
}

std::string ValueLabel(CardValue value) {
    switch (value) {
        case CardValue::ACE:
            return "A";
        case CardValue::KING:
            return "K";
        case CardValue::QUEEN:
            return "Q";
        case CardValue::JACK:
            return "J";
        default:
            // Covers two to ten, whose enum values are the numbers printed on the card.
            return std::to_string(static_cast<int>(value));
    }
}

std::string CardName(int id) {
    static const char* const kValueNames[] = {"ace", "king", "queen", "jack"};
    // Rank counts down from the ace, so 0 to 3 have word names. Id 17 has rank 4 and suit 1: "10
    // of hearts".
    int rank = id % kCardsPerSuit;
    std::string value = rank < 4 ? kValueNames[rank] : ValueLabel(ValueOfCard(id));
    std::string suit = SuitName(SuitOfCard(id));
    // The cast to unsigned char matters because tolower is undefined for negative values.
    for (char& c : suit) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return value + " of " + suit + "s";
}

}  // namespace game
