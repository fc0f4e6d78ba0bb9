/*
 * Pages through the intro pictures by turning touches into Press, Drag and Release on the swipe
 * base, then lights the dot of the current page.
 */
#include "game/menu/CreateProfile.h"

#include "engine/GameObject.h"
#include "engine/Input.h"

namespace game {

// Without a window, a page counts with its own sizeDelta width.
float CreateProfile::ItemWidth(engine::ui::RectTransform& page) const {
    return cartoonWindow ? cartoonWindow->rect().width : page.sizeDelta.x;
}

// Adds the CanvasGroup when a page has none; later calls find and reuse it.
void CreateProfile::Style(engine::ui::RectTransform& page, bool current) {
    auto* group = page.GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = &page.gameObject().AddComponent<engine::ui::CanvasGroup>();
    group->alpha = current ? 1.0f : 0.5f;
}

void CreateProfile::Update() {
    auto* window = cartoonWindow ? cartoonWindow : GetComponent<engine::ui::RectTransform>();
    const engine::Vector2 p{engine::Input::mousePosition().x, engine::Input::mousePosition().y};
    if (canSwipe && window) {
        if (engine::Input::GetMouseButtonDown(0) && TouchLandsOnMe(*window, p)) {
            touching_ = true;
            mousePositionStartX_ = p.x;
            Press();
        } else if (touching_ && engine::Input::GetMouseButton(0)) {
            Drag(p.x - mousePositionStartX_);
        } else if (touching_) {
            touching_ = false;
            Release();
        }
    }
    // The base runs first, so the dots show the index it leaves behind, also while canSwipe is
    // off.
    SwipeCarousel::Update();
    for (size_t i = 0; i < pageDots.size(); ++i)
        if (pageDots[i]) pageDots[i]->SetAlpha(static_cast<int>(i) == CurrentIndex() ? 1.0f : 0.35f);
}

}  // namespace game
