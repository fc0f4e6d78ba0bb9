/*
 * Finds or adds the RectTransform an element is laid out by, and hit-tests against its rect,
 * missing when there is none.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"

namespace engine::ui {

RectTransform& Graphic::rectTransform() {
    if (auto* rt = GetComponent<RectTransform>()) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

bool Graphic::Raycast(Vector2 local) const {
    auto* rt = GetComponent<RectTransform>();
    return rt && rt->rect().Contains(local);
}

}  // namespace engine::ui
