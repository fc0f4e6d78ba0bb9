#pragma once
// The window of a slot-machine reel: a framed square through which a strip of pictures rolls.
// `offset` is how far the strip has moved, in canvas units (1080×1920 reference, y up), so reel
// speeds read the same as on a UI canvas; picture `first` of the strip sits in the window at offset
// 0, the next one a window height above it, and whatever lies outside the window is clipped.
#include <vector>

#include "engine/Component.h"
#include "engine/SpriteRenderer.h"

namespace game {

class SlotWindow : public engine::Component {
  public:
    // Canvas units per world unit: 1920 over the 10 world units the match's camera shows.
    static constexpr float kCanvasUnitsPerWorld = 192;

    std::vector<engine::Sprite> strip;
    int first = 0;
    engine::Vector2 offset{};
    float side = 1.1f;  // world units
    int order = 335;

    float height() const { return side * kCanvasUnitsPerWorld; }  // canvas units

    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void Draw(engine::Renderer& r) override;
};

}  // namespace game
