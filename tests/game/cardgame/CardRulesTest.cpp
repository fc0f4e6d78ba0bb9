// The card game's rules on plain hands: the deal, the computer's answer, its hit and its lead;
// and the texts its code shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "game/cardgame/CardRules.h"
#include "game/cardgame/CardTexts.h"
#include "game/text/LocalizationManager.h"

using namespace game;
namespace rules = game::cardrules;

namespace {
// These letters name suits throughout the hand tables below.
constexpr Suit S = Suit::SPADE, H = Suit::HEART, C = Suit::CLUB, D = Suit::DIAMOND;
int Id(Suit s, CardValue v) {
    return CardIdOf(s, v);
}
// Takes the value as a number, from 2 up to 14 in the tables below, where 14 is the ace.
int Id(Suit s, int v) {
    return CardIdOf(s, static_cast<CardValue>(v));
}

// Gives every suit an entry, where true means the player is thought to hold it. The arguments run
// spade, heart, club, diamond, which is not the order in which the computer picks a suit to lead.
SuitBelief Believes(bool spade, bool heart, bool club, bool diamond) {
    return {{S, spade}, {H, heart}, {C, club}, {D, diamond}};
}
}  // namespace

// Ids run through the deck 13 to a suit: the spade two is 12, so the heart ace is 13, and the
// diamond two closes the deck at 51. Sorting a hand by id therefore groups it by suit with the ace
// first, which the deal tests rely on.
TEST(CardIdsTest, DeckOrderIsSuitThenAceDownToTwo) {
    EXPECT_EQ(Id(S, CardValue::ACE), kAceOfSpades);
    EXPECT_EQ(Id(S, 2), 12);
    EXPECT_EQ(Id(H, CardValue::ACE), 13);
    EXPECT_EQ(Id(D, 2), 51);
    // The round trip over the whole deck shows that no two ids share a suit and value. The four
    // checks above only fix where the suits begin and end.
    for (int id = 0; id < kDeckSize; ++id) EXPECT_EQ(CardIdOf(SuitOfCard(id), ValueOfCard(id)), id);
}

// Tries 2 x 7 x 30 = 420 deals, covering each total from 39 to 45 with and without the
// first-launch rule.
TEST(CardDealTest, EveryDealIsDistinctSortedAndHoldsTheAceOfSpades) {
    for (bool firstLaunch : {false, true})
        for (int total = 39; total <= 45; ++total)
            for (uint64_t seed = 1; seed <= 30; ++seed) {
                // The totals span only 7 numbers and the seeds step by 131, so no two pairs of
                // seed and total share a generator state. Seed 1 with total 39 gives 170, and seed
                // 2 with the same total gives 301.
                engine::Random::InitState(seed * 131 + static_cast<uint64_t>(total));
                DealtHands h = rules::Deal(total, firstLaunch);
                // A set drops repeats, so its size falls below the dealt count when a card appears
                // twice, be it in one hand or across both.
                std::set<int> all(h.usercards.begin(), h.usercards.end());
                all.insert(h.comcards.begin(), h.comcards.end());
                size_t dealt = h.usercards.size() + h.comcards.size();
                ASSERT_EQ(all.size(), dealt) << "a card in both hands";
                ASSERT_TRUE(all.count(kAceOfSpades));
                // The ace is added on top of the count only when the draw missed it.
                ASSERT_TRUE(dealt == static_cast<size_t>(total) || dealt == static_cast<size_t>(total) + 1);
                ASSERT_TRUE(std::is_sorted(h.usercards.begin(), h.usercards.end()));
                ASSERT_TRUE(std::is_sorted(h.comcards.begin(), h.comcards.end()));
                if (firstLaunch) {
                    // The ace of spades has the lowest id, so in a sorted hand it can only be in
                    // front.
                    ASSERT_EQ(h.usercards.front(), kAceOfSpades);
                    // The ace came first, then the computer was dealt to: equal hands or one more to the
                    // player.
                    ASSERT_EQ(dealt, static_cast<size_t>(total));
                    // With 39 cards the player gets 20 and the computer 19; with 40 both get 20.
                    ASSERT_TRUE(h.usercards.size() == h.comcards.size() ||
                                h.usercards.size() == h.comcards.size() + 1);
                }
            }
}

// Looks for one deal of each outcome and stops as soon as both have been seen, with 400 seeds as
// the limit.
TEST(CardDealTest, AMissedAceGoesToEitherHand) {
    bool toPlayer = false, toComputer = false;
    for (uint64_t seed = 1; seed <= 400 && !(toPlayer && toComputer); ++seed) {
        engine::Random::InitState(seed);
        // A total of 39 leaves 13 cards of the deck undealt, so the draw can miss the ace.
        DealtHands h = rules::Deal(39, false);
        // Only a deal of 40 cards when 39 were asked for shows that the ace was added afterwards.
        // In the other deals its owner says nothing about the rule under test.
        if (h.usercards.size() + h.comcards.size() != 40) continue;  // the draw found the ace itself
        (h.usercards.front() == kAceOfSpades ? toPlayer : toComputer) = true;
    }
    EXPECT_TRUE(toPlayer);
    EXPECT_TRUE(toComputer);
}

TEST(CardFollowTest, TheComputerFollowsWhenItCanAndOnlyThen) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        DealtHands h = rules::Deal(40, false);
        for (Suit led : kAllSuits) {
            std::optional<int> answer = rules::FollowCard(h.comcards, led);
            // An empty answer has to mean exactly that the hand lacks the led suit. It must not
            // appear while a matching card is still held.
            ASSERT_EQ(answer.has_value(), rules::HasSuit(h.comcards, led));
            if (answer) {
                ASSERT_EQ(SuitOfCard(*answer), led);
                // The right suit is not enough: the card must also come from the computer's own
                // hand.
                ASSERT_NE(std::find(h.comcards.begin(), h.comcards.end(), *answer), h.comcards.end());
            }
        }
    }
    // Any card of the suit may answer, not only the highest or lowest.
    Hand hearts{Id(H, 14), Id(H, 9), Id(H, 3), Id(C, 5)};
    // Collects the answers over 60 seeds. Comparing the whole set at the end proves two things at
    // once: each of the three hearts can be played, and the club never is.
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(seed);
        seen.insert(*rules::FollowCard(hearts, H));
    }
    EXPECT_EQ(seen, (std::set<int>{Id(H, 14), Id(H, 9), Id(H, 3)}));
}

// Each case gives a hand and a belief, then checks both the card sent and the belief afterwards.
// In the first case the player is thought to lack hearts and clubs, and the club 12 goes although
// the heart has the lower id. In the fourth the only suit thought missing is spades, which the
// computer does not hold either, so its highest value, the diamond 13, goes.
TEST(CardHitTest, SendsASuitThePlayerLacksInTheComputersOrderElseItsHighestCard) {
    struct Case {
        const char* name;
        Hand comcards;
        SuitBelief belief;
        int sent;
        Suit nowBelieved;  // believed held afterwards
    };
    const Case cases[] = {
        // Clubs come before hearts in the computer's order, whatever the ids say.
        {"club before heart",
         {Id(H, 5), Id(C, 12), Id(C, 4)},
         Believes(true, false, false, true),
         Id(C, 12),
         C},
        {"diamond before heart", {Id(H, 14), Id(D, 7)}, Believes(true, false, true, false), Id(D, 7), D},
        {"spade first", {Id(S, 3), Id(D, 7)}, Believes(false, true, true, false), Id(S, 3), S},
        {"only a believed-held suit left",
         {Id(H, 5), Id(C, 2), Id(D, 13)},
         Believes(false, true, true, true),
         Id(D, 13),
         D},
        // Two aces: the first in the hand goes.
        {"highest, first on a tie",
         {Id(S, 14), Id(H, 14), Id(C, 9)},
         Believes(true, true, true, true),
         Id(S, 14),
         S},
    };
    for (const Case& c : cases) {
        // HitCard writes to the belief it is given, because the player now holds the card just
        // sent. The copy leaves the constant table unchanged and can be inspected after the call.
        SuitBelief belief = c.belief;
        EXPECT_EQ(rules::HitCard(c.comcards, belief), c.sent) << c.name;
        EXPECT_TRUE(belief[c.nowBelieved]) << c.name;
    }
}

// The lead depends on how many cards the computer holds in each suit, with a suit the player is
// thought to lack counted as zero. In the last case three hearts count 0 and one club counts 1, so
// the club is led. In the case before it every suit counts 0, and as there are no spades the
// choice falls to the clubs.
TEST(CardLeadTest, LeadRuleTable) {
    struct Case {
        const char* name;
        Hand comcards;
        SuitBelief belief;
        // A set, because some rules choose at random within a suit. A rule that fixes the card has
        // a set of one.
        std::set<int> allowed;
    };
    Hand spades3{Id(S, 10), Id(S, 6), Id(S, 2)};
    const Case cases[] = {
        {"strict maximum: any card of that suit",
         {Id(S, 9), Id(H, 13), Id(H, 8), Id(H, 4), Id(C, 6), Id(D, 3)},
         rules::FreshBelief(),
         {Id(H, 13), Id(H, 8), Id(H, 4)}},
        {"shared maximum: first card of the first tied suit (spade, club, diamond, heart)",
         {Id(S, 9), Id(H, 12), Id(H, 5), Id(C, 11), Id(C, 3), Id(D, 10), Id(D, 2)},
         rules::FreshBelief(),
         {Id(C, 11)}},
        {"shared maximum between diamond and heart: diamond first",
         {Id(H, 12), Id(H, 5), Id(D, 10), Id(D, 2)},
         rules::FreshBelief(),
         {Id(D, 10)}},
        {"all equal: a random spade",
         {Id(S, 9), Id(S, 4), Id(H, 12), Id(H, 5), Id(C, 11), Id(C, 3), Id(D, 10), Id(D, 2)},
         rules::FreshBelief(),
         {Id(S, 9), Id(S, 4)}},
        {"all counted zero, no spades: a random club",
         {Id(H, 12), Id(C, 11), Id(C, 3)},
         Believes(true, false, false, true),
         {Id(C, 11), Id(C, 3)}},
        {"a suit the player lacks counts zero",
         {Id(H, 13), Id(H, 8), Id(H, 4), Id(C, 6)},
         Believes(true, false, true, true),
         {Id(C, 6)}},
    };
    for (const Case& c : cases)
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            // Every case runs under the same 40 seeds, so a rule that fixes one card must give
            // that card for all of them.
            engine::Random::InitState(seed);
            int led = rules::LeadCard(c.comcards, c.belief);
            EXPECT_TRUE(c.allowed.count(led)) << c.name << ": led " << CardName(led);
        }
    // A strict maximum picks among the whole suit, not always one card.
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Random::InitState(seed);
        // Three spades against one heart make spades the strict maximum. The heart must never
        // appear among the collected leads.
        seen.insert(rules::LeadCard({Id(S, 10), Id(S, 6), Id(S, 2), Id(H, 3)}, rules::FreshBelief()));
    }
    EXPECT_EQ(seen, std::set<int>(spades3.begin(), spades3.end()));
}

// Texts the code puts on labels by id (the scene's fixed labels are checked with every scene's).
TEST(CardTextsTest, EveryIdTheCodeShowsIsInBothLanguageFiles) {
    for (const char* resource :
         {LocalizationManager::kEnglishResource, LocalizationManager::kSinhalaResource}) {
        std::optional<std::string> file = engine::Resources::LoadText(resource);
        // Stops the test here when the file cannot be loaded, since the text is dereferenced
        // below.
        ASSERT_TRUE(file) << resource;
        // A new table for each language, so an id present in English cannot hide one that Sinhala
        // lacks.
        LocalizationManager::Table table;
        LocalizationManager::ParseInto(*file, table);
        for (std::string_view id : cardtext::CodeIds())
            EXPECT_TRUE(table.count(id)) << resource << " lacks " << id;
        // Counts and amounts are filled in, so their texts keep the place for the number.
        for (std::string_view id : {cardtext::kCardsCount, cardtext::kCoinsAmount, cardtext::kXpAmount})
            EXPECT_NE(table[std::string(id)].find("{0}"), std::string::npos) << resource << " " << id;
    }
}
