// The name field's cleaning and keyboard lift, and the script detection shared by the name
// field's language log and the chat.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/text/InputFieldManager.h"
#include "game/text/KeyboardLanguageDetector.h"
#include "game/text/ScriptDetection.h"
#include "tests/engine/EngineFixture.h"

namespace game {
namespace {

TEST(NameCleaning, LettersWithTheirSignsAndDigitsStay) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"Ann 12!", "Ann12"},
        {"නිමල්", "නිමල්"},            // vowel sign and virama stay on their letters
        {"ශ්\u200dරී", "ශ්\u200dරී"},  // virama + zero-width joiner inside the word
        {"කැරම් 7", "කැරම්7"},
        {"ි ිනිමල්", "නිමල්"},          // signs with no letter before them go
        {"7ි", "7"},                    // a digit takes no sign
        {"a\u0301\u0301\u0301\u0301\u0301b", "a\u0301\u0301\u0301b"},  // a pile of signs is cut
        {"\u200dශ\u200d", "ශ"},       // a joiner at either end of a word
        {"ශ්\u200d රී", "ශ්රී"},       // a joiner before a space
        {"ශ\u200c\u202eරී\x07", "ශරී"},  // other invisible and control characters
        {"Ann😀\u0301", "Ann"},         // a sign after a dropped emoji
        {"Ann😀", "Ann"},     // beyond U+FFFF: both halves go
        {"☺x_y-z.", "xyz"},  // symbols and punctuation
        {"Ünal", "Ünal"},    // letters of any script
        {"١٢٣", "١٢٣"},      // decimal digits of any script
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(InputFieldManager::ValidateInput(c.typed), c.kept) << c.typed;
}

TEST(ScriptDetection, LanguageOfTypedText) {
    struct Case {
        const char* text;
        const char* language;
    };
    const Case cases[] = {
        {"", "Unknown"},    {"hello world", "English"}, {"Carrom\tgame", "English"}, {"abc1", "Unknown"},
        {"Hi!", "Unknown"}, {"කොහොමද", "Sinhala"},      {"hi කොහොමද 2", "Sinhala"},  {"😀", "Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyboardLanguageDetector::DetectLanguageFromText(c.text), c.language) << c.text;
}

TEST(ScriptDetection, ChatFontOfAText) {
    struct Case {
        const char* text;
        const char* font;
    };
    const Case cases[] = {
        {"Good game", "FM Font"},  // Latin only: legacy FM text reads the same way
        {"fyd| jdikdjla", "FM Font"},
        {"කැරම්", "Sinhala Unicode"},
        {"කැරම් ක්‍රීඩාව", "Mixed or Undefined"},  // the space is Latin
        {"ok කැරම්", "Mixed or Undefined"},
        {"", "Mixed or Undefined"},
        {"😀", "Mixed or Undefined"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetFontType(c.text), c.font) << c.text;
}

class NameFieldTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas_ = &engine::ui::CreateCanvas();
        panel_ = &engine::ui::CreateUIObject("NamePanel", *canvas_);
        panel_->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, -300}, {900, 400});
        field_ = &engine::ui::CreateUIObject("NameField", *panel_);
        field_->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {700, 120});
        input_ = &field_->AddComponent<engine::ui::InputField>();
        auto& placeholder =
            engine::ui::CreateUIObject("Placeholder", *field_).AddComponent<engine::ui::Text>();
        placeholder.text = "Your name";
        input_->placeholder = &placeholder;
        input_->textComponent = &engine::ui::CreateUIObject("Text", *field_).AddComponent<engine::ui::Text>();
    }
    engine::ui::RectTransform& Panel() { return *panel_->GetComponent<engine::ui::RectTransform>(); }
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    engine::GameObject* field_ = nullptr;
    engine::ui::InputField* input_ = nullptr;
};

TEST_F(NameFieldTest, TypedNameIsCleanedAndThePanelRisesOncePerKeyboard) {
    auto& manager = field_->AddComponent<InputFieldManager>();
    manager.rectBG = &Panel();
    Frames(1);
    engine::LogCapture log;
    input_->ActivateInputField();
    Frames(1);
    EXPECT_TRUE(manager.isInputFieldSelected);
    EXPECT_FALSE(input_->placeholder->enabled());
    EXPECT_EQ(Panel().anchoredPosition.y, -300 + InputFieldManager::kKeyboardLift);
    frontend_.TypeText("Ann 12!");
    Frames(3);
    EXPECT_EQ(input_->text(), "Ann12");
    EXPECT_EQ(manager.playerName, "Ann12");
    EXPECT_TRUE(log.Contains("Player Name: Ann12"));

    input_->ActivateInputField();  // a second opening while the keyboard is up
    Frames(2);
    EXPECT_EQ(Panel().anchoredPosition.y, -300 + InputFieldManager::kKeyboardLift);

    input_->DeactivateInputField();
    Frames(1);
    EXPECT_EQ(Panel().anchoredPosition.y, -300);
    EXPECT_FALSE(manager.isInputFieldSelected);
}

TEST_F(NameFieldTest, EmptiedFieldShowsItsPlaceholderAgainAndMissingPartsAreLogged) {
    auto& manager = field_->AddComponent<InputFieldManager>();
    manager.rectBG = &Panel();
    Frames(1);
    input_->ActivateInputField();
    Frames(1);
    frontend_.TypeText("!!");
    Frames(3);
    EXPECT_EQ(input_->text(), "");
    input_->DeactivateInputField();
    Frames(1);
    EXPECT_TRUE(input_->placeholder->enabled());

    engine::LogCapture log;
    auto& bare = engine::ui::CreateUIObject("Bare", *canvas_);
    bare.AddComponent<InputFieldManager>();
    Frames(2);
    EXPECT_TRUE(log.Contains("InputField component is missing on this GameObject."));
    EXPECT_TRUE(log.Contains("rectBG (background RectTransform) is not assigned."));
}

TEST_F(NameFieldTest, DetectorLogsTheLanguageOfEveryChange) {
    auto& detector = panel_->AddComponent<KeyboardLanguageDetector>();
    detector.inputField = input_;
    Frames(1);
    engine::LogCapture log;
    input_->SetText("hello world");
    input_->SetText("hello කැරම්");
    input_->SetText("r2d2");
    EXPECT_TRUE(log.Contains("Detected Language sss: English"));
    EXPECT_TRUE(log.Contains("Detected Language sss: Sinhala"));
    EXPECT_TRUE(log.Contains("Detected Language sss: Unknown"));
}

}  // namespace
}  // namespace game
