/*
 * Computes layout on demand by walking up the transform hierarchy, storing no results, so a
 * changed anchor or parent shows in the next query. Sizes come down from the parent's rect, and
 * LocalToCanvas chains the placements recursively. Hit tests run that chain backwards, from screen
 * to canvas to local units.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With left 10 and right 30 in a parent 100 wide, the width is 60 and the centre moves by -10
    // to 40, so the element spans 10 to 70.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    // The walk does not stop at the first match, so the outermost canvas wins over nested ones.
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::ParentRectLocal() const {
    if (RectTransform* p = parentRect()) return p->rect();
    Canvas* c = canvas();
    // Without a canvas the reference size is used, so layout still gives usable numbers.
    Vector2 size = c ? c->size() : Vector2{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    return {0, 0, size.x, size.y};
}

Vector2 RectTransform::PivotInParent(const Rect& p) const {
    Vector2 aMin{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    Vector2 aMax{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    return {aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
            aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
}

Rect RectTransform::rect() const {
    // The canvas object itself spans the canvas.
    if (!parentRect() && gameObject().GetComponent<Canvas>()) {
        Vector2 s = gameObject().GetComponent<Canvas>()->size();
        return {0, 0, s.x, s.y};
    }
    Rect p = ParentRectLocal();
    float w = p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    // The origin is the pivot: a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Affine2 RectTransform::LocalToCanvas() const {
    // A canvas object with no RectTransform above it is the root of the chain, so its own anchors,
    // scale and rotation are ignored.
    if (!parentRect() && gameObject().GetComponent<Canvas>()) return {};
    RectTransform* parent = parentRect();
    Affine2 parentToCanvas = parent ? parent->LocalToCanvas() : Affine2{};
    Vector3 s = transform().localScale();
    return parentToCanvas *
           Affine2::TRS(PivotInParent(ParentRectLocal()), transform().localEulerZ(), {s.x, s.y});
}

Rect RectTransform::canvasRect() const {
    Affine2 m = LocalToCanvas();
    Rect r = rect();
    // All four corners are mapped because rotation can make any of them the extreme one; a square
    // of 100 turned by 45 degrees has bounds about 141 wide.
    Vector2 c[4] = {m.Apply(r.min()), m.Apply({r.xMax(), r.y}), m.Apply(r.max()), m.Apply({r.x, r.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    Canvas* c = canvas();
    float scale = c ? c->scaleFactor() : 1.0f;
    // The scale factor is screen pixels per canvas unit: at 2, pixel 200 is canvas point 100.
    Vector2 canvasPoint = screen / scale;
    return LocalToCanvas().Inverse().Apply(canvasPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    // Testing in local units keeps the check exact for rotated elements, where canvasRect would be
    // too large.
    return rect().Contains(ScreenToLocal(screen));
}

}  // namespace engine::ui
