#pragma once
// Root of a UI tree. Everything below the canvas object with a RectTransform is laid out in
// canvas units: the reference resolution is 1080×1920 (portrait), origin bottom-left, y up.
//
// Scaling to the window (scaleFactor = screen pixels per canvas unit):
//   - ScaleMode::Expand (default): the largest scale that keeps the whole 1080×1920 reference on
//     screen; the canvas grows along the other axis, so anchored panels stay visible on any shape.
//   - ScaleMode::MatchWidthOrHeight: blends width and height matching by `matchWidthOrHeight`
//     (0 = width, 1 = height), logarithmically.
//
// Drawing: a root canvas draws after the world (sorting order kUiSortingOrder + sortingOrder),
// its tree depth-first in child order, so later siblings draw on top. Graphic components draw;
// CanvasGroup multiplies alpha; RectMask clips children. Input: see EventSystem.
#include <string>

#include "engine/Component.h"
#include "engine/Renderer.h"

namespace engine::ui {

class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    static constexpr int kUiSortingOrder = 100000;

    enum class ScaleMode { Expand, MatchWidthOrHeight };
    ScaleMode scaleMode = ScaleMode::Expand;
    float matchWidthOrHeight = 0.5f;
    Vector2 referenceResolution{kReferenceWidth, kReferenceHeight};
    int canvasSortingOrder = 0;

    float scaleFactor() const;
    Vector2 size() const;  // canvas units
    // Canvas units to output pixels of `renderer` (for drawing).
    Affine2 CanvasToPixels(const Renderer& renderer) const;
    bool isRootCanvas() const;

    void Awake() override;
    bool IsDrawable() const override { return isRootCanvas(); }
    int sortingOrder() const override { return kUiSortingOrder + canvasSortingOrder; }
    void Draw(Renderer& renderer) override;
};

// Adds a child UI object with a RectTransform (placed at the parent's centre, 100×100).
GameObject& CreateUIObject(const std::string& name, GameObject& parent);
// A camera-independent canvas object with a Canvas and a RectTransform.
GameObject& CreateCanvas(const std::string& name = "Canvas");

}  // namespace engine::ui
