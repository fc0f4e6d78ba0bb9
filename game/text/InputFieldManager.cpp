#include "game/text/InputFieldManager.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Log;

std::string InputFieldManager::ValidateInput(std::string_view input) {
    using engine::text::IsCombiningMark;
    const std::u32string typed = engine::text::DecodeUtf8(input);
    auto isLetter = [](char32_t c) { return c <= 0xFFFF && engine::text::IsLetter(c); };
    std::u32string kept;
    bool inLetter = false;  // the last character kept is a letter or one of its signs
    int signs = 0;          // signs kept on the current letter
    for (size_t i = 0; i < typed.size(); ++i) {
        const char32_t c = typed[i];
        if (c > 0xFFFF) {  // both surrogate halves of an emoji are neither
            inLetter = false;
        } else if (isLetter(c)) {
            kept.push_back(c);
            inLetter = true;
            signs = 0;
        } else if (engine::text::IsDecimalDigit(c)) {
            kept.push_back(c);
            inLetter = false;
        } else if (IsCombiningMark(c) && inLetter) {
            // A letter's vowel signs and virama belong to it (a bare one, or a pile of them on one
            // letter, is not a name's).
            if (++signs <= kMaxSignsPerLetter) kept.push_back(c);
        } else if (c == kZeroWidthJoiner && inLetter && i + 1 < typed.size() && isLetter(typed[i + 1])) {
            kept.push_back(c);  // joins a virama's letter to the next one inside a word (ශ්‍රී)
        } else {
            inLetter = false;
        }
    }
    return engine::text::EncodeUtf8(kept);
}

void InputFieldManager::Start() {
    nameInputField = GetComponent<engine::ui::InputField>();
    if (!nameInputField) {
        Log::Error("InputField component is missing on this GameObject.");
    } else {
        changeListener_ =
            nameInputField->onValueChanged.AddListener([this](const std::string& t) { OnNameChanged(t); });
        endListener_ = nameInputField->onEndEdit.AddListener([this](const std::string&) { OnEndEdit(); });
        placeholderText = nameInputField->placeholder;
    }
    if (!rectBG)
        Log::Error("rectBG (background RectTransform) is not assigned.");
    else
        originalBGPosition = rectBG->anchoredPosition;
}

void InputFieldManager::Update() {
    if (!nameInputField) return;
    if (nameInputField->isFocused() && !isInputFieldSelected) {
        isInputFieldSelected = true;
        if (placeholderText) placeholderText->SetEnabled(false);
        nameInputField->ActivateInputField();
    }
    bool visible = engine::ui::InputField::keyboardVisible();
    if (visible && !isKeyboardVisible) {
        if (rectBG && UnderTheKeyboard())
            rectBG->anchoredPosition = {originalBGPosition.x, originalBGPosition.y + kKeyboardLift};
    } else if (!visible && isKeyboardVisible) {
        PutBackground();
        nameInputField->DeactivateInputField();
    }
    isKeyboardVisible = visible;
    if (putBackPending_ && !PressInProgress()) {
        putBackPending_ = false;
        if (!visible && rectBG) rectBG->anchoredPosition = originalBGPosition;
    }
}

void InputFieldManager::OnNameChanged(const std::string& text) {
    playerName = ValidateInput(text);
    if (playerName != nameInputField->text()) nameInputField->SetTextWithoutNotify(playerName);
    Log::Info("Player Name: " + playerName);
}

void InputFieldManager::OnEndEdit() {
    PutBackground();
    if (placeholderText && nameInputField->text().empty()) placeholderText->SetEnabled(true);
    isInputFieldSelected = false;
}

bool InputFieldManager::UnderTheKeyboard() const {
    auto* field = nameInputField->GetComponent<engine::ui::RectTransform>();
    engine::ui::Canvas* canvas = field ? field->canvas() : nullptr;
    auto* whole = canvas ? canvas->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!whole) return true;
    return field->canvasRect().y < whole->rect().height * kKeyboardShare;
}

bool InputFieldManager::PressInProgress() {
    const auto& in = engine::Input::state();
    return in.pointerDown || in.pointerHeld || in.pointerUp;
}

void InputFieldManager::PutBackground() {
    // The tap that closes the keyboard (on a button of the lifted panel, say) must land on what it
    // pressed: the panel goes down once that tap is over.
    if (PressInProgress()) {
        putBackPending_ = true;
        return;
    }
    if (rectBG) rectBG->anchoredPosition = originalBGPosition;
}

void InputFieldManager::OnDisable() {
    // A panel closed by that tap comes back where it belongs next time.
    if (putBackPending_ && rectBG) rectBG->anchoredPosition = originalBGPosition;
    putBackPending_ = false;
}

void InputFieldManager::OnDestroy() {
    if (!nameInputField) return;
    nameInputField->onValueChanged.RemoveListener(changeListener_);
    nameInputField->onEndEdit.RemoveListener(endListener_);
}

}  // namespace game
