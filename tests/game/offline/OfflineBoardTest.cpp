// What the offline board shows around the rules: the table's look, the backdrop, the striker's
// trail, the help gesture for an idle player and the game-over confetti.
#include "engine/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "game/core/BackgroundColorHandler.h"
#include "game/core/Bord.h"
#include "game/menu/LevelManager.h"
#include "tests/game/offline/OfflineSceneFixture.h"

using namespace game;

using OfflineBoardTest = OfflineSceneFixture;

TEST_F(OfflineBoardTest, TheBoardWearsTheChosenTablesWoodsAndTheBackdropFitsTheScreen) {
    LevelManager::instance->city = City::GALLE;
    engine_->scene().LoadScene("CarromOffline");
    Frames(2);
    engine::Scene& scene = engine::Scene::Current();
    auto* bord = scene.FindObjectOfType<Bord>();
    ASSERT_NE(bord, nullptr);
    const int galle = static_cast<int>(City::GALLE);
    EXPECT_EQ(bord->spriteRenderer->sprite.name, bord->bordSprites[galle].name);
    EXPECT_EQ(bord->spriteRenderereges->sprite.name, bord->EgescitySprites[galle].name);
    EXPECT_EQ(bord->BGartComponnent->sprite.name, bord->BGartsprites[galle].name);
    EXPECT_NE(bord->bordSprites[galle].name, bord->bordSprites[0].name);

    auto* backdrop = scene.FindObjectOfType<BackgroundColorHandler>();
    ASSERT_NE(backdrop, nullptr);
    engine::Vector3 scale = backdrop->transform().localScale();
    engine::Vector3 want = BackgroundColorHandler::ScaleForAspect(engine::Camera::main()->aspect());
    EXPECT_EQ(scale, want);
    // Whatever the shape of the phone, the backdrop covers the camera's view.
    EXPECT_GE(scale.y, 2 * engine::Camera::main()->orthographicSize);
    EXPECT_GE(scale.x, 2 * engine::Camera::main()->orthographicSize * engine::Camera::main()->aspect());
}

TEST_F(OfflineBoardTest, TheStrikerDrawsATrailThroughItsShotAndDropsItWhenTheTurnPasses) {
    StartMatch();
    engine::GameObject* first = gm->CurrentStriker();
    auto* trail = first->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    Pull({0, -1.2f});
    ASSERT_TRUE(Until([&] { return gm->CurrentAnimator()->isMoving; }, 60));
    Frames(10);
    EXPECT_TRUE(trail->emitting);
    EXPECT_GT(trail->positionCount(), 3);
    gm->NextPlayerTurn();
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
    Frames(60 * 3);
    EXPECT_FALSE(hand->GetBool("Inactive"));
    Frames(static_cast<int>(60 * striker->idleTime));
    EXPECT_TRUE(hand->GetBool("Inactive"));
    EXPECT_EQ(engine::Vector2(gesture->transform().position()),
              engine::Vector2(gm->CurrentStriker()->transform().position()));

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
    EXPECT_FALSE(gm->gameOverParticles->isAlive());
    gm->GameOver(Seat::Opponent);
    Frames(10);
    EXPECT_TRUE(gm->gameOverParticles->isPlaying());
    EXPECT_GT(gm->gameOverParticles->particleCount(), 0);
}
