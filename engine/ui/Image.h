#pragma once
// A UI image: a procedural shape (rect, rounded rect, circle/ellipse), a texture, a sprite (the
// same pictures the world draws, fitted into the rect by the sprite's size, centred), or a
// custom draw, tinted by color(). Type Filled shows only part of it: Horizontal/Vertical bars or a
// 360° radial wipe from fillOrigin, clockwise or not, covering fillAmount (0..1) — timers and
// loading rings use it.
#include <functional>
#include <vector>

#include "engine/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
  public:
    enum class Shape { Rect, RoundedRect, Circle, Texture, Custom, Sprite };
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the radial wipe starts (and, for bars, Left/Bottom = grow from that side).
    enum class Origin { Bottom, Right, Top, Left };

    Shape shape = Shape::Rect;
    float cornerRadius = 24;  // RoundedRect, canvas units
    TexturePtr texture;       // Texture
    engine::Sprite sprite;    // Sprite: its `size` is the box fitted into the rect
    bool preserveAspect = false;
    // Custom: draws in local units into `rect`; the renderer's tint already holds the colour.
    std::function<void(Renderer&, const Rect&)> customDraw;
    // Optional outline (0 = none).
    float outlineWidth = 0;
    Color outlineColor = Color::black();

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    Origin fillOrigin = Origin::Bottom;
    bool fillClockwise = true;
    float fillAmount = 1;

    void DrawGraphic(Renderer& renderer, const Rect& rect) override;
    // Shows a sprite (shape Sprite).
    void SetSprite(engine::Sprite picture);

    // The filled region of a radial wipe over `rect`: the centre first, then the boundary points
    // in wipe order. Empty for amount <= 0; the whole rect's corners for amount >= 1.
    static std::vector<Vector2> RadialFillPolygon(const Rect& rect, float amount, Origin origin,
                                                  bool clockwise);
    // The filled part of a bar fill.
    static Rect BarFillRect(const Rect& rect, float amount, FillMethod method, Origin origin);

  private:
    void DrawGraphicUnclipped(Renderer& renderer, const Rect& rect, Color color);
};

}  // namespace engine::ui
