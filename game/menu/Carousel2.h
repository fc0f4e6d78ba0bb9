#pragma once
// The swipe carousel driven by pointer events: it takes the press from the items under the
// finger once the finger moves (so buttons on the items still click on a tap), accepts one swipe
// per press, ignores the pointer while UserInteractionEnabled is false, and keeps the items'
// pictures out of hit testing while pressed (its own picture stays hit-testable).
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/SwipeCarousel.h"

namespace game {

class Carousel2 : public SwipeCarousel, public engine::ui::PointerHandler {
  public:
    std::vector<engine::ui::RectTransform*> Elements;
    float ScaleMin = 0.7f;
    float ScaleMax = 1.0f;
    float Spacing_x = 30;
    float Spacing_y = 0;
    int SwipeThreshold = 30;
    bool UserInteractionEnabled = true;

    bool AcceptsPointer() const override { return UserInteractionEnabled; }
    bool WantsDrag() const override { return true; }
    void OnPointerDown(const engine::ui::PointerEvent& e) override;
    void OnDrag(const engine::ui::PointerEvent& e) override;
    void OnPointerUp(const engine::ui::PointerEvent& e) override;

  protected:
    std::vector<engine::ui::RectTransform*> Items() const override { return Elements; }
    float Spacing() const override { return Spacing_x; }
    float Threshold() const override { return static_cast<float>(SwipeThreshold); }
    float CurrentScale() const override { return ScaleMax; }
    float OtherScale() const override { return ScaleMin; }

  private:
    void SetChildHits(bool on);
    std::vector<engine::ui::Graphic*> switchedOff_;
    float pressX_ = 0;
};

}  // namespace game
