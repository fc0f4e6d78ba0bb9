// The tutorial scene on the headless engine, played through the scripted finger; renders each of
// its screens into PNGs beside the test binary (welcome, slide hint, pull hint, completion).
#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/presentation/HudWidgets.h"
#include "game/scenes/CarromHelpScene.h"
#include "game/text/LocalizationManager.h"
#include "game/tutorial/HelpManager.h"
#include "game/tutorial/HelpStriker.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/SceneTestKit.h"

using namespace game;
using engine::Vector2;
using platform::PlayerPrefs;

class HelpLessonTest : public scenetest::SceneFixture {
  protected:
    void SetUp() override {
        Open("CarromHelp", BuildCarromHelpScene, 3);
        PlayerPrefs::SetInt("show_help", 1);  // as the splash leaves it for a new player
        hm = HelpManager::Instance;
        ASSERT_NE(hm, nullptr);
        languagePanel = LocalizationManager::Instance ? LocalizationManager::Instance->LanguePannel : nullptr;
    }
    // Presses `from`, moves by `by` in a few steps and, unless told, lets go.
    void Drag(Vector2 from, Vector2 by, bool release = true) {
        finger().Down(Screen(from));
        for (int i = 1; i <= 6; ++i) finger().Move(Screen(from + by * (i / 6.0f)));
        finger().Wait(3);
        if (release) finger().Up();
        Frames(12);
    }
    // The lesson opens with the language choice over it; the player closes it.
    void CloseLanguagePanel() {
        engine::GameObject* close = languagePanel ? languagePanel->FindChild("CloseButton") : nullptr;
        ASSERT_TRUE(scenetest::TapUi(*engine_, close));
        Frames(6);
        ASSERT_FALSE(languagePanel->activeInHierarchy());
    }
    std::string Label(const char* name) {
        engine::GameObject* o = engine::Scene::Current().FindIncludingInactive(name);
        auto* label = o ? o->GetComponent<WorldLabel>() : nullptr;
        return label ? label->text : "";
    }
    Vector2 StrikerAt() { return hm->striker->transform().position(); }
    Vector2 HandleAt() { return hm->strikerHandler->transform().position(); }
    HelpStriker& striker() { return *hm->striker->GetComponent<HelpStriker>(); }
    void Shot(const std::string& name) { SceneFixture::Shot("tutorial_" + name); }

    HelpManager* hm = nullptr;
    engine::GameObject* languagePanel = nullptr;
};

TEST_F(HelpLessonTest, APullBeforeTheHandleWasEverDraggedDoesNothing) {
    CloseLanguagePanel();
    Tap("ContinueButton");
    ASSERT_TRUE(Shown("Ball"));
    Drag(StrikerAt(), {0, -1.2f});
    EXPECT_FALSE(striker().dotsShown());
    EXPECT_FALSE(striker().isMoving);
    EXPECT_EQ(hm->striker->GetComponent<engine::Rigidbody2D>()->velocity().sqrMagnitude(), 0);
    EXPECT_FALSE(hm->isDragged);
    EXPECT_TRUE(Shown("DragHelpRight"));
    EXPECT_FALSE(hm->isComplete());
}

TEST_F(HelpLessonTest, WelcomeSlidePullAndShotLeadToTheMenuWithTheTutorialMarkedDone) {
    EXPECT_TRUE(Shown("WelcomePanel"));
    EXPECT_FALSE(Shown("Ball"));
    EXPECT_FALSE(Shown("StrikerHandleDown"));
    EXPECT_EQ(engine::AudioRecorder::Count("player_turn"), 1);
    // The language choice comes first: while it is up the welcome panel's buttons do nothing.
    ASSERT_NE(languagePanel, nullptr);
    EXPECT_TRUE(languagePanel->activeInHierarchy());
    Shot("language");
    Tap("ContinueButton");
    EXPECT_TRUE(Shown("WelcomePanel"));  // the panel above took the tap
    if (languagePanel->activeInHierarchy()) CloseLanguagePanel();
    Shot("welcome");
    Tap("LanguageButton");
    EXPECT_TRUE(languagePanel->activeInHierarchy());
    CloseLanguagePanel();

    Tap("ContinueButton");
    EXPECT_FALSE(Shown("WelcomePanel"));
    EXPECT_TRUE(Shown("DragText"));
    EXPECT_FALSE(Shown("PullText"));
    EXPECT_TRUE(Shown("DragBubble"));
    EXPECT_TRUE(Shown("DragHelpRight"));
    Frames(40);
    Shot("slide_hint");

    // Slide: the striker follows the handle; letting go brings the pull hint.
    Drag(HandleAt(), {0.8f, 0}, false);
    EXPECT_TRUE(hm->isDragged);
    EXPECT_FALSE(Shown("DragBubble"));
    EXPECT_FALSE(Shown("DragHelpRight"));
    EXPECT_NEAR(StrikerAt().x, 0.8f, 1e-3);
    finger().Up();
    Frames(4);
    EXPECT_TRUE(Shown("PullText"));
    EXPECT_FALSE(Shown("DragText"));
    EXPECT_TRUE(Shown("DragHelpDown"));
    Frames(40);
    Shot("pull_hint");

    // Pull: the first aim hides the pull hint; the shot rests and completes the lesson.
    Drag(StrikerAt(), {0.2f, -1.3f}, false);
    EXPECT_TRUE(striker().dotsShown());
    EXPECT_FALSE(Shown("DragHelpDown"));
    Shot("aim");
    finger().Up();
    ASSERT_TRUE(Until([&] { return striker().isMoving; }, 30));
    ASSERT_TRUE(Until([&] { return hm->isComplete(); }, 60 * 15));
    EXPECT_TRUE(Shown("CompletionPanel"));
    EXPECT_FALSE(Shown("HelpPanel"));
    EXPECT_TRUE(hm->completionParticles->isPlaying());
    EXPECT_EQ(engine::AudioRecorder::Count("win"), 1);
    Frames(45);
    Shot("complete");

    Tap("PlayButton");
    Frames(2);
    EXPECT_EQ(engine::Scene::Current().name(), "menu");
    EXPECT_EQ(PlayerPrefs::GetInt("show_help", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Chak_FristJson", -1), 1);
}

TEST_F(HelpLessonTest, SinhalaChosenOnTheWelcomePanelReachesTheHintsShownLater) {
    ASSERT_TRUE(scenetest::TapUi(*engine_, languagePanel->FindChild("SinhalaButton")));
    Frames(6);
    CloseLanguagePanel();
    EXPECT_TRUE(engine::text::ContainsSinhala(Label("WelcomeTitle")));
    Tap("ContinueButton");
    EXPECT_TRUE(engine::text::ContainsSinhala(Label("DragLine"))) << Label("DragLine");
    Frames(40);
    Shot("slide_hint_si");
    Drag(HandleAt(), {-0.6f, 0});
    EXPECT_TRUE(engine::text::ContainsSinhala(Label("PullLine"))) << Label("PullLine");
    Frames(40);
    Shot("pull_hint_si");
}

struct LessonShot {
    const char* name;
    Vector2 pull;
    friend void PrintTo(const LessonShot& c, std::ostream* os) { *os << c.name; }
};

class HelpLessonShotTest : public HelpLessonTest, public ::testing::WithParamInterface<LessonShot> {};

TEST_P(HelpLessonShotTest, AnyShotThatComesToRestCompletesTheLesson) {
    CloseLanguagePanel();
    Tap("ContinueButton");
    Drag(HandleAt(), {-0.5f, 0});
    Drag(StrikerAt(), GetParam().pull);
    ASSERT_TRUE(Until([&] { return hm->isComplete(); }, 60 * 15));
    EXPECT_TRUE(Shown("CompletionPanel"));
    // "Well done!" waits for the whole shot: nothing on the board moves once it shows.
    std::vector<Vector2> at;
    for (engine::Rigidbody2D* rb : hm->pieces) at.push_back(rb->transform().position());
    Frames(30);
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_LT((Vector2(hm->pieces[i]->transform().position()) - at[i]).magnitude(), 1e-4f) << "piece " << i;
}

// Along the baseline it touches nothing at all; the full pull breaks the opening; the soft one
// stops the striker against the pack while the pieces it hit still run.
INSTANTIATE_TEST_SUITE_P(Shots, HelpLessonShotTest,
                         ::testing::Values(LessonShot{"SidewaysTouchingNothing", {0.6f, 0}},
                                           LessonShot{"FullBreak", {0, -1.5f}},
                                           LessonShot{"SoftIntoThePack", {0, -0.6f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Back key at each step: it closes the language choice first; before the end it leaves the
// lesson undone (the next start brings it back); once complete it finishes it.
TEST_F(HelpLessonTest, BackClosesTheLanguageChoiceThenLeavesForTheMenu) {
    ASSERT_TRUE(languagePanel->activeInHierarchy());
    frontend_.PressBack();
    Frames(3);
    EXPECT_FALSE(languagePanel->activeInHierarchy());
    EXPECT_EQ(engine::Scene::Current().name(), "CarromHelp");
    EXPECT_TRUE(Shown("WelcomePanel"));

    Tap("ContinueButton");
    Drag(HandleAt(), {0.5f, 0});
    frontend_.PressBack();
    Frames(3);
    EXPECT_EQ(engine::Scene::Current().name(), "menu");
    EXPECT_EQ(PlayerPrefs::GetInt("show_help", -1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Chak_FristJson"));
}

TEST_F(HelpLessonTest, BackAfterTheShotFinishesTheLesson) {
    CloseLanguagePanel();
    Tap("ContinueButton");
    Drag(HandleAt(), {-0.5f, 0});
    Drag(StrikerAt(), {0.6f, 0});
    ASSERT_TRUE(Until([&] { return hm->isComplete(); }, 60 * 15));
    frontend_.PressBack();
    Frames(3);
    EXPECT_EQ(engine::Scene::Current().name(), "menu");
    EXPECT_EQ(PlayerPrefs::GetInt("show_help", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Chak_FristJson", -1), 1);
}
