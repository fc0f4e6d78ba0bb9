#pragma once
// Base of drawable UI elements (Image, Text). A Graphic draws into its RectTransform's rect
// when its canvas draws; with raycastTarget it also catches the pointer (see EventSystem).
// `color()` is the element's own tint, kept as state; buttons add a state tint on top of it
// (pressed / disabled) without changing `color()`.
#include "engine/Component.h"
#include "engine/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Graphic : public Component {
  public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetAlpha(float a) { color_.a = a; }
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }

    // Adds a RectTransform to the object when it has none.
    RectTransform& rectTransform();
    void Awake() override { rectTransform(); }

    // Called by the canvas with the renderer's space set to this element's local units.
    virtual void DrawGraphic(Renderer& renderer, const Rect& rect) = 0;
    // Hit test in local units (default: inside the rect).
    virtual bool Raycast(Vector2 local) const;

  protected:
    Color drawColor() const {
        return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
                color_.a * stateTint_.a};
    }

  private:
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
};

}  // namespace engine::ui
