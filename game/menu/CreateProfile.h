#pragma once
// The first-run cover's pager of intro pages: one page per swipe, the current page enlarged and
// fully opaque, the others smaller and half transparent. Pages take the window's width.
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/SwipeCarousel.h"

namespace game {

class CreateProfile : public SwipeCarousel {
  public:
    engine::ui::RectTransform* cartoonWindow = nullptr;  // its width is the page width
    std::vector<engine::ui::RectTransform*> introImages;
    int spaceBetweenProfileImages = 30;
    int swipeThrustHold = 30;
    bool canSwipe = true;
    // Dots under the pages: the current one lit.
    std::vector<engine::ui::Graphic*> pageDots;

    void Update() override;

  protected:
    std::vector<engine::ui::RectTransform*> Items() const override { return introImages; }
    float Spacing() const override { return static_cast<float>(spaceBetweenProfileImages); }
    float Threshold() const override { return static_cast<float>(swipeThrustHold); }
    float CurrentScale() const override { return 1.2f; }
    float OtherScale() const override { return 0.7f; }
    float ItemWidth(engine::ui::RectTransform&) const override;
    void Style(engine::ui::RectTransform& page, bool current) override;

  private:
    bool touching_ = false;
    float mousePositionStartX_ = 0;
};

}  // namespace game
