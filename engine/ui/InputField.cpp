/*
 * Keeps one line of text and a single focus shared by all fields through a static pointer. Each
 * text change passes through Filter and then Refresh, which rebuilds the visible string from the
 * stored one. Update handles keys for the focused field only.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

std::string InputField::Filter(const std::string& value) const {
    std::u32string cps = text::DecodeUtf8(value);
    std::u32string out;
    // The limit counts kept characters, so rejected ones use up no room. For IntegerNumber a minus
    // survives only in first place: "-1-2a" becomes "-12".
    for (char32_t c : cps) {
        if (c < 0x20 || c == 0x7F) continue;  // no control characters in a one-line field
        if (contentType == ContentType::IntegerNumber && !(c >= '0' && c <= '9') &&
            !(c == '-' && out.empty()))
            continue;
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        out.push_back(c);
    }
    return text::EncodeUtf8(out);
}

void InputField::SetText(const std::string& value) {
    std::string old = text_;
    SetTextWithoutNotify(value);
    // Compared after filtering, so input that was entirely rejected raises no event.
    if (text_ != old) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Filter(value);
    Refresh();
}

void InputField::Refresh() {
    if (textComponent) {
        textComponent->richText = true;
        std::string shown = text::EscapeRichText(text_);
        // A blinking caret while editing.
        if (isFocused() && std::fmod(Time::time(), 1.0) < 0.5) shown += "|";
        textComponent->text = shown;
    }
    if (placeholder) placeholder->SetEnabled(text_.empty() && !isFocused());
}

void InputField::ActivateInputField() {
    if (!interactable) return;
    if (focused_ && focused_ != this) focused_->DeactivateInputField();
    focused_ = this;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (focused_ != this) return;
    // Focus is released before Refresh, so the caret goes, and before the event, so a listener may
    // focus another field.
    focused_ = nullptr;
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnAnyPointerDown(InputField* hit) {
    if (focused_ && focused_ != hit) focused_->DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (isActiveAndEnabled()) ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::OnDestroy() {
    // Prevents the static pointer from outliving the field; onEndEdit is not raised here.
    if (focused_ == this) focused_ = nullptr;
}

void InputField::Update() {
    if (!isFocused()) return;
    std::string next = text_;
    if (Input::backspacePressed() && !next.empty()) {
        std::u32string cps = text::DecodeUtf8(next);
        cps.pop_back();
        next = text::EncodeUtf8(cps);
    }
    next += Input::typedText();
    if (next != text_) SetText(next);
    if (Input::enterPressed()) {
        DeactivateInputField();
        return;
    }
    // Runs each focused frame even without input, since the caret blinks with time.
    Refresh();
}

}  // namespace engine::ui
