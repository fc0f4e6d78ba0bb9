#pragma once
// An on/off control: a click flips isOn and raises onValueChanged(isOn). The `graphic` (a check
// mark) is shown only while on.
#include "engine/ui/Button.h"

namespace engine::ui {

class Toggle : public Component, public PointerHandler {
  public:
    UIEvent<bool> onValueChanged;
    bool interactable = true;
    Graphic* graphic = nullptr;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // raises onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on);

    void Awake() override { Refresh(); }
    void OnPointerClick(const PointerEvent&) override;

  private:
    void Refresh();
    bool isOn_ = false;
};

// A horizontal slider over its rect: pressing or dragging sets the value from the pointer's x.
// fillRect (stretched from the left) and handleRect (anchored at the value) follow the value.
class Slider : public Component, public PointerHandler {
  public:
    UIEvent<float> onValueChanged;
    bool interactable = true;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded with wholeNumbers); raises onValueChanged on change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void Awake() override { Refresh(); }
    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override { FromPointer(e.position); }
    void OnDrag(const PointerEvent& e) override { FromPointer(e.position); }

  private:
    float Clamp(float v) const;
    void FromPointer(Vector2 screen);
    void Refresh();
    float value_ = 0;
};

}  // namespace engine::ui
