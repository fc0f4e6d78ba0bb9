// What the offline board shows around the rules: the table's look, the backdrop, the striker's
// trail, the help gesture for an idle player, whose turn it is, and the game-over panel.
#include <tuple>

#include "engine/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "game/core/BackgroundColorHandler.h"
#include "game/core/Bord.h"
#include "game/menu/LevelManager.h"
#include "game/presentation/HudWidgets.h"
#include "game/striker/StrikerMover.h"
#include "tests/game/offline/OfflineSceneFixture.h"

using namespace game;

using OfflineBoardTest = OfflineSceneFixture;

// Plays the offline scene and checks what is drawn around the rules. Most tests begin with
// StartMatch, then act through a simulated finger or call the game manager directly, run a number
// of frames and read the state of renderers, animators and labels. Frame counts stand for time at
// 60 frames a second, so a changed duration in the game can require a changed count here. The turn
// passes through NextPlayerTurn, after which the manager's current striker is a different object.
TEST_F(OfflineBoardTest, TheBoardWearsTheChosenTablesWoodsAndTheBackdropFitsTheScreen) {
    // Chosen before the load, as the board dresses itself when its scene starts.
    LevelManager::instance->city = City::GALLE;
    engine_->scene().LoadScene("CarromOffline");
    Frames(2);
    engine::Scene& scene = engine::Scene::Current();
    auto* bord = scene.FindObjectOfType<Bord>();
    ASSERT_NE(bord, nullptr);
    // The city's number is the index into all three sprite lists.
    const int galle = static_cast<int>(City::GALLE);
    EXPECT_EQ(bord->spriteRenderer->sprite.name, bord->bordSprites[galle].name);
    EXPECT_EQ(bord->spriteRenderereges->sprite.name, bord->EgescitySprites[galle].name);
    EXPECT_EQ(bord->BGartComponnent->sprite.name, bord->BGartsprites[galle].name);
    // Without this, the checks above could pass on a board that kept the first table's look.
    EXPECT_NE(bord->bordSprites[galle].name, bord->bordSprites[0].name);

    auto* backdrop = scene.FindObjectOfType<BackgroundColorHandler>();
    ASSERT_NE(backdrop, nullptr);
    engine::Vector3 scale = backdrop->transform().localScale();
    engine::Vector3 want = BackgroundColorHandler::ScaleForAspect(engine::Camera::main()->aspect());
    EXPECT_EQ(scale, want);
    // Whatever the shape of the phone, the backdrop covers the camera's view.
    EXPECT_GE(scale.y, 2 * engine::Camera::main()->orthographicSize);
    // The orthographic size is half the view's height. A size of 5 at aspect 0.5625 shows 10 by
    // 5.625 units, and the backdrop must be at least that large.
    EXPECT_GE(scale.x, 2 * engine::Camera::main()->orthographicSize * engine::Camera::main()->aspect());
}

TEST_F(OfflineBoardTest, TheStrikerDrawsATrailThroughItsShotAndDropsItWhenTheTurnPasses) {
    StartMatch();
    // Kept for later, because CurrentStriker returns the other one once the turn has passed.
    engine::GameObject* first = gm->CurrentStriker();
    auto* trail = first->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    Pull({0, -1.2f});
    ASSERT_TRUE(Until([&] { return gm->CurrentAnimator()->isMoving; }, 60));
    Frames(10);
    EXPECT_TRUE(trail->emitting);
    EXPECT_GT(trail->positionCount(), 3);
    gm->NextPlayerTurn();
    // No frame runs after the turn passes, so the trail has to stop within that call.
    EXPECT_FALSE(trail->emitting);
    EXPECT_NE(gm->CurrentStriker(), first);
    auto* next = gm->CurrentStriker()->GetComponent<engine::TrailRenderer>();
    Frames(40);  // past the first half second of the glide in
    EXPECT_TRUE(next->emitting);
}

TEST_F(OfflineBoardTest, AnIdlePlayerIsShownHowToPullUntilAPullStarts) {
    StartMatch();
    engine::GameObject* gesture = engine::Scene::Current().FindIncludingInactive("Help Gesture");
    ASSERT_NE(gesture, nullptr);
    auto* hand = gesture->GetComponentInChildren<engine::ui::Animator>(true);
    ASSERT_NE(hand, nullptr);
    auto* striker = gm->CurrentStriker()->GetComponent<OfflineStriker>();
    // Three seconds are too short for the hint. The next wait adds the whole idle time on top, so
    // the limit is passed with three seconds to spare.
    Frames(60 * 3);
    EXPECT_FALSE(hand->GetBool("Inactive"));
    Frames(static_cast<int>(60 * striker->idleTime));
    // The flag describes the player, not the hand: true means idle, and the hint is showing.
    EXPECT_TRUE(hand->GetBool("Inactive"));
    EXPECT_EQ(engine::Vector2(gesture->transform().position()),
              engine::Vector2(gm->CurrentStriker()->transform().position()));

    // The finger stays down during the check, so it is the start of the pull that hides the hint,
    // not the shot.
    engine::Vector2 s = gm->CurrentStriker()->transform().position();
    finger().Down(Screen(s));
    finger().Move(Screen(s + engine::Vector2{0, -0.6f}));
    Frames(3);
    EXPECT_FALSE(hand->GetBool("Inactive"));
    finger().Up();
}

TEST_F(OfflineBoardTest, GameOverThrowsConfettiOverThePanel) {
    StartMatch();
    ASSERT_NE(gm->gameOverParticles, nullptr);
    // Shows that the confetti comes from the game-over call and was not running already.
    EXPECT_FALSE(gm->gameOverParticles->isAlive());
    gm->GameOver(Seat::Opponent);
    Frames(10);
    EXPECT_TRUE(gm->gameOverParticles->isPlaying());
    EXPECT_GT(gm->gameOverParticles->particleCount(), 0);
}

TEST_F(OfflineBoardTest, TheWaitingStrikerRestsOutOfSightInItsHandleAndTheTurnCueFollowsThePlayer) {
    StartMatch();
    // The waiting striker is hidden by its renderer alone; the object stays in the scene and its
    // position can still be read.
    auto shown = [](engine::GameObject* striker) {
        return striker->GetComponent<engine::SpriteRenderer>()->enabled();
    };
    auto* p1Card = engine::Scene::Current().Find("PlayerPanel")->GetComponent<PlayerPanel>();
    auto* p2Card = engine::Scene::Current().Find("OpponentPanel")->GetComponent<PlayerPanel>();
    EXPECT_TRUE(shown(gm->playerStriker));
    EXPECT_FALSE(shown(gm->opponentStriker));
    EXPECT_NEAR(gm->opponentStriker->transform().position().y, gm->upStrikerMover->transform().position().y,
                1e-4);
    EXPECT_TRUE(p1Card->lit());
    EXPECT_FALSE(p2Card->lit());
    // Compared as a difference, so the test does not depend on the configured turn length: 300
    // frames are 5 seconds.
    int before = gm->playerLoader->SecondsLeft();
    Frames(60 * 5);
    EXPECT_EQ(gm->playerLoader->SecondsLeft(), before - 5);  // the ring counts the seconds down

    gm->NextPlayerTurn();
    Frames(90);  // both glides are over
    EXPECT_FALSE(shown(gm->playerStriker));
    EXPECT_TRUE(shown(gm->opponentStriker));
    EXPECT_FALSE(p1Card->lit());
    EXPECT_TRUE(p2Card->lit());
}

TEST_F(OfflineBoardTest, TheGameOverPanelShowsTheFinalScoreAtOnceInEachPlayersOwnColour) {
    StartMatch();
    // Sets the final score by hand instead of playing to it; the panel must show it as 4 and 9,
    // the player's first.
    gm->rules.playerScore = 4;
    gm->rules.opponentScore = 9;
    // The last shot covered the queen and the last piece together: its flash and any banner
    // would otherwise show through the panel.
    gm->AnimateQueenPuck(Seat::Opponent, {0, 0, 0});
    gm->QueenCovered(Seat::Opponent);
    gm->ShowFoulMessage("", "a banner");
    gm->GameOver(Seat::Opponent);
    // A single frame, so a score that counted up or a banner that faded out would fail.
    Frames(1);
    EXPECT_FALSE(gm->bordAnim->activeSelf());
    EXPECT_FALSE(gm->foulBanner->activeSelf());
    EXPECT_EQ(gm->gameOverScoreText->text, "4 \u2013 9");
    EXPECT_EQ(gm->gameOverOpponentName->text, gm->opponentPlayer.name);
    engine::Scene& scene = engine::Scene::Current();
    // Each row ties a seat's corner badge to its card and its badge on the final panel. The
    // corner's colour is the reference for the other two.
    for (auto [corner, card, winner] : {std::tuple{"PlayerAvatar", "PlayerPanel", "WinnerLeft"},
                                        std::tuple{"OpponentAvatar", "OpponentPanel", "WinnerRight"}}) {
        engine::Color colour = scene.Find(corner)->GetComponent<AvatarBadge>()->color;
        EXPECT_EQ(scene.Find(card)->GetComponent<PlayerPanel>()->accent, colour) << card;
        EXPECT_EQ(scene.Find(winner)->GetComponent<AvatarBadge>()->color, colour) << winner;
    }
}
