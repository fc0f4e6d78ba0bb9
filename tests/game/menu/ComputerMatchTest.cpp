// The menu's match against the computer: the computer plays player 2's turns, only those, and
// the player's touches never reach its striker while it aims.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/menu/LevelManager.h"
#include "game/offline/OfflineAutoplay.h"
#include "game/offline/OfflineGameManager.h"
#include "game/offline/OfflineStriker.h"
#include "game/offline/OfflineStrikerAnimator.h"
#include "game/offline/OflinePannelOFF.h"
#include "game/presentation/HudWidgets.h"
#include "game/scenes/CarromOfflineScene.h"
#include "game/scenes/SceneKit.h"
#include "game/striker/StrikerMover.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/SceneTestKit.h"

namespace game {
namespace {

using engine::Vector2;

class ComputerMatchTest : public scenetest::SceneFixture {
  protected:
    void SetUp() override {
        // The menu has made its choice before the match scene is built.
        Open(
            "services", [](engine::Scene& s) { EnsureServices(s); }, 11);
        platform::PlayerPrefs::SetString("name", "Ann");
        LevelManager::instance->gameMode = GameMode::OFFLINE_MODE;
        LevelManager::instance->vsComputer = true;
        LevelManager::instance->computerLevel = 2;
        engine::Scene::Register("CarromOffline", BuildCarromOfflineScene);
        engine_->scene().LoadScene("CarromOffline");
        Frames(2);
        gm = OfflineGameManager::Instance;
        ASSERT_NE(gm, nullptr);
    }
    bool Aiming(Seat seat) {
        return gm->playingPlayer == seat && gm->isPlayerTurn && !gm->CurrentAnimator()->isMoving &&
               !gm->CurrentAnimator()->isGliding();
    }
    OfflineGameManager* gm = nullptr;
};

TEST_F(ComputerMatchTest, TheComputerTakesPlayerTwosTurnsAndNoneOfPlayerOnes) {
    auto* bot = gm->GetComponent<OfflineAutoplay>();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(gm->opponentPlayer.name, "Computer (Hard)");
    EXPECT_EQ(gm->player.name, "Ann");
    // The player presses Start; the computer does not start the match for them.
    Frames(120);
    EXPECT_FALSE(gm->started);
    engine::Scene::Current().FindObjectOfType<OflinePannelOFF>()->StartGameOffline();
    ASSERT_TRUE(Until([&] { return Aiming(Seat::Player); }, 300));
    // Player 1's turn waits for the player: nothing moves by itself.
    const Vector2 restingP1 = gm->playerStriker->transform().position();
    Frames(240);
    EXPECT_EQ(bot->shotsTaken, 0);
    EXPECT_EQ(Vector2(gm->playerStriker->transform().position()), restingP1);

    // The player breaks: touch the striker and pull straight back.
    const Vector2 s = gm->CurrentStriker()->transform().position();
    frontend_.PointerDown(Screen(s));
    for (int i = 1; i <= 6; ++i) frontend_.PointerMove(Screen(s + Vector2{0, -0.9f} * (i / 6.0f)));
    frontend_.PointerUp();
    ASSERT_TRUE(Until([&] { return gm->CurrentAnimator()->isMoving; }, 120));
    ASSERT_TRUE(Until([&] { return gm->playingPlayer == Seat::Opponent && Aiming(Seat::Opponent); }, 3000));

    // While the computer aims, the player's finger on its handle moves nothing.
    const Vector2 handle = gm->upStrikerMover->transform().position();
    const float away = handle.x > 0 ? -1.3f : 1.3f;  // the player drags it the other way
    frontend_.PointerDown(Screen(handle));
    for (int i = 1; i <= 10; ++i) frontend_.PointerMove(Screen(handle + Vector2{away * i / 10, 0}));
    frontend_.PointerUp();
    for (int f = 0; f < 12; ++f) {
        Frames(1);
        EXPECT_GT(std::fabs(gm->upStrikerMover->transform().position().x - (handle.x + away)), 0.05f) << f;
    }
    ASSERT_TRUE(Until([&] { return bot->shotsTaken == 1 && gm->CurrentAnimator()->isMoving; }, 600));

    // It plays on while it pockets, and hands the turn back when it does not.
    ASSERT_TRUE(Until([&] { return gm->isGameOver || Aiming(Seat::Player); }, 40000));
    if (!gm->isGameOver) {
        const int taken = bot->shotsTaken;
        Frames(300);
        EXPECT_EQ(bot->shotsTaken, taken);
        EXPECT_TRUE(Aiming(Seat::Player));
    }
}

// The computer's turn as a person takes it: its striker glides in, it slides the handle to its
// spot, then aims with the guide showing for about a second before it shoots; the striker it
// shoots is its own, the one its slider's handle shows, and not the player's.
TEST_F(ComputerMatchTest, TheComputerSlidesThenAimsForASecondAndShootsItsOwnStriker) {
    platform::PlayerPrefs::SetInt("striker", 0);
    auto* bot = gm->GetComponent<OfflineAutoplay>();
    engine::Scene::Current().FindObjectOfType<OflinePannelOFF>()->StartGameOffline();
    ASSERT_TRUE(Until([&] { return Aiming(Seat::Player); }, 300));
    // Its look: on the striker and on the handle alike, and another than the player's.
    auto look = [](engine::GameObject* o) { return o->GetComponent<engine::SpriteRenderer>()->sprite.name; };
    EXPECT_EQ(look(gm->opponentStriker), look(&gm->upStrikerMover->gameObject()));
    EXPECT_NE(look(gm->opponentStriker), look(gm->playerStriker));
    EXPECT_EQ(look(gm->playerStriker), look(&gm->downStrikerMover->gameObject()));

    const Vector2 s = gm->CurrentStriker()->transform().position();
    frontend_.PointerDown(Screen(s));
    for (int i = 1; i <= 6; ++i) frontend_.PointerMove(Screen(s + Vector2{0, -0.9f} * (i / 6.0f)));
    frontend_.PointerUp();
    ASSERT_TRUE(Until([&] { return gm->playingPlayer == Seat::Opponent && Aiming(Seat::Opponent); }, 3000));

    // Frame by frame until it shoots: when the handle moves, and how long the aim shows.
    auto* aim = gm->opponentStriker->GetComponent<OfflineStriker>();
    float handleAt = gm->upStrikerMover->transform().position().x;
    int frame = 0, lastSlide = -1, firstAim = -1, aimFrames = 0;
    while (!gm->CurrentAnimator()->isMoving && frame < 600) {
        Frames(1);
        ++frame;
        const float x = gm->upStrikerMover->transform().position().x;
        if (std::fabs(x - handleAt) > 1e-5f) lastSlide = frame;
        handleAt = x;
        if (aim->dotsShown()) {
            if (firstAim < 0) firstAim = frame;
            ++aimFrames;
        }
    }
    ASSERT_TRUE(gm->CurrentAnimator()->isMoving);
    EXPECT_EQ(gm->CurrentStriker(), gm->opponentStriker);
    EXPECT_EQ(bot->shotsTaken, 1);
    EXPECT_GT(gm->opponentStriker->GetComponent<engine::Rigidbody2D>()->velocity().sqrMagnitude(), 0);
    EXPECT_GT(lastSlide, 0) << "the handle never slid";
    EXPECT_GT(firstAim, lastSlide) << "it aimed before it slid";
    EXPECT_GE(aimFrames, 55) << "the aim showed for " << aimFrames << " frames";  // about a second at 60 Hz
    EXPECT_EQ(aimFrames, frame - firstAim) << "the aim flickered";  // shown until the shot
}

TEST_F(ComputerMatchTest, TheComputerShowsItsRobotAndPlayAgainStartsAnotherMatchAgainstIt) {
    auto badge = [](const char* name) {
        return engine::Scene::Current().FindIncludingInactive(name)->GetComponent<AvatarBadge>();
    };
    EXPECT_EQ(badge("OpponentAvatar")->picture.name, "computer");
    EXPECT_EQ(badge("WinnerRight")->picture.name, "computer");
    EXPECT_EQ(badge("PlayerAvatar")->picture.name, "avatar");
    // The computer's card faces the player, who reads the whole table from one side.
    EXPECT_EQ(engine::Scene::Current().Find("OpponentName")->GetComponent<FacesAcross>(), nullptr);

    engine::Scene::Current().FindObjectOfType<OflinePannelOFF>()->StartGameOffline();
    Frames(10);
    gm->GameOver(Seat::Opponent);
    Frames(120);
    engine::Scene::Current().CreateObject("old match");
    ASSERT_TRUE(scenetest::TapButton(*engine_, "PlayAgainButton"));
    // The old scene's objects go with the reload (the new controller may reuse the old one's address).
    ASSERT_TRUE(Until([&] { return !engine::Scene::Current().Find("old match") && OfflineGameManager::Instance; }, 30));
    Frames(2);
    gm = OfflineGameManager::Instance;
    EXPECT_NE(gm->GetComponent<OfflineAutoplay>(), nullptr);
    EXPECT_EQ(gm->opponentPlayer.name, "Computer (Hard)") << "the same level again";
    EXPECT_FALSE(gm->isGameOver);
}

}  // namespace
}  // namespace game
