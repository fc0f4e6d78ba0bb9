/*
 * Holds the card game's rules as functions on hands: dealing, searching, adding and removing
 * cards, and choosing the computer's card. Hands stay sorted by id, which keeps a suit together
 * with its highest card first; Deal sorts them, Insert and Remove preserve the order, and the
 * choosers count on it when they take front() as a suit's highest. The belief map says for each
 * suit whether the user is thought to hold it: LeadCard only reads it, while HitCard also changes
 * it.
 */
#include "game/cardgame/CardRules.h"

#include <algorithm>
#include <array>

#include "engine/Random.h"

namespace game::cardrules {

namespace {
// The computer's preference when choosing among suits.
constexpr std::array<Suit, 4> kComputerSuitOrder{Suit::SPADE, Suit::CLUB, Suit::DIAMOND, Suit::HEART};

// Needs at least one card, as an empty list has no valid index to draw.
int RandomOf(const std::vector<int>& cards) {
    return cards[static_cast<size_t>(engine::Random::Between(0, static_cast<int>(cards.size()) - 1))];
}

bool Holds(const Hand& a, const Hand& b, int card) {
    return std::find(a.begin(), a.end(), card) != a.end() || std::find(b.begin(), b.end(), card) != b.end();
}
}  // namespace

SuitBelief FreshBelief() {
    SuitBelief belief;
    for (Suit s : kAllSuits) belief[s] = true;
    return belief;
}

DealtHands Deal(int totalCards, bool firstLaunch) {
    DealtHands hands;
    // The upper limit also lets the dealing loop end: past 52 cards no free id would be left to
    // draw.
    totalCards = std::clamp(totalCards, 1, kDeckSize);
    bool toPlayer = true;
    if (firstLaunch) {
        hands.usercards.push_back(kAceOfSpades);
        // The ace counts as the user's first card, so the computer gets the next one and the hands
        // still alternate.
        toPlayer = false;
    }
    while (static_cast<int>(hands.usercards.size() + hands.comcards.size()) < totalCards) {
        int card;
        do card = engine::Random::Between(0, kDeckSize - 1);
        while (Holds(hands.usercards, hands.comcards, card));
        (toPlayer ? hands.usercards : hands.comcards).push_back(card);
        toPlayer = !toPlayer;
    }
    // The ace comes on top of totalCards: ten cards dealt without it become eleven, six against
    // five.
    if (!Holds(hands.usercards, hands.comcards, kAceOfSpades))
        (engine::Random::Between(0, 1) == 0 ? hands.usercards : hands.comcards).push_back(kAceOfSpades);
    std::sort(hands.usercards.begin(), hands.usercards.end());
    std::sort(hands.comcards.begin(), hands.comcards.end());
    return hands;
}

bool HasSuit(const Hand& hand, Suit suit) {
    return std::any_of(hand.begin(), hand.end(), [suit](int c) { return SuitOfCard(c) == suit; });
}

std::vector<int> CardsOfSuit(const Hand& hand, Suit suit) {
    std::vector<int> out;
    for (int c : hand)
        if (SuitOfCard(c) == suit) out.push_back(c);
    return out;
}

void Insert(Hand& hand, int card) {
    // Finds the place that keeps the hand sorted, so no new sort is needed.
    hand.insert(std::upper_bound(hand.begin(), hand.end(), card), card);
}

bool Remove(Hand& hand, int card) {
    auto it = std::find(hand.begin(), hand.end(), card);
    if (it == hand.end()) return false;
    hand.erase(it);
    return true;
}

// A card of another suit never wins, whatever its value.
bool Beats(int answer, int led) {
    return SuitOfCard(answer) == SuitOfCard(led) && ValueOfCard(answer) > ValueOfCard(led);
}

std::optional<int> FollowCard(const Hand& comcards, Suit led) {
    std::vector<int> suit = CardsOfSuit(comcards, led);
    // An empty result means the computer has no card of the led suit.
    if (suit.empty()) return std::nullopt;
    return RandomOf(suit);
}

// Expects a hand with at least one card. It first looks for a suit the user is believed to lack
// and gives the highest card of it; a suit absent from the map counts as held.
int HitCard(const Hand& comcards, SuitBelief& userSuitAvailablity) {
    for (Suit s : kComputerSuitOrder) {
        auto belief = userSuitAvailablity.find(s);
        if (belief == userSuitAvailablity.end() || belief->second) continue;
        std::vector<int> cards = CardsOfSuit(comcards, s);
        if (cards.empty()) continue;
        // The suit counts as held again from here on, so the next call does not choose it on the
        // same belief.
        belief->second = true;
        return cards.front();
    }
    // Otherwise the highest value goes. On a tie the earlier card stays: of the kings 1 and 14,
    // the king of spades, 1.
    int best = comcards.front();
    for (int c : comcards)
        if (ValueOfCard(c) > ValueOfCard(best)) best = c;
    return best;
}

int LeadCard(const Hand& comcards, const SuitBelief& userSuitAvailablity) {
    std::map<Suit, int> count;
    for (Suit s : kAllSuits) {
        auto belief = userSuitAvailablity.find(s);
        bool held = belief == userSuitAvailablity.end() || belief->second;
        // A suit the user is believed to lack counts as 0, which steers the lead away from it.
        count[s] = held ? static_cast<int>(CardsOfSuit(comcards, s).size()) : 0;
    }
    int most = 0, least = kDeckSize;
    for (auto& [s, n] : count) {
        most = std::max(most, n);
        least = std::min(least, n);
    }
    // Equal counts include all zeros, when each suit the computer holds is believed missing from
    // the user's hand. The preference order then decides, whatever the belief.
    if (most == least) {
        for (Suit s : kComputerSuitOrder)
            if (HasSuit(comcards, s)) return RandomOf(CardsOfSuit(comcards, s));
        return comcards.front();
    }
    std::vector<Suit> top;
    for (Suit s : kComputerSuitOrder)
        if (count[s] == most) top.push_back(s);
    if (top.size() == 1) return RandomOf(CardsOfSuit(comcards, top.front()));
    // Several suits share the longest count: with three spades, three hearts and one club, the
    // highest spade is led. The count is above 0 here, so the suit has a card.
    return CardsOfSuit(comcards, top.front()).front();
}

}  // namespace game::cardrules
