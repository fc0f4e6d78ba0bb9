#pragma once
// What the menu's swipe pager and carousels share: items side by side in one row, moved by a
// finger and settling on one item at a time (engine::ui::SnapStrip), the current item growing
// toward its full size and the others shrinking. The subclasses differ in how they read the
// finger and in their sizes and spacing.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnapStrip.h"

namespace game {

class SwipeCarousel : public engine::Component {
  public:
    // Raised with the new item (0-based) whenever a swipe or a selection changes it.
    engine::ui::UIEvent<int> onSelectionChanged;

    int CurrentIndex() const { return strip_.current(); }
    void SelectIndex(int index, bool glide = true);
    const engine::ui::SnapStrip& strip() const { return strip_; }

    void Start() override;
    void Update() override;

  protected:
    virtual std::vector<engine::ui::RectTransform*> Items() const = 0;
    virtual float Spacing() const = 0;
    virtual float Threshold() const = 0;
    virtual float CurrentScale() const = 0;
    virtual float OtherScale() const = 0;
    // Item widths in the row (the pager's pages all take the window's width).
    virtual float ItemWidth(engine::ui::RectTransform& item) const { return item.sizeDelta.x; }
    // Per-frame touches on the items after their scale (the pager dims pages).
    virtual void Style(engine::ui::RectTransform&, bool /*current*/) {}

    void Layout();
    void Press();
    // The finger's move since the press, in screen pixels.
    void Drag(float pixels);
    void Release();
    float PixelsToUnits() const;
    // True when a touch at `screen` lands on this carousel: inside `area` and not on a panel
    // drawn over it (the topmost UI element there is this object or one of its children).
    bool TouchLandsOnMe(const engine::ui::RectTransform& area, engine::Vector2 screen) const;

  private:
    engine::ui::SnapStrip strip_;
    int reported_ = 0;
};

}  // namespace game
