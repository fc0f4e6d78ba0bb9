/*
 * Walks the children with a y that starts at -padding and drops by each height plus spacing,
 * pinning each to the top edge.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void VerticalLayout::Arrange() {
    float y = -padding;
    bool any = false;
    for (Transform* t : transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeSelf() || child.isPendingDestroy()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        const float h = rt->sizeDelta.y;
        rt->anchorMin = {rt->anchorMin.x, 1};
        rt->anchorMax = {rt->anchorMax.x, 1};
        rt->pivot = {0.5f, 1};
        rt->anchoredPosition.y = y;
        y -= h + spacing;
        any = true;
    }
    if (!fitHeight) return;
    // y has one spacing too many after the last child. Two children of 100 with the default 20s
    // end at y = -260, giving a height of 260.
    if (auto* own = GetComponent<RectTransform>())
        own->sizeDelta.y = any ? -y - spacing + padding : 2 * padding;
}

}  // namespace engine::ui
