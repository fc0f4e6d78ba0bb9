// Every label of every scene, hidden panels included, in both languages on a small and a large
// phone screen: each keeps inside its box and is drawn at no less than 70% of its design size.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/CarromGameManager.h"
#include "game/presentation/HudWidgets.h"
#include "game/profile/StoreManager.h"
#include "game/scenes/GameScenes.h"
#include "game/text/LocalizationManager.h"
#include "game/text/TextLocalizer.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {
namespace {

// Climbs from the object to the scene root and puts each parent's name in front, so a label L in a
// box B on a panel P reads "P/B/L". The failure messages use it to tell apart labels that share a
// name or a text.
std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name;
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

struct Screen {
    int width, height;
};

class LabelFit : public ::testing::TestWithParam<std::tuple<Screen, const char*>> {
  protected:
    // The language and player name must be stored before the test builds the engine, because the
    // managers created with the first scene work from what they find there. Line output is off for
    // the run, since every registered scene gets loaded.
    void SetUp() override {
        engine::Log::SetPrintEnabled(false);
        platform::PlayerPrefs::DeleteAll();
        platform::PlayerPrefs::SetString(LocalizationManager::kLanguageKey, std::get<1>(GetParam()));
        platform::PlayerPrefs::SetString("name", "Nimal");
    }
    // The engine was built on a reference to the frontend, so it has to go first. The prefs are
    // wiped once both are gone, which keeps this run's language and coins out of the next test.
    void TearDown() override {
        engine_.reset();
        frontend_.reset();
        platform::PlayerPrefs::DeleteAll();
        engine::Log::SetPrintEnabled(true);
    }
    std::unique_ptr<engine::HeadlessFrontend> frontend_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_P(LabelFit, EveryLabelOfEverySceneFitsItsBoxAtAReadableSize) {
    const Screen screen = std::get<0>(GetParam());
    const std::string language = std::get<1>(GetParam());
    frontend_ = std::make_unique<engine::HeadlessFrontend>(screen.width, screen.height);
    engine_ = std::make_unique<engine::Engine>(*frontend_);
    // Fills the static scene table that the loop walks, so it has to come before
    // RegisteredNames().
    RegisterGameScenes();
    int checked = 0;
    for (const std::string& name : engine::Scene::RegisteredNames()) {
        engine_->scene().LoadScene(name);
        // A load takes effect over the following frames, so the managers and labels are looked up
        // only after a few steps.
        for (int i = 0; i < 3; ++i) engine_->Step();
        // Fatal on purpose: the next line goes through this pointer, and labels in the wrong
        // language would make the rest of the walk meaningless.
        ASSERT_NE(LocalizationManager::Instance, nullptr) << name;
        ASSERT_EQ(LocalizationManager::Instance->GetCurrentLanguage(), language);
        // Texts the game writes at run time, in the screens that show them.
        if (name == "CarromOnline" && CarromGameManager::Instance) {
            // Set before the dialog opens, because the dialog picks its question by this flag.
            CarromGameManager::Instance->IsGameStarted = true;  // the give-up question, with its stake
            CarromGameManager::Instance->ShowQuitDialog();
        }
        if (name == "menu" && StoreManager::instance) {
            platform::PlayerPrefs::SetInt("coins", 1000000);
            StoreManager::instance->ShowStrore();
            StoreManager::instance->BoughtStriker(3);  // "Buy this striker for ... coins?"
        }
        // Gives the dialogs opened above time to write their texts and lay themselves out before
        // anything is measured.
        for (int i = 0; i < 2; ++i) engine_->Step();
        // Hidden labels take their language when they are shown: give them it now.
        for (auto* l : engine_->scene().FindObjectsOfTypeAll<TextLocalizer>()) l->UpdateText();
        for (auto* l : engine_->scene().FindObjectsOfTypeAll<TextLocalizerold>()) l->UpdateText();
        // The match screens' world-space labels and buttons.
        for (WorldLabel* l : engine_->scene().FindObjectsOfTypeAll<WorldLabel>()) {
            // A label with no fit width has no box to spill from, so it is neither measured nor
            // counted.
            if (l->text.empty() || l->FitWidth() <= 0) continue;
            ++checked;
            for (const WorldTextFit& fit : l->Fitted()) {
                EXPECT_TRUE(fit.fits) << "spills: " << name << " " << PathOf(l->gameObject()) << " \"" << l->text
                                      << "\" in " << l->FitWidth();
                // The floor scales with the label's own design size: at a minimum scale of 0.7, a
                // label of size 0.5 may shrink to 0.35. The 1e-4 absorbs float rounding.
                EXPECT_GE(fit.size, l->size * WorldTextFit::kMinScale - 1e-4f) << name << " " << l->text;
                EXPECT_LE(fit.lines.size(), 2u) << name << " " << l->text;
            }
        }
        for (WorldButton* b : engine_->scene().FindObjectsOfTypeAll<WorldButton>()) {
            if (b->label.empty()) continue;
            ++checked;
            const WorldTextFit fit = b->FittedLabel();
            EXPECT_TRUE(fit.fits) << "spills: " << name << " " << PathOf(b->gameObject()) << " \"" << b->label << "\"";
            // A button label's design size is 0.45 of the button's height. A button 1.0 high
            // starts from 0.45 and at a minimum scale of 0.7 may go down to 0.315.
            EXPECT_GE(fit.size, b->size.y * 0.45f * WorldTextFit::kMinScale - 1e-4f) << name << " " << b->label;
        }
        for (engine::ui::Text* t : engine_->scene().FindObjectsOfTypeAll<engine::ui::Text>()) {
            engine::ui::Canvas* canvas = t->rectTransform().canvas();
            // Only texts that are asked to fit their box are held to it. One without a canvas has
            // no scale to be measured at.
            if (!canvas || t->text.empty() || !t->fitToRect) continue;
            // Pixels per canvas unit. LayoutAt(ps) measures in pixels, so the message divides its
            // width and height by ps to make them comparable with the box.
            const float ps = canvas->scaleFactor();
            const engine::Rect r = t->rectTransform().rect();
            ++checked;
            std::ostringstream where;
            where << name << " " << PathOf(t->gameObject()) << " \"" << t->text << "\" box " << r.width << "x"
                  << r.height << " size " << t->fontSize << " drawn " << t->drawnFontSize(ps) << " lines "
                  << t->LayoutAt(ps).lineCount << " width " << t->LayoutAt(ps).width / ps << " height "
                  << t->LayoutAt(ps).height / ps;
            EXPECT_TRUE(t->FitsRect(ps)) << "spills: " << where.str();
            // The slack is one screen pixel expressed in canvas units. At a scale of 0.5 that is 2
            // units, so a size 40 text with a floor of 28 still passes when drawn at 26.
            EXPECT_GE(t->drawnFontSize(ps) + 1.0f / ps, t->fontSize * engine::ui::Text::kMinFitScale)
                << "too small: " << where.str();
        }
    }
    // Without this the test would also pass if the searches found nothing to measure.
    EXPECT_GT(checked, 100);  // the walk really saw the scenes' labels
}

INSTANTIATE_TEST_SUITE_P(PhonesAndLanguages, LabelFit,
                         ::testing::Combine(::testing::Values(Screen{540, 960}, Screen{1080, 1920}),
                                            ::testing::Values("en", "si")),
                         [](const auto& info) {
                             // Gives names such as 540_en. Only the width goes in, so a further
                             // screen needs a width of its own, or the test names would collide.
                             return std::to_string(std::get<0>(info.param).width) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
}  // namespace game
