/*
 * Subclasses pass finger moves to the strip, which decides the current item and the row's
 * position. Update advances the strip, then places and scales the items from it, and last tells
 * listeners if the current item changed. Layout must have given the strip its offsets before that,
 * which Start does.
 */
#include "game/menu/SwipeCarousel.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace game {

using engine::ui::RectTransform;
using engine::ui::SnapStrip;

// Each offset is the sum of the widths and gaps before the item: widths 300, 200 and 250 with
// spacing 20 give 0, 320 and 540.
void SwipeCarousel::Layout() {
    std::vector<float> offsets;
    float x = 0;
    for (RectTransform* item : Items()) {
        offsets.push_back(x);
        x += (item ? ItemWidth(*item) : 0) + Spacing();
    }
    // The selection is read before the offsets are replaced and then selected again without a
    // glide, so a new layout keeps the same item.
    const int keep = strip_.current();
    strip_.SetOffsets(std::move(offsets));
    strip_.Select(keep, false);
}

void SwipeCarousel::Start() {
    strip_.swipeThreshold = Threshold();
    Layout();
    // Items after the current one start small, as they will be at rest.
    auto items = Items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        float s = static_cast<int>(i) == strip_.current() ? CurrentScale() : OtherScale();
        items[i]->transform().SetLocalScale({s, s, 1});
    }
    // Taking the starting item as already reported keeps the first Update from raising a change
    // nobody made.
    reported_ = strip_.current();
}

void SwipeCarousel::SelectIndex(int index, bool glide) { strip_.Select(index, glide); }

float SwipeCarousel::PixelsToUnits() const {
    auto* rt = GetComponent<RectTransform>();
    engine::ui::Canvas* canvas = rt ? rt->canvas() : nullptr;
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // With a canvas scale of 2, a 10 pixel drag moves the row 5 units; a scale of zero or less
    // counts as 1.
    return scale > 0 ? 1.0f / scale : 1.0f;
}

bool SwipeCarousel::TouchLandsOnMe(const RectTransform& area, engine::Vector2 screen) const {
    if (!area.ContainsScreenPoint(screen)) return false;
    engine::ui::Graphic* top = engine::ui::EventSystem::RaycastTop(screen);
    if (!top) return true;
    // Climbing from the topmost graphic lets a touch on a label deep inside an item count as the
    // carousel's own.
    for (engine::Transform* t = &top->transform(); t; t = t->parent())
        if (&t->gameObject() == &gameObject() || t == &area.transform()) return true;
    // A background the carousel stands on (the cover behind the intro pages) is no panel over it.
    for (const engine::Transform* t = area.transform().parent(); t; t = t->parent())
        if (t == &top->transform()) return true;
    return false;
}

void SwipeCarousel::Press() { strip_.Press(); }
void SwipeCarousel::Drag(float pixels) { strip_.Drag(pixels, pixels * PixelsToUnits()); }
void SwipeCarousel::Release() { strip_.Release(); }

void SwipeCarousel::Update() {
    const float dt = engine::Time::deltaTime();
    strip_.Tick(dt);
    auto items = Items();
    float x = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        RectTransform* item = items[i];
        if (!item) continue;
        item->anchoredPosition.x = strip_.position() + x;
        x += ItemWidth(*item) + Spacing();
        const bool current = static_cast<int>(i) == strip_.current();
        float s = item->transform().localScale().x;
        s = SnapStrip::Approach(s, current ? CurrentScale() : OtherScale(), 5, dt);
        item->transform().SetLocalScale({s, s, 1});
        Style(*item, current);
    }
    if (strip_.current() != reported_) {
        // Stored before the listeners run, so if one of them selects another item, the next Update
        // reports that change too.
        reported_ = strip_.current();
        onSelectionChanged.Invoke(reported_);
    }
}

}  // namespace game
