#pragma once
// Draws a sprite at its object's transform in world space (position, rotation, lossy scale),
// through Camera::main(). A sprite is a procedural look: a shape with colours, a texture, or a
// draw callback. The tint `color()` multiplies everything the sprite draws and is kept as state
// that game code and tests read (a piece's colour, a highlighted striker).
//
// Sprite coordinates are local units before the transform's scale: Sprite::Circle(0.5) is a
// disc one unit across at scale 1.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Renderer.h"

namespace engine {

struct Sprite {
    enum class Shape { None, Circle, Ring, Rect, RoundedRect, Texture, Custom };
    Shape shape = Shape::None;
    std::string name;    // for logs and tests ("piece", "pocket", ...)
    Vector2 size{1, 1};  // Rect / RoundedRect / Texture: full size; Circle / Ring: size.x is the diameter
    float cornerRadius = 0;
    float ringWidth = 0.1f;
    Color fill = Color::white();
    TexturePtr texture;
    // Custom: draws in sprite-local units around the origin; the renderer's tint is set.
    std::function<void(Renderer&)> draw;

    static Sprite Circle(float radius, Color fill = Color::white());
    static Sprite Ring(float radius, float width, Color fill = Color::white());
    static Sprite Box(Vector2 size, Color fill = Color::white());
    static Sprite RoundedBox(Vector2 size, float cornerRadius, Color fill = Color::white());
    static Sprite FromTexture(TexturePtr texture, Vector2 size);
    static Sprite Custom(std::string name, std::function<void(Renderer&)> draw);
};

class SpriteRenderer : public Component {
  public:
    Sprite sprite;
    bool flipX = false;
    bool flipY = false;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return sortingOrder_; }
    void Draw(Renderer& renderer) override;
    // The affine from sprite-local units to world units (transform and flips).
    Affine2 LocalToWorld() const;

  private:
    Color color_ = Color::white();
    int sortingOrder_ = 0;
};

// Draws one sprite at the renderer's current space (shared by SpriteRenderer and ui::Image).
void DrawSprite(Renderer& renderer, const Sprite& sprite);

}  // namespace engine
