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
    Refresh();
}

// ---- ScrollRect ----

void ScrollRect::Limits(float& minY, float& maxY, float& minX, float& maxX) const {
    minY = maxY = minX = maxX = 0;
    auto* view = GetComponent<RectTransform>();
    if (!content || !view) return;
    Rect v = view->canvasRect(), c = content->canvasRect();
    // The moves that keep the content covering the viewport; content smaller than the view
    // stays pinned to its top (or left) edge.
    minY = v.yMax() - c.yMax();
    maxY = c.height > v.height ? v.y - c.y : minY;
    minX = c.width > v.width ? v.xMax() - c.xMax() : v.x - c.x;
    maxX = v.x - c.x;
    if (c.width <= v.width) minX = maxX;
}

void ScrollRect::MoveBy(Vector2 d) {
    if (!content) return;
    float minY, maxY, minX, maxX;
    Limits(minY, maxY, minX, maxX);
    Vector2 move{horizontal ? std::clamp(d.x, minX, maxX) : 0, vertical ? std::clamp(d.y, minY, maxY) : 0};
    if (move.x == 0 && move.y == 0) return;
    content->anchoredPosition += move;
    onValueChanged.Invoke({0, verticalNormalizedPosition()});
}

void ScrollRect::OnPointerDown(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    Canvas* c = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->canvas() : nullptr;
    float s = c ? c->scaleFactor() : 1.0f;
    Vector2 d = e.delta / s;
    MoveBy(d);
    float dt = std::max(Time::deltaTime(), 1e-3f);
    velocity_ = d / dt;
}

void ScrollRect::LateUpdate() {
    if (dragging_ || velocity_.sqrMagnitude() < 1.0f) return;
    float dt = Time::deltaTime();
    MoveBy(velocity_ * dt);
    velocity_ *= std::pow(decelerationRate, dt);
}

float ScrollRect::verticalNormalizedPosition() const {
    auto* view = GetComponent<RectTransform>();
    if (!content || !view) return 1;
    Rect v = view->canvasRect(), c = content->canvasRect();
    float range = c.height - v.height;
    if (range <= 0) return 1;
    return Clamp01((v.y - c.y) / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    auto* view = GetComponent<RectTransform>();
    if (!content || !view) return;
    Rect v = view->canvasRect(), c = content->canvasRect();
    float range = c.height - v.height;
    if (range <= 0) return;
    // Target content bottom: v.y - t*range.
    float targetY = v.y - Clamp01(t) * range;
    content->anchoredPosition.y += targetY - c.y;
}

}  // namespace engine::ui
