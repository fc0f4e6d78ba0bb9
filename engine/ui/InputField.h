#pragma once
// A one-line text box. A click focuses it (one field at a time; a press anywhere else ends the
// editing); typed text is appended, Backspace removes the last character (a whole code point),
// Enter ends the editing. characterLimit counts code points (0 = none); contentType
// IntegerNumber accepts digits only. The shown text goes through the rich-text escape, so what
// a player types is never read as markup; the placeholder shows while the text is empty.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"  // kept here for older includes
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField : public Component, public PointerHandler {
  public:
    enum class ContentType { Standard, IntegerNumber };
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    bool interactable = true;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);  // applies the limit and content type; raises onValueChanged
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_ == this; }
    void ActivateInputField();
    void DeactivateInputField();

    void Awake() override { Refresh(); }
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(const PointerEvent&) override;

    // Called by the EventSystem on every pointer down with the field that was hit (or null).
    static void OnAnyPointerDown(InputField* hit);
    static InputField* focused() { return focused_; }
    // Whether the on-screen keyboard is up: a phone shows it while a field has the focus, and
    // the desktop answers the same way so panels that make room for it behave alike.
    static bool keyboardVisible() { return focused_ != nullptr; }

  private:
    std::string Filter(const std::string& value) const;
    void Refresh();
    std::string text_;
    static inline InputField* focused_ = nullptr;
};

}  // namespace engine::ui
