/*
 * Keeps the state of two controls and mirrors it into their visuals. Pointer input and the
 * notifying setters pass through the WithoutNotify setters, which store the value and call
 * Refresh; listeners run last and so see updated state.
 */
#include "engine/ui/Toggle.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Refresh();
}

void Toggle::Refresh() {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable && isActiveAndEnabled()) SetIsOn(!isOn_);
}

float Slider::Clamp(float v) const {
    // The bounds may be given in reverse, but std::clamp needs them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    // Compares the stored value, so dragging on past an end raises nothing more.
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    Refresh();
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::FromPointer(Vector2 screen) {
    if (!interactable) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0) return;
    float t = Clamp01((rt->ScreenToLocal(screen).x - r.x) / r.width);
    // For a range of 0 to 10, t = 0.46 gives 4.6, which wholeNumbers stores as 5.
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::Refresh() {
    float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0, fillRect->anchorMin.y};
        fillRect->anchorMax = {t, fillRect->anchorMax.y};
    }
    if (handleRect) {
        handleRect->anchorMin = {t, handleRect->anchorMin.y};
        handleRect->anchorMax = {t, handleRect->anchorMax.y};
    }
}

}  // namespace engine::ui
