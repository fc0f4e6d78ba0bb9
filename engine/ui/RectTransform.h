#pragma once
// Layout of a UI element inside its parent, in canvas units (see Canvas: 1080×1920 reference,
// origin bottom-left, y up).
//
// The anchors (fractions of the parent's rect, anchorMin..anchorMax) give a reference area in
// the parent; sizeDelta is added to that area's size, and the pivot (fraction of this rect) is
// placed at the anchors' pivot point plus anchoredPosition. With equal anchors the element has
// a fixed size (sizeDelta) at a point of the parent; with anchors (0,0)..(1,1) it stretches and
// sizeDelta is the (negative) margin total. The transform's local scale and Z rotation apply
// around the pivot; its local position is not used by UI.
//
// The parent is the nearest ancestor with a RectTransform; without one (the canvas object or a
// plain parent) the parent rect is the whole canvas.
#include "engine/Component.h"
#include "engine/Renderer.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // Fixed size at an anchor point of the parent (anchor == pivot, e.g. {1,1} for top-right).
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Stretch over the parent with margins (left, bottom, right, top), in canvas units.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // This element's rect relative to its pivot, in its own units.
    Rect rect() const;
    // Maps this element's local units (origin at the pivot) to canvas units.
    Affine2 LocalToCanvas() const;
    // Axis-aligned bounds of the element in canvas units.
    Rect canvasRect() const;
    // The root canvas above this element (null when not under one).
    Canvas* canvas() const;
    // Screen pixels (bottom-left origin) to local units, and the hit test used by the UI.
    Vector2 ScreenToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;

  private:
    RectTransform* parentRect() const;
    Rect ParentRectLocal() const;
    Vector2 PivotInParent(const Rect& parent) const;
};

}  // namespace engine::ui
