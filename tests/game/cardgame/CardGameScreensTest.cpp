// Renders the card game at its telling moments into PNGs beside the test binary, so a developer
// can look at them: the first game's help, the deal, a trick, both kinds of hit, the messages,
// the win and the game-over panels. Each must have content.
#include <filesystem>

#include "engine/RendererSdl.h"
#include "tests/game/cardgame/CardGameFixture.h"

using namespace game;

class CardGameScreensTest : public CardGameFixture {
  protected:
    // Draws only the frames that are kept: the software renderer is slow.
    void Shot(const std::string& name) {
        frontend_.SetRenderer(engine::RendererSdl::CreateOffscreen(540, 960));
        Frames(1);
        std::string path = (std::filesystem::current_path() / ("cards_" + name + ".png")).string();
        ASSERT_TRUE(frontend_.renderer()->SavePng(path));
        EXPECT_GT(std::filesystem::file_size(path), 20000u)
            << path;  // a blank frame compresses to almost nothing
        frontend_.SetRenderer(nullptr);
    }
    // The real deal with every computer card of one suit moved to the player: leading it gets hit.
    void GiveAwaySuit(Suit suit) {
        Hand user = gm->usercards, computer;
        if (gm->thrownCard) user.push_back(*gm->thrownCard);
        for (int id : gm->comcards) (SuitOfCard(id) == suit ? user : computer).push_back(id);
        gm->StartFromHands(user, computer, true);
    }
};

TEST_F(CardGameScreensTest, FirstGame) {
    Open(true, 21);
    Frames(5);
    Shot("intro");
    Press(gm->introPanel.button);
    Press(gm->introPanelPage2.button);
    Frames(12);
    Shot("deal");
    ASSERT_TRUE(Until([&] { return gm->cardHelpPanel.shown(); }, 60 * 5));
    Frames(10);
    Shot("help_cards");
    Press(gm->cardHelpPanel.button);
    Press(gm->aceHelpPanel.button);
    Shot("help_deal");
}

TEST_F(CardGameScreensTest, TricksHitsAndMessages) {
    ASSERT_TRUE(UntilPlayerMayAct());
    Frames(10);
    Shot("start");
    GiveAwaySuit(Suit::CLUB);
    ASSERT_TRUE(UntilPlayerMayAct());
    // A trick: the player leads a spade the computer can answer.
    std::vector<int> spades = cardrules::CardsOfSuit(gm->usercards, Suit::SPADE);
    ASSERT_FALSE(spades.empty());
    bool computerHasSpades = cardrules::HasSuit(gm->comcards, Suit::SPADE);
    TapCard(spades.back());
    Frames(12);
    Shot("selected");
    Press(gm->dealButton);
    if (computerHasSpades) {
        ASSERT_TRUE(Until([&] { return gm->lastCompCard.has_value(); }, 60 * 2));
        Frames(30);
        Shot("trick");
    }
    // A hit: the player leads a club, the computer has none.
    ASSERT_TRUE(Until([&] { return gm->CanAct(); }, 60 * 8));
    if (gm->thrownCard) {
        // The computer leads: pick a wrong suit for the message first, when there is one.
        Suit led = SuitOfCard(*gm->thrownCard);
        for (int id : gm->usercards)
            if (SuitOfCard(id) != led && cardrules::HasSuit(gm->usercards, led)) {
                TapCard(id);
                break;
            }
        if (gm->dealDialog.shown()) Shot("message");
        if (gm->dealDialog.shown()) Press(gm->dealDialog.button);
        GiveAwaySuit(Suit::CLUB);
        ASSERT_TRUE(UntilPlayerMayAct());
    }
    std::vector<int> clubs = cardrules::CardsOfSuit(gm->usercards, Suit::CLUB);
    ASSERT_FALSE(clubs.empty());
    TapCard(clubs.front());
    Press(gm->dealButton);
    ASSERT_TRUE(Until([&] { return gm->hitAnimating; }, 60 * 2));
    Frames(25);
    Shot("hit");
    ASSERT_TRUE(UntilPlayerMayAct());
    gm->showQuitDialog();
    Frames(2);
    Shot("quit");
}

TEST_F(CardGameScreensTest, PlayerHitsComputer) {
    ASSERT_TRUE(UntilPlayerMayAct());
    // The computer leads hearts, of which the player has none.
    Hand user, computer;
    for (int id : gm->usercards) (SuitOfCard(id) == Suit::HEART ? computer : user).push_back(id);
    for (int id : gm->comcards)
        (SuitOfCard(id) == Suit::HEART || user.size() > 22 ? computer : user).push_back(id);
    if (gm->thrownCard) computer.push_back(*gm->thrownCard);
    // Hearts strictly longest in the computer's hand.
    gm->StartFromHands(user, computer, false);
    ASSERT_TRUE(UntilPlayerMayAct());
    ASSERT_TRUE(gm->thrownCard);
    int any = gm->usercards.front();
    TapCard(any);
    Press(gm->dealButton);
    ASSERT_TRUE(Until([&] { return gm->hitAnimating; }, 60 * 2));
    Frames(50);
    Shot("player_hit");
}

TEST_F(CardGameScreensTest, WinAndLoss) {
    ASSERT_TRUE(UntilPlayerMayAct());
    Hand rest = gm->comcards;
    gm->StartFromHands({CardIdOf(Suit::CLUB, CardValue::FOUR)}, {0, 1}, false);
    ASSERT_TRUE(UntilPlayerMayAct());
    TapCard(CardIdOf(Suit::CLUB, CardValue::FOUR));
    Press(gm->dealButton);
    ASSERT_TRUE(Until([&] { return gm->winPanel->activeSelf(); }, 60 * 5));
    Frames(30);
    Shot("win");
    ASSERT_TRUE(
        Until([&] { return gm->gameOverPanel->activeSelf() && gm->replayButton->interactable; }, 60 * 5));
    Shot("game_over_won");

    Open(false, 8);
    ASSERT_TRUE(UntilPlayerMayAct());
    gm->StartFromHands(
        gm->usercards.size() > 3 ? Hand(gm->usercards.begin(), gm->usercards.begin() + 12) : gm->usercards,
        {CardIdOf(Suit::HEART, CardValue::TWO)}, true);
    ASSERT_TRUE(UntilPlayerMayAct());
    int lead = -1;
    for (int id : gm->usercards)
        if (SuitOfCard(id) != Suit::HEART) lead = id;
    ASSERT_GE(lead, 0);
    TapCard(lead);
    Press(gm->dealButton);
    ASSERT_TRUE(Until([&] { return gm->gameOverPanel->activeSelf(); }, 60 * 5));
    Frames(80);
    Shot("game_over_lost");
}

TEST_F(CardGameScreensTest, InSinhala) {
    Open(true, 21, true, "si");
    Frames(5);
    Shot("si_intro");
    Press(gm->introPanel.button);
    Press(gm->introPanelPage2.button);
    ASSERT_TRUE(Until([&] { return gm->cardHelpPanel.shown(); }, 60 * 5));
    Press(gm->cardHelpPanel.button);
    Press(gm->aceHelpPanel.button);
    Press(gm->dealButtonHelpPanel.button);
    ASSERT_TRUE(gm->CanAct());
    gm->StartFromHands({CardIdOf(Suit::SPADE, CardValue::TWO)}, {CardIdOf(Suit::HEART, CardValue::TWO)},
                       true);
    ASSERT_TRUE(UntilPlayerMayAct());
    TapCard(CardIdOf(Suit::SPADE, CardValue::TWO));
    Press(gm->dealButton);
    ASSERT_TRUE(Until([&] { return gm->gameOverPanel->activeSelf(); }, 60 * 5));
    Frames(70);
    Shot("si_game_over");
}
