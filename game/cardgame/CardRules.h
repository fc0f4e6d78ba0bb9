#pragma once
// The rules of the card game on plain hands of card ids, with no scene objects, so the deal and
// every choice of the computer can be checked directly. Hands are kept sorted ascending (each
// suit together, highest card first). Random choices draw from engine::Random, so a seeded run
// replays exactly.
#include <map>
#include <optional>
#include <vector>

#include "game/cardgame/Card.h"

namespace game {

using Hand = std::vector<int>;
// Whether the computer believes the player still holds each suit.
using SuitBelief = std::map<Suit, bool>;

struct DealtHands {
    Hand usercards;
    Hand comcards;
};

namespace cardrules {

// All four suits believed held, as at the start of a game.
SuitBelief FreshBelief();

// Deals `totalCards` distinct cards alternately. On a first launch the player is first given the
// ace of spades and the alternation starts with the computer; otherwise it starts with the
// player. When nobody got the ace of spades it goes to a random hand. Both hands come sorted.
DealtHands Deal(int totalCards, bool firstLaunch);

bool HasSuit(const Hand& hand, Suit suit);
std::vector<int> CardsOfSuit(const Hand& hand, Suit suit);
void Insert(Hand& hand, int card);  // keeps the hand sorted
bool Remove(Hand& hand, int card);
// True when `answer` follows `led` and is higher.
bool Beats(int answer, int led);

// The computer's answer to a led card: a random card of that suit, or none (it must hit).
std::optional<int> FollowCard(const Hand& comcards, Suit led);

// The card the computer sends when it hits the player: its first card of the first suit, in the
// order spade, club, diamond, heart, that it holds and believes the player lacks (that suit is
// then believed held); failing that its highest card, the first one on a tie. `comcards` must
// not be empty.
int HitCard(const Hand& comcards, SuitBelief& userSuitAvailablity);

// The computer's lead. Per suit it counts its cards, a suit it believes the player lacks counting
// 0. One strict maximum: a random card of that suit. A maximum shared by some suits: the first
// card of the first tied suit in the order spade, club, diamond, heart. All four equal: a random
// spade, else club, else diamond, else heart. `comcards` must not be empty.
int LeadCard(const Hand& comcards, const SuitBelief& userSuitAvailablity);

}  // namespace cardrules
}  // namespace game
