#pragma once
// Serves the player-name field on the same object: only letters and digits get through, the
// placeholder hides while the field is in use, and the panel behind the field (rectBG) rises by
// kKeyboardLift while the on-screen keyboard is open, so the keyboard does not cover the field.
// The keyboard counts as open while a field has the input focus (where a phone would show it).
// A field already above the keyboard (higher than its share of the screen) is not lifted: that
// would only push the rest of its panel off the top.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {
class Graphic;
class InputField;
class RectTransform;
}  // namespace engine::ui

namespace game {

class InputFieldManager : public engine::Component {
  public:
    static constexpr float kKeyboardLift = 450;
    static constexpr float kKeyboardShare = 0.45f;  // of the screen's height, from the bottom

    engine::ui::InputField* nameInputField = nullptr;
    std::string playerName;
    engine::ui::RectTransform* rectBG = nullptr;  // set by the scene
    engine::Vector2 originalBGPosition{};
    bool isKeyboardVisible = false;
    engine::ui::Graphic* placeholderText = nullptr;
    bool isInputFieldSelected = false;

    static constexpr int kMaxSignsPerLetter = 3;
    static constexpr char32_t kZeroWidthJoiner = 0x200D;

    // Keeps the letters (any script) and decimal digits of `input`, with the combining signs of
    // each kept letter (vowel signs, the virama; at most kMaxSignsPerLetter) and a zero-width
    // joiner between two letters of a word: "නිමල්" and "ශ්‍රී" stay whole. Spaces,
    // punctuation, symbols, emoji (beyond U+FFFF), signs with no letter before them and every
    // other control character go.
    static std::string ValidateInput(std::string_view input);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnNameChanged(const std::string& text);
    void OnEndEdit();
    void PutBackground();
    static bool PressInProgress();
    bool UnderTheKeyboard() const;
    bool putBackPending_ = false;
    int changeListener_ = 0;
    int endListener_ = 0;
};

}  // namespace game
