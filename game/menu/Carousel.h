#pragma once
// A swipe carousel that reads the touch itself: a touch that begins on it (inside its rectangle and
// not under a panel drawn over it) drags it, one swipe per touch. A touch that ends without a swipe or a drag past a finger's wobble is
// a tap on the current item (onTap), so a carousel of banners needs no buttons of its own.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/SwipeCarousel.h"

namespace game {

class Carousel : public SwipeCarousel {
  public:
    std::vector<engine::ui::RectTransform*> Elements;
    float ScaleMin = 0.7f;
    float ScaleMax = 1.0f;
    float Spacing_x = 30;
    float Spacing_y = 0;
    int SwipeThreshold = 30;
    bool processInput = true;
    engine::ui::UIEvent<int> onTap;

    void Update() override;

  protected:
    std::vector<engine::ui::RectTransform*> Items() const override { return Elements; }
    float Spacing() const override { return Spacing_x; }
    float Threshold() const override { return static_cast<float>(SwipeThreshold); }
    float CurrentScale() const override { return ScaleMax; }
    float OtherScale() const override { return ScaleMin; }

  private:
    bool touching_ = false;
    float inputPositionStart_ = 0;
    float farthest_ = 0;
};

}  // namespace game
