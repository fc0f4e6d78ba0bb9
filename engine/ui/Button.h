#pragma once
// A clickable control. A click is a press and a release over the same button while it is
// interactable; listeners run in the order they were added. While pressed the target graphic
// (by default the Image or other Graphic on the same object) is tinted pressedColor; when not
// interactable, disabledColor. The graphic's own color() is left alone.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A list of listeners (the UI's click and change events).
template <class... Args>
class UIEvent {
  public:
    int AddListener(std::function<void(Args...)> fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) {
        auto copy = listeners_;  // listeners may change the list
        for (auto& [id, fn] : copy) fn(args...);
    }

  private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int nextId_ = 0;
};

class Button : public Component, public PointerHandler {
  public:
    UIEvent<> onClick;
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::white();
    Color pressedColor = Color::Rgb(200, 200, 200);
    Color disabledColor = Color::Rgb(200, 200, 200, 128);

    bool isPressed() const { return pressed_; }
    // Runs the click as if the player had pressed the button (keyboard shortcuts, tests).
    void Click();

    void Awake() override;
    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

  private:
    void ApplyTint();
    bool pressed_ = false;
};

}  // namespace engine::ui
