/*
 * Feeds pointer events to the swipe base and, for the length of a press, takes the pictures below
 * this object out of hit testing.
 */
#include "game/menu/Carousel2.h"

#include "engine/GameObject.h"

namespace game {

// Remembers only the pictures that were hit-testable, so one that was already switched off stays
// off after the release.
void Carousel2::SetChildHits(bool on) {
    if (!on) {
        switchedOff_.clear();
        for (auto* g : gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
            if (&g->gameObject() != &gameObject() && g->raycastTarget) {
                g->raycastTarget = false;
                switchedOff_.push_back(g);
            }
        return;
    }
    for (auto* g : switchedOff_) g->raycastTarget = true;
    switchedOff_.clear();
}

void Carousel2::OnPointerDown(const engine::ui::PointerEvent& e) {
    // The press handed over after a move starts where the finger first went down.
    pressX_ = e.pressPosition.x;
    Press();
    SetChildHits(false);
}

void Carousel2::OnDrag(const engine::ui::PointerEvent& e) { Drag(e.position.x - pressX_); }

void Carousel2::OnPointerUp(const engine::ui::PointerEvent&) {
    Release();
    SetChildHits(true);
}

}  // namespace game
