// Renders the offline match at its telling moments into PNGs beside the test binary, so a
// developer can look at them (start, aim, mid-shot, foul banner, queen cover, game over), and checks
// each has content.
#include <filesystem>

#include "engine/LegacySinhala.h"
#include "engine/RendererSdl.h"
#include "game/core/FoulBanner.h"
#include "game/presentation/HudWidgets.h"
#include "game/text/LocalizationManager.h"
#include "tests/game/offline/OfflineSceneFixture.h"

using namespace game;

namespace {
constexpr float kP = 2.397f;
}

class OfflineScreensTest : public OfflineSceneFixture {
  protected:
    // Draws only the frames that are kept: the software renderer is slow.
    // Each moment at the phone sizes the layout is made for: 540×960 and the 1080×1920 canvas.
    void Shot(const std::string& name) {
        for (int width : {540, 1080}) {
            frontend_.SetRenderer(engine::RendererSdl::CreateOffscreen(width, width * 16 / 9));
            Frames(1);
            std::string file = "offline_" + name + (width == 540 ? "" : "_1080") + ".png";
            std::string path = (std::filesystem::current_path() / file).string();
            ASSERT_TRUE(frontend_.renderer()->SavePng(path));
            EXPECT_GT(std::filesystem::file_size(path), 20000u)
                << path;  // a blank frame compresses to almost nothing
            frontend_.SetRenderer(nullptr);
        }
    }
    // Puts the shooter's striker into a pocket: a foul, whose banner then shows.
    void SinkStriker() {
        ASSERT_TRUE(Until([&] { return !gm->CurrentAnimator()->isMoving; }, 60 * 20));
        ASSERT_TRUE(Until([&] { return gm->isPlayerTurn && !gm->CurrentAnimator()->isGliding(); }, 60 * 10));
        engine::GameObject* striker = gm->CurrentStriker();
        striker->GetComponent<engine::CircleCollider2D>()->SetTrigger(false);
        striker->transform().SetPosition({kP - 0.4f, -kP + 0.4f, 0});
        striker->GetComponent<engine::Rigidbody2D>()->SetVelocity({3, -3});
        gm->CurrentAnimator()->isMoving = true;
        gm->isPlayerTurn = false;
        ASSERT_TRUE(Until([&] { return engine::Scene::Current().Find("FoulBanner") != nullptr; }, 60 * 5));
    }
};

TEST_F(OfflineScreensTest, StartAimFoulAndGameOver) {
    Shot("start_panel");
    StartMatch();
    Shot("start");

    engine::Vector2 s = gm->CurrentStriker()->transform().position();
    finger().Down(Screen(s));
    for (int i = 1; i <= 6; ++i) finger().Move(Screen(s + engine::Vector2{-0.35f, -1.1f} * (i / 6.0f)));
    Frames(8);
    EXPECT_TRUE(gm->CurrentStriker()->GetComponent<OfflineStriker>()->dotsShown());
    Shot("aim");
    finger().Up();
    Frames(2);
    Frames(10);  // the break is under way
    Shot("mid_shot");

    // Sink the striker: a foul.
    SinkStriker();
    Frames(10);
    Shot("foul");

    // The queen pocketed and then covered: its display copy flies to the shooter's slot and the
    // board announces the cover.
    ASSERT_TRUE(Until([&] { return gm->isPlayerTurn && !gm->CurrentAnimator()->isGliding(); }, 60 * 10));
    gm->AnimateQueenPuck(gm->playingPlayer, {0, 0, 0});
    Frames(150);
    gm->QueenCovered(gm->playingPlayer);
    Frames(20);
    Shot("queen_cover");

    gm->GameOver(Seat::Player);
    Frames(5);
    Shot("game_over_at_once");
    Frames(120);
    Shot("game_over");
}

TEST_F(OfflineScreensTest, FoulBannersInSinhalaAreTheLegacyTextsDrawnAsSinhala) {
    LocalizationManager::Instance->SetLanguage("si");
    StartMatch();
    gm->CurrentStriker()->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0.01f});
    gm->CurrentAnimator()->isMoving = true;
    gm->isPlayerTurn = false;
    SinkStriker();
    EXPECT_EQ(gm->foulText->text, FoulBanner::Sinhala(FoulBanner::STRIKER_POCKETED));
    EXPECT_EQ(gm->foulText->fontFamily, engine::text::kLegacyFmFamily);
    // Each banner as the player sees it.
    for (std::string_view code :
         {FoulBanner::STRIKER_POCKETED, FoulBanner::OPPONENT_LAST_PIECE, FoulBanner::OWN_LAST_BEFORE_QUEEN}) {
        gm->ShowFoulMessage(code, FoulBanner::Sinhala(code));
        Frames(10);
        Shot("foul_si_" + std::string(code));
    }
    LocalizationManager::Instance->SetLanguage("en");
    gm->ShowFoulMessage(FoulBanner::STRIKER_POCKETED, FoulBanner::English(FoulBanner::STRIKER_POCKETED));
    EXPECT_EQ(gm->foulText->fontFamily, "");
}
