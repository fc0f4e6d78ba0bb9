// The card game played in its scene: the deal and its opener, the player's taps, drags and DEAL,
// hits both ways, the end of the game and its pay-out, the help of a first game, whole games.
#include <set>

#include "engine/GameObject.h"
#include "game/cardgame/CardTexts.h"
#include "game/menu/LevelManager.h"
#include "game/profile/StoredKeys.h"
#include "tests/game/cardgame/CardGameFixture.h"

using namespace game;
using platform::PlayerPrefs;

namespace {
constexpr Suit S = Suit::SPADE, H = Suit::HEART, C = Suit::CLUB, D = Suit::DIAMOND;
// Cards are plain integer ids throughout these tests, so a hand can be written as a list of Id
// calls.
int Id(Suit s, int v) {
    return CardIdOf(s, static_cast<CardValue>(v));
}
// Picture cards carry on from ten with the ace highest, so Id(S, A) beats Id(S, K) when spades are
// led.
constexpr int A = 14, K = 13, Q = 12, J = 11;
}  // namespace

class CardGameTest : public CardGameFixture {
  protected:
    // Chooses the card and presses DEAL, as a player does.
    void Deal(int id) {
        // A tap only selects; the card leaves the hand when DEAL is pressed. The caller must first
        // wait until the player may act and pass a card that the led suit allows. A failed
        // assertion here ends this helper, not the test that called it.
        TapCard(id);
        ASSERT_EQ(gm->lastCard, id) << CardName(id) << " was not selected";
        Press(gm->dealButton);
    }
};

TEST_F(CardGameTest, CardsDealtAreDrawnFrom39To45) {
    std::set<int> seen;
    // Both ends are allowed, so 39 to 45 gives seven possible totals. The many probes are there to
    // make every one of them turn up.
    for (int i = 0; i < 400; ++i) {
        engine::GameObject& o = engine::GameObject::Create("probe");
        int total = o.AddComponent<GameManager>().TOTAL_CARDS;
        ASSERT_GE(total, 39);
        ASSERT_LE(total, 45);
        seen.insert(total);
        engine::GameObject::Destroy(&o);
        Frames(1);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(CardGameTest, TheHolderOfTheAceOfSpadesOpens) {
    bool playerOpened = false, computerOpened = false;
    // Several seeds are needed to meet both kinds of opening. The check after the loop fails if
    // either branch was never taken.
    for (uint64_t seed = 1; seed <= 14; ++seed) {
        Open(false, seed);
        ASSERT_TRUE(UntilPlayerMayAct());
        std::set<int> all(gm->usercards.begin(), gm->usercards.end());
        all.insert(gm->comcards.begin(), gm->comcards.end());
        // When the computer has opened, the ace is already on the table and in neither hand, so
        // the thrown card has to be counted too.
        if (gm->thrownCard) all.insert(*gm->thrownCard);
        ASSERT_TRUE(all.count(kAceOfSpades)) << "the ace of spades was not dealt";
        if (Holds(gm->usercards, kAceOfSpades)) {
            playerOpened = true;
            EXPECT_FALSE(gm->thrownCard);
            // Nothing has been tapped in this game, so the selection can only come from the game
            // itself.
            EXPECT_EQ(gm->lastCard, kAceOfSpades) << "the ace is chosen for the player";
        } else {
            computerOpened = true;
            EXPECT_EQ(gm->thrownCard, kAceOfSpades);
            EXPECT_EQ(gm->lastCompCard, kAceOfSpades);
            EXPECT_TRUE(gm->userTurn);
        }
        EXPECT_TRUE(gm->notePanel->activeSelf());
        EXPECT_EQ(Shown(gm->noteText->text), "All cards are not distributed\n in a 2\u2011player game");
    }
    EXPECT_TRUE(playerOpened && computerOpened);
}

TEST_F(CardGameTest, TapsDragsAndDealFollowTheLedSuit) {
    ASSERT_TRUE(UntilPlayerMayAct());
    // The last argument says whether the player leads. The computer holds two spades and two
    // diamonds and opens with a spade, so the player must follow with the 9 or the 4. The player
    // has no diamonds, which sets up the second lead at the end of the test.
    gm->StartFromHands({Id(S, 9), Id(S, 4), Id(H, K), Id(C, 3)}, {Id(S, A), Id(S, K), Id(D, 5), Id(D, 6)},
                       false);
    ASSERT_TRUE(UntilPlayerMayAct());
    ASSERT_TRUE(gm->thrownCard && SuitOfCard(*gm->thrownCard) == S) << "the computer leads its spades";
    EXPECT_TRUE(gm->table.CardOf(Id(H, K))->dimmed);
    EXPECT_FALSE(gm->table.CardOf(Id(S, 4))->dimmed);

    // A refused move has three texts. DEAL with nothing chosen names the suit when the player can
    // follow it, a tap on a card of another suit gives the coloured version, and DEAL with no suit
    // to follow gives the general one.
    Press(gm->dealButton);
    EXPECT_TRUE(gm->dealDialog.shown());
    EXPECT_EQ(gm->dealDialogText->text, "Choose a Spade card and press 'deal'");
    Press(gm->dealDialog.button);
    EXPECT_FALSE(gm->dealDialog.shown());

    TapCard(Id(H, K));
    // The refused tap must not leave the king selected, or the next DEAL could play it.
    EXPECT_FALSE(gm->lastCard);
    EXPECT_EQ(gm->dealDialogText->text,
              "Choose a Spade <color=yellow>(\u2660)</color> card and press 'DEAL'");
    Press(gm->dealDialog.button);

    TapCard(Id(S, 4));
    EXPECT_EQ(gm->lastCard, Id(S, 4));
    Frames(20);
    // The slot's x is the resting place in the column; a selected card stands 0.25 to the right of
    // it. The 20 frames before each position check let the movement finish.
    float columnX = gm->table.SlotOf(gm->usercards, Id(S, 4), false).x;
    EXPECT_NEAR(gm->table.ObjectOf(Id(S, 4))->transform().position().x, columnX + 0.25f, 1e-3f)
        << "slides out";
    // Selecting another card releases the first, so only one card stands out at a time.
    TapCard(Id(S, 9));
    Frames(20);
    EXPECT_NEAR(gm->table.ObjectOf(Id(S, 4))->transform().position().x, columnX, 1e-3f) << "slides back";

    // A drag plays a card without DEAL, but only if it goes far enough: 0.35 returns the card to
    // its slot and 0.9 plays it.
    DragCardUp(Id(S, 9), 0.35f);
    Frames(20);
    EXPECT_TRUE(Holds(gm->usercards, Id(S, 9))) << "a short drag springs back";
    EXPECT_NEAR(gm->table.ObjectOf(Id(S, 9))->transform().position().y,
                gm->table.SlotOf(gm->usercards, Id(S, 9), true).y, 1e-3f);
    DragCardUp(Id(S, 9), 0.9f);
    EXPECT_FALSE(Holds(gm->usercards, Id(S, 9))) << "a long drag plays";
    EXPECT_EQ(gm->lastUserCard, Id(S, 9));

    // The computer's ace won, so it leads again: its longest suit, diamonds, which the player lacks.
    ASSERT_TRUE(UntilPlayerMayAct());
    ASSERT_EQ(SuitOfCard(*gm->thrownCard), D);
    EXPECT_FALSE(gm->table.CardOf(Id(H, K))->dimmed) << "without the suit every card may be played";
    Press(gm->dealButton);
    EXPECT_EQ(gm->dealDialogText->text, "Choose a card before pressing \u2018DEAL\u2019");
}

TEST_F(CardGameTest, InputOutsideThePlayersTurnIsIgnored) {
    ASSERT_TRUE(UntilPlayerMayAct());
    gm->StartFromHands({Id(S, 9), Id(C, 3)}, {Id(S, A), Id(S, K), Id(D, 5)}, true);
    ASSERT_TRUE(UntilPlayerMayAct());
    Deal(Id(S, 9));
    // The taps below prove something only while the turn is still away from the player, so this is
    // asserted rather than assumed.
    ASSERT_FALSE(gm->playerTurn);
    TapCard(Id(C, 3));
    Press(gm->dealButton);
    EXPECT_FALSE(gm->lastCard);
    // During the player's own turn, DEAL with no card chosen opens this dialog, so its absence
    // shows that the press was ignored.
    EXPECT_FALSE(gm->dealDialog.shown());
    EXPECT_TRUE(Holds(gm->usercards, Id(C, 3)));
}

TEST_F(CardGameTest, AfterHittingOnHeartsTheComputerStopsLeadingHearts) {
    ASSERT_TRUE(UntilPlayerMayAct());
    // Hearts are the computer's longest suit, and they still are after the hit, because the led
    // heart comes back to its hand. Only the remembered lack of hearts can turn it to another
    // suit.
    gm->StartFromHands(
        {Id(S, 2), Id(S, 3), Id(C, 2), Id(C, 3), Id(D, 2), Id(D, 3)},
        {Id(H, A), Id(H, K), Id(H, Q), Id(H, J), Id(H, 10), Id(S, A), Id(S, K), Id(C, A), Id(C, K)}, false);
    ASSERT_TRUE(UntilPlayerMayAct());
    ASSERT_EQ(SuitOfCard(*gm->thrownCard), H) << "five hearts: the computer leads one";
    Deal(Id(D, 2));  // no hearts: the player hits
    ASSERT_TRUE(Until([&] { return gm->hitAnimating; }, 60 * 2));
    EXPECT_FALSE(gm->userSuitAvailablity[H]);
    // The hit has to play out before the next lead exists; at its end the computer has taken the
    // cards and led again.
    ASSERT_TRUE(Until([&] { return gm->CanAct(); }, 60 * 10));
    EXPECT_TRUE(Holds(gm->comcards, Id(D, 2))) << "the computer took both cards";
    for (int lead = 0; lead < 3; ++lead) {
        ASSERT_TRUE(gm->userTurn);
        Suit led = SuitOfCard(*gm->thrownCard);
        EXPECT_NE(led, H) << "lead " << lead;
        std::vector<int> follow = cardrules::CardsOfSuit(gm->usercards, led);
        ASSERT_FALSE(follow.empty());
        // The player's cards of a suit run from high to low, so the last is the lowest. If the
        // player won a trick, the player would lead next and there would be no thrown card to read
        // at the top of the loop.
        Deal(follow.back());  // the lowest: the computer keeps the lead
        ASSERT_TRUE(UntilPlayerMayAct());
        // Following other suits must not clear what the computer learned about hearts.
        ASSERT_FALSE(gm->userSuitAvailablity[H]);
    }
}

TEST_F(CardGameTest, TheGameEndsAsSoonAsAHandIsEmptyEvenDuringAHit) {
    // One position that is a single play from the end. The play is the player's card, and
    // playerWins names whose hand is empty afterwards.
    struct Case {
        const char* name;
        Hand user, computer;
        bool playerLeads;
        int play;
        bool playerWins;
    };
    // The cases cover both sides, each ending once by a hit and once by a followed trick. In the
    // first, the 5 of spades is led and the computer's only card is a heart, so hitting with it
    // empties its hand and wins. In the last, the computer's hand is already empty after it leads
    // the queen, yet the player still answers before the game is decided.
    const Case cases[] = {
        {"the computer hits with its last card", {Id(S, 5), Id(S, 6)}, {Id(H, 9)}, true, Id(S, 5), false},
        {"the player hits with the last card", {Id(C, 4)}, {Id(S, A), Id(S, 3)}, false, Id(C, 4), true},
        {"the player's last card is followed", {Id(D, 9)}, {Id(D, 3), Id(H, 2)}, true, Id(D, 9), true},
        {"the computer's last lead is followed", {Id(S, 4), Id(H, 7)}, {Id(S, Q)}, false, Id(S, 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game for each case also clears the stored values, so coins and experience start
        // unset.
        Open(false, 11);
        ASSERT_TRUE(UntilPlayerMayAct());
        gm->StartFromHands(c.user, c.computer, c.playerLeads);
        ASSERT_TRUE(UntilPlayerMayAct());
        Deal(c.play);
        ASSERT_TRUE(Until([&] { return gm->isGameOver; }, 60 * 5));
        EXPECT_EQ(gm->playerWon, c.playerWins);
        EXPECT_TRUE(c.playerWins ? gm->usercards.empty() : gm->comcards.empty());
        // Nothing more is led or played once it is over.
        ASSERT_TRUE(Until([&] { return gm->gameOverPanel->activeSelf(); }, 60 * 6));
        // Gives a game that wrongly carried on enough frames to lead or play again.
        Frames(120);
        EXPECT_FALSE(gm->playerTurn);
        EXPECT_EQ(gm->phase, GameManager::Phase::GameOver);
        EXPECT_EQ(gm->coinsText->text, c.playerWins ? "250 coins" : "0 coins");
        // A win adds 250 to the fallback of 10000. A loss writes nothing, so the key stays absent
        // and the read returns its default of -1.
        EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), c.playerWins ? 10250 : -1) << "from the 10000 fallback";
        EXPECT_EQ(gm->xpText->text, "50 XP");
        // Winner and loser both earn 50, here on top of nothing stored.
        EXPECT_EQ(PlayerPrefs::GetInt("xp"), 50);
        EXPECT_EQ(gm->trophy->activeSelf(), c.playerWins);
    }
}

TEST_F(CardGameTest, TheComputersHitGivesThePlayerBothCards) {
    ASSERT_TRUE(UntilPlayerMayAct());
    gm->StartFromHands({Id(S, 5), Id(H, 2)}, {Id(C, 9), Id(D, K), Id(H, A)}, true);
    ASSERT_TRUE(UntilPlayerMayAct());
    // Stands in for an earlier hit. The computer has no spade to follow with and must choose among
    // a club, a diamond and a heart; this flag is what points it to the diamond.
    gm->userSuitAvailablity[D] = false;  // the player once hit on diamonds
    Deal(Id(S, 5));
    ASSERT_TRUE(Until([&] { return gm->hitAnimating; }, 60 * 2));
    // Checked as soon as the animation starts: the hand already holds both cards while their
    // pictures are still moving.
    EXPECT_TRUE(Holds(gm->usercards, Id(S, 5))) << "the played card comes back";
    EXPECT_TRUE(Holds(gm->usercards, Id(D, K))) << "a diamond, believed lacking, is sent";
    // Having just been given a diamond, the player is known to hold the suit again.
    EXPECT_TRUE(gm->userSuitAvailablity[D]);
    // Cards taken in a hit must go in at their sorted place, not at the end of the hand.
    EXPECT_TRUE(std::is_sorted(gm->usercards.begin(), gm->usercards.end()));
    ASSERT_TRUE(UntilPlayerMayAct());
    EXPECT_FALSE(gm->thrownCard) << "the player leads again";
}

TEST_F(CardGameTest, GameOverButtonsWakeAfterASecondAndLead) {
    ASSERT_TRUE(UntilPlayerMayAct());
    // The shortest way to a win: the player's only card is a club, so it hits on the spade lead
    // and empties the hand.
    gm->StartFromHands({Id(C, 4)}, {Id(S, A), Id(S, 3)}, false);
    ASSERT_TRUE(UntilPlayerMayAct());
    Deal(Id(C, 4));
    ASSERT_TRUE(Until([&] { return gm->winPanel->activeSelf(); }, 60 * 5));
    EXPECT_FALSE(gm->gameOverPanel->activeSelf()) << "the win banner comes first";
    ASSERT_TRUE(Until([&] { return gm->gameOverPanel->activeSelf(); }, 60 * 3));
    EXPECT_FALSE(gm->replayButton->interactable);
    ASSERT_TRUE(Until([&] { return gm->replayButton->interactable; }, 60 * 2));
    EXPECT_EQ(gm->playerNameText->text, "Guest");
    // The replay loads a scene of the same name, so the name alone would not show that anything
    // happened. The load count does.
    int loads = engine::Scene::Current().loadCount();
    Press(gm->replayButton);
    Frames(3);
    EXPECT_EQ(engine::Scene::Current().name(), "offline");
    EXPECT_GT(engine::Scene::Current().loadCount(), loads);
    // The old gm pointer belongs to the scene that was just replaced, so the new manager is read
    // from Instance.
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_NE(GameManager::Instance->phase, GameManager::Phase::GameOver);
}

// The pay-out goes through the profile's rules: coins as one stored balance change (a profile
// answer already on its way cannot overwrite them), experience through the level table, so
// crossing a threshold signals the level-up the menu pays.
TEST_F(CardGameTest, AWinPaysCoinsAndExperienceThroughTheProfile) {
    ASSERT_TRUE(UntilPlayerMayAct());
    // Written after the deal and before the last card, so the pay-out has to start from the stored
    // values: 1000 + 250 = 1250 coins, and 190 + 50 = 240 experience, which is enough for level 2.
    PlayerPrefs::SetInt("coins", 1000);
    PlayerPrefs::SetInt("xp", 190);
    PlayerPrefs::SetInt("level", 1);
    // The counter is compared with its earlier value, since only the difference belongs to this
    // game: the 250 coins must arrive as a single change.
    const int changes = BalanceChangeCount();
    gm->StartFromHands({Id(C, 4)}, {Id(S, A), Id(S, 3)}, false);
    ASSERT_TRUE(UntilPlayerMayAct());
    Deal(Id(C, 4));
    // Paid as the win banner opens, before its pause.
    ASSERT_TRUE(Until([&] { return gm->winPanel->activeSelf(); }, 60 * 5));
    EXPECT_FALSE(gm->gameOverPanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1250);
    EXPECT_EQ(BalanceChangeCount(), changes + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("xp"), 240);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("level_up"), 1);
    ASSERT_TRUE(Until([&] { return gm->gameOverPanel->activeSelf(); }, 60 * 3));
    EXPECT_EQ(gm->coinsText->text, "250 coins");
    EXPECT_EQ(gm->xpText->text, "50 XP");
    // Read again once the panel is open, because a second payment there would show 1500 coins and
    // 290 experience.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1250) << "paid once";
    EXPECT_EQ(PlayerPrefs::GetInt("xp"), 240);
}

TEST_F(CardGameTest, BackOnTheGameOverPanelGoesHome) {
    ASSERT_TRUE(UntilPlayerMayAct());
    gm->StartFromHands({Id(D, 9)}, {Id(D, 3), Id(H, 2)}, true);
    ASSERT_TRUE(UntilPlayerMayAct());
    Deal(Id(D, 9));
    ASSERT_TRUE(Until([&] { return gm->winPanel->activeSelf(); }, 60 * 5));
    // While the win banner is up, Back must neither leave the scene nor open the quit dialog. The
    // same press leads to the menu once the panel is open.
    frontend_.PressBack();
    Frames(3);
    EXPECT_EQ(engine::Scene::Current().name(), "offline") << "the banner first: the panel is still to come";
    EXPECT_FALSE(gm->quitDialog.shown());
    ASSERT_TRUE(Until([&] { return gm->gameOverPanel->activeSelf(); }, 60 * 3));
    frontend_.PressBack();
    Frames(3);
    EXPECT_EQ(engine::Scene::Current().name(), "menu");
}

TEST_F(CardGameTest, TheFirstGameTeachesAndIsShownOnce) {
    Open(true, 5);
    // The default of 1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("first_launch", 1), 0) << "stored at once";
    EXPECT_FALSE(PlayerPrefs::HasKey("show_help")) << "the card game does not finish the tutorial";
    ASSERT_TRUE(gm->introPanel.shown());
    // Without the introduction these frames would already belong to the deal, so an empty hand
    // shows that the deal is held back.
    Frames(60);
    EXPECT_TRUE(gm->usercards.empty()) << "no deal before the introduction ends";
    Press(gm->introPanel.button);
    ASSERT_TRUE(gm->introPanelPage2.shown());
    Press(gm->introPanelPage2.button);
    ASSERT_TRUE(Until([&] { return gm->cardHelpPanel.shown(); }, 60 * 5));
    EXPECT_EQ(gm->usercards.front(), kAceOfSpades);
    EXPECT_EQ(gm->lastCard, kAceOfSpades);
    EXPECT_FALSE(gm->notePanel->activeSelf());
    // The panels come one at a time in this order, and closing one brings up the next. The player
    // may act only after the last is closed.
    for (GameManager::Panel* p : {&gm->cardHelpPanel, &gm->aceHelpPanel, &gm->dealButtonHelpPanel}) {
        ASSERT_TRUE(p->shown());
        EXPECT_FALSE(gm->CanAct()) << "help first";
        Press(p->button);
    }
    EXPECT_TRUE(gm->CanAct());
    // No tap is needed, because the ace was selected by the game.
    Press(gm->dealButton);
    EXPECT_FALSE(Holds(gm->usercards, kAceOfSpades));

    // The next game starts with the deal.
    engine::Scene::Current().LoadScene("offline");
    Frames(3);
    // Loading the scene again makes a new manager, so the pointer kept by the fixture has to be
    // renewed before use.
    gm = GameManager::Instance;
    EXPECT_FALSE(gm->introPanel.shown());
    EXPECT_EQ(gm->phase, GameManager::Phase::Dealing);
}

TEST_F(CardGameTest, TheTutorialModeShowsEveryHelpAgainAndItsOwnQuitText) {
    // Both helps are marked as already seen, so the unset flags below can only come from the
    // tutorial mode.
    PlayerPrefs::SetInt("user_turn", 0);
    PlayerPrefs::SetInt("hit_help", 0);
    // Set before the load so that the new game starts in this mode. The mode is kept outside the
    // scene and has to be put back at the end; the checks in between do not stop the test, so that
    // line is reached even when one fails.
    LevelManager::instance->gameMode = GameMode::HELP_MODE;
    engine::Scene::Current().LoadScene("offline");
    Frames(3);
    gm = GameManager::Instance;
    EXPECT_TRUE(gm->introPanel.shown());
    EXPECT_FALSE(gm->userTurnHelpShown);
    EXPECT_FALSE(gm->hitHelpShown);
    gm->showQuitDialog();
    EXPECT_EQ(Shown(gm->quitText->text), "Do you want to\nexit the tutorials?");
    EXPECT_EQ(gm->quitButtonText->text, "Exit");
    LevelManager::instance->gameMode = GameMode::MULTIPLAYER;
}

TEST_F(CardGameTest, QuitDialogLeadsToTheMenuOrBack) {
    ASSERT_TRUE(UntilPlayerMayAct());
    frontend_.PressBack();
    Frames(3);
    ASSERT_TRUE(gm->quitDialog.shown());
    EXPECT_EQ(Shown(gm->quitText->text), "Do you want to\nquit the game?");
    EXPECT_FALSE(gm->CanAct());
    // With the dialog open, a second Back closes it and returns to the game. Leaving takes the
    // dialog's own button.
    frontend_.PressBack();
    Frames(3);
    EXPECT_FALSE(gm->quitDialog.shown());
    gm->showQuitDialog();
    Press(gm->quitDialog.button);
    Frames(2);
    EXPECT_EQ(engine::Scene::Current().name(), "menu");
}

// Whole games through the scripted player: after the deal no card enters play, and a card leaves
// it only as one of the two cards of a finished trick.
TEST_F(CardGameTest, WholeGamesConserveEveryCard) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        // The first seed plays as a first launch, so the scripted player also has to get through
        // the introduction and the help panels.
        Open(seed == 1, seed);
        auto& bot = gm->gameObject().AddComponent<CardAutoplay>();
        bot.quitWhenOver = false;
        bot.printResult = false;
        // The snapshot below is valid only when the deal is complete. Either phase will do, since
        // it depends on the cards who opens.
        ASSERT_TRUE(Until(
            [&] {
                return gm->phase == GameManager::Phase::PlayerTurn ||
                       gm->phase == GameManager::Phase::ComputerLead;
            },
            60 * 60));
        // Counts both hands and the two cards on the table. A multiset keeps a card that is in two
        // places at once as two entries, which the size check against a plain set then reveals.
        auto inPlay = [&] {
            std::multiset<int> all(gm->usercards.begin(), gm->usercards.end());
            all.insert(gm->comcards.begin(), gm->comcards.end());
            for (const std::optional<int>& t : {gm->lastUserCard, gm->lastCompCard})
                if (t) all.insert(*t);
            return all;
        };
        std::multiset<int> prev = inPlay();
        std::set<int> dealt(prev.begin(), prev.end());
        ASSERT_EQ(dealt.size(), prev.size());
        std::optional<int> prevUser = gm->lastUserCard, prevComp = gm->lastCompCard;
        int tricksCleared = 0, frames = 0;
        while (!(gm->isGameOver && gm->gameOverPanel->activeSelf()) && frames < 60 * 60 * 20) {
            Frames(1);
            ++frames;
            std::multiset<int> now = inPlay();
            std::set<int> unique(now.begin(), now.end());
            ASSERT_EQ(unique.size(), now.size()) << "a card in two places";
            for (int id : now) ASSERT_TRUE(dealt.count(id)) << CardName(id) << " came from nowhere";
            // A hit moves the table cards into a hand, so the total stays the same, while a
            // finished trick takes two away: from 40 cards to 38. If the total grew, the unsigned
            // subtraction would wrap to a huge number and fail the check as well.
            if (now.size() != prev.size()) {
                ASSERT_EQ(prev.size() - now.size(), 2u) << "cards leave play only as a finished trick";
                // The table may already be empty in this frame, so the missing cards are compared
                // with those that lay there one frame earlier.
                ASSERT_TRUE(prevUser && prevComp && !now.count(*prevUser) && !now.count(*prevComp));
                ++tricksCleared;
            }
            prev = now;
            prevUser = gm->lastUserCard;
            prevComp = gm->lastCompCard;
        }
        // The loop also stops at its frame limit, so the end of the game has to be confirmed here.
        ASSERT_TRUE(gm->isGameOver) << "the game did not end";
        EXPECT_TRUE(gm->playerWon ? gm->usercards.empty() : gm->comcards.empty());
        EXPECT_GT(tricksCleared, 0);
        EXPECT_GT(bot.dragsUsed, 0);
    }
}

TEST_F(CardGameTest, EachOneTimeHelpShowsOnceAndIsRemembered) {
    struct Case {
        const char* name;
        Hand user, computer;
        bool playerLeads;
        // A pointer to member, because each case opens a new manager; it is applied to the current
        // gm only when the panel is needed.
        GameManager::Panel GameManager::*panel;
        const char* key;
        std::vector<int> plays;  // the first `before` of them lead to the help
        size_t before;
    };
    // Each position brings up the same situation twice and leaves both sides with cards, so the
    // second time is reached before the game can end. In the last case, the ace beats the 2 and
    // shows the help, then the king beats the 3 and must show nothing.
    const Case cases[] = {
        // Diamonds tie hearts and come first; then hearts, which the player lacks too.
        {"led a suit the player lacks",
         {Id(C, 5), Id(C, 6), Id(C, 7)},
         {Id(H, 9), Id(H, 8), Id(D, 4), Id(D, 3)},
         false,
         &GameManager::opponentHitHelpPanel,
         "opponent_hit_help",
         {Id(C, 7)},
         0},
        {"hit by the computer",
         {Id(S, 5), Id(S, 6), Id(S, 7)},
         {Id(H, 9), Id(H, 8), Id(C, 2)},
         true,
         &GameManager::hitHelpPanel,
         "hit_help",
         {Id(S, 5), Id(S, 6)},
         1},
        {"won a trick",
         {Id(S, A), Id(S, K), Id(C, 2)},
         {Id(S, 2), Id(S, 3), Id(H, 5)},
         true,
         &GameManager::userTurnHelpPanel,
         "user_turn",
         {Id(S, A), Id(S, K)},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A deal the player opens, so no help has come up before the chosen position.
        for (uint64_t seed = 1;; ++seed) {
            // Leaves the help keys unset, unlike the fixture's usual start, so each help is still
            // due.
            Open(false, seed, /*helpSeen=*/false);
            ASSERT_TRUE(Until([&] { return gm->phase == GameManager::Phase::PlayerTurn; }));
            // An empty table in the player's turn means that the player opens. Any other deal is
            // dropped and the next seed tried.
            if (!gm->thrownCard) break;
        }
        ASSERT_TRUE(gm->CanAct());
        gm->StartFromHands(c.user, c.computer, c.playerLeads);
        for (size_t i = 0; i < c.before; ++i) {
            ASSERT_TRUE(UntilPlayerMayAct());
            Deal(c.plays[i]);
        }
        GameManager::Panel& help = gm->*c.panel;
        ASSERT_TRUE(Until([&] { return help.shown(); }, 60 * 6));
        EXPECT_FALSE(gm->CanAct());
        // Stored as soon as the panel appears, before its button is pressed.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 1), 0);
        Press(help.button);
        for (size_t i = c.before; i < c.plays.size(); ++i) {
            ASSERT_TRUE(UntilPlayerMayAct());
            Deal(c.plays[i]);
            // Waits for either outcome, so a help that wrongly returns ends the wait at once and
            // is reported by the next line.
            ASSERT_TRUE(Until([&] { return gm->CanAct() || help.shown(); }, 60 * 6));
            EXPECT_FALSE(help.shown()) << "shown a second time";
        }
    }
}
