#pragma once
// A scroll view: dragging inside it moves `content` (a RectTransform child, usually anchored to
// the top) vertically and/or horizontally, clamped so the content never leaves the viewport
// (this object's rect; put a RectMask on it to clip). The content follows the finger exactly;
// released, it glides on at the finger's recent speed and slows by `decelerationRate` per
// second, stopping at the ends. A finger that rests before letting go leaves no glide. The mouse
// wheel over it scrolls by `scrollSensitivity` canvas units a notch (the horizontal axis when
// it only scrolls horizontally).
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component, public PointerHandler {
  public:
    RectTransform* content = nullptr;
    bool vertical = true;
    bool horizontal = false;
    float decelerationRate = 0.135f;  // velocity kept after one second of gliding
    float scrollSensitivity = 140;    // canvas units per wheel notch
    UIEvent<Vector2> onValueChanged;

    // 1 = top, 0 = bottom (as the engine it mimics).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    // Canvas units per second the content is gliding at (0 when still or held).
    Vector2 velocity() const { return dragging_ ? Vector2{} : velocity_; }
    bool isDragging() const { return dragging_; }

    bool WantsDrag() const override { return true; }
    bool WantsScroll() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnScroll(const PointerEvent&, float notches) override;
    void LateUpdate() override;

  private:
    void Limits(float& minY, float& maxY, float& minX, float& maxX) const;
    // Moves the content, clamped; returns the part of the move that happened.
    Vector2 MoveBy(Vector2 canvasDelta);
    float CanvasScale() const;
    bool dragging_ = false;
    bool movedThisFrame_ = false;
    float restSeconds_ = 0;
    static constexpr float kRestBeforeNoFling = 0.1f;
    Vector2 velocity_{};
};

}  // namespace engine::ui
