/*
 * Turns raw touch input into Press, Drag and Release calls on the swipe base, and reports a touch
 * that stayed close to its start as a tap on the current item.
 */
#include "game/menu/Carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

void Carousel::Update() {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    const engine::Vector2 p{engine::Input::mousePosition().x, engine::Input::mousePosition().y};
    if (processInput && rt) {
        if (engine::Input::GetMouseButtonDown(0) && TouchLandsOnMe(*rt, p)) {
            touching_ = true;
            inputPositionStart_ = p.x;
            farthest_ = 0;
            Press();
        } else if (touching_ && engine::Input::GetMouseButton(0)) {
            farthest_ = std::max(farthest_, std::fabs(p.x - inputPositionStart_));
            Drag(p.x - inputPositionStart_);
        } else if (touching_ && !engine::Input::GetMouseButton(0)) {
            touching_ = false;
            // Both facts are read before Release ends the touch. farthest_ holds the peak
            // distance, so a finger that wanders off and comes back is still no tap.
            const bool tap = farthest_ <= engine::ui::EventSystem::kDragThreshold && !strip().settling();
            Release();
            if (tap) onTap.Invoke(CurrentIndex());
        }
    }
    SwipeCarousel::Update();
}

}  // namespace game
