#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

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

Vector2 ScrollRect::MoveBy(Vector2 d) {
    if (!content) return {};
    float minY, maxY, minX, maxX;
    Limits(minY, maxY, minX, maxX);
    Vector2 move{horizontal ? std::clamp(d.x, minX, maxX) : 0, vertical ? std::clamp(d.y, minY, maxY) : 0};
    if (move.x == 0 && move.y == 0) return move;
    content->anchoredPosition += move;
    onValueChanged.Invoke({0, verticalNormalizedPosition()});
    return move;
}

float ScrollRect::CanvasScale() const {
    Canvas* c = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->canvas() : nullptr;
    return c ? c->scaleFactor() : 1.0f;
}

void ScrollRect::OnPointerDown(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    Vector2 moved = MoveBy(e.delta / CanvasScale());
    // The finger's recent speed, smoothed over a few frames so one jittery frame does not fling.
    float dt = std::max(Time::deltaTime(), 1e-3f);
    velocity_ = Vector2::Lerp(velocity_, moved / dt, 0.5f);
    movedThisFrame_ = true;
}

void ScrollRect::OnPointerUp(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEvent&, float notches) {
    velocity_ = {};
    // Wheel away from the user shows what lies above: the content moves down.
    float d = -notches * scrollSensitivity;
    MoveBy(vertical ? Vector2{0, d} : Vector2{-d, 0});
}

void ScrollRect::LateUpdate() {
    float dt = Time::deltaTime();
    if (dragging_) {
        // A resting finger: the speed it would fling with fades, and is gone after a short rest.
        restSeconds_ = movedThisFrame_ ? 0 : restSeconds_ + dt;
        if (!movedThisFrame_) velocity_ *= std::pow(0.001f, dt);
        if (restSeconds_ > kRestBeforeNoFling) velocity_ = {};
        movedThisFrame_ = false;
        return;
    }
    if (velocity_.sqrMagnitude() < 1.0f) {
        velocity_ = {};
        return;
    }
    Vector2 want = velocity_ * dt;
    Vector2 moved = MoveBy(want);
    // An end reached stops that axis.
    if (std::fabs(moved.x) < std::fabs(want.x) * 0.5f) velocity_.x = 0;
    if (std::fabs(moved.y) < std::fabs(want.y) * 0.5f) velocity_.y = 0;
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
