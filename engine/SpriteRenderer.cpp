/*
 * Builds sprites through factory functions and draws them centred on the origin of the renderer's
 * current space. The factories fill the fields each shape needs, and DrawSprite switches on the
 * shape to read them back. SpriteRenderer::Draw first sets the world space and tint, then calls
 * DrawSprite, which sets neither itself and so works in whatever space its caller has prepared.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Transform.h"

namespace engine {

Sprite Sprite::Circle(float radius, Color fill) {
    Sprite s;
    s.shape = Shape::Circle;
    s.name = "circle";
    s.size = {radius * 2, radius * 2};
    s.fill = fill;
    return s;
}

Sprite Sprite::Ring(float radius, float width, Color fill) {
    Sprite s = Circle(radius, fill);
    s.shape = Shape::Ring;
    s.name = "ring";
    s.ringWidth = width;
    return s;
}

Sprite Sprite::Box(Vector2 size, Color fill) {
    Sprite s;
    s.shape = Shape::Rect;
    s.name = "box";
    s.size = size;
    s.fill = fill;
    return s;
}

Sprite Sprite::RoundedBox(Vector2 size, float cornerRadius, Color fill) {
    Sprite s = Box(size, fill);
    s.shape = Shape::RoundedRect;
    s.name = "rounded box";
    s.cornerRadius = cornerRadius;
    return s;
}

Sprite Sprite::FromTexture(TexturePtr texture, Vector2 size) {
    Sprite s;
    s.shape = Shape::Texture;
    s.name = "texture";
    s.texture = std::move(texture);
    s.size = size;
    return s;
}

Sprite Sprite::Custom(std::string name, std::function<void(Renderer&)> draw) {
    Sprite s;
    s.shape = Shape::Custom;
    s.name = std::move(name);
    s.draw = std::move(draw);
    return s;
}

void DrawSprite(Renderer& r, const Sprite& s) {
    Rect box = Rect::FromCenter({0, 0}, s.size);
    switch (s.shape) {
        case Sprite::Shape::None:
            break;
        case Sprite::Shape::Circle:
            r.FillCircle({0, 0}, s.size.x / 2, s.fill);
            break;
        case Sprite::Shape::Ring:
            // Half the ring width is taken off so the band stays inside the diameter: radius 0.5
            // and width 0.1 give a stroke radius of 0.45, and a stroke centred there covers 0.40
            // to 0.50.
            r.StrokeCircle({0, 0}, s.size.x / 2 - s.ringWidth / 2, s.ringWidth, s.fill);
            break;
        case Sprite::Shape::Rect:
            r.FillRect(box, s.fill);
            break;
        case Sprite::Shape::RoundedRect:
            r.FillRoundedRect(box, s.cornerRadius, s.fill);
            break;
        case Sprite::Shape::Texture:
            if (s.texture) r.DrawTexture(*s.texture, box, s.fill);
            break;
        case Sprite::Shape::Custom:
            if (s.draw) s.draw(r);
            break;
    }
}

Affine2 SpriteRenderer::LocalToWorld() const {
    Vector3 p = transform().position();
    Vector3 sc = transform().lossyScale();
    // A flip negates one scale axis, which mirrors the sprite about its own origin without moving
    // it.
    return Affine2::TRS({p.x, p.y}, transform().eulerZ(),
                        {sc.x * (flipX ? -1.f : 1.f), sc.y * (flipY ? -1.f : 1.f)});
}

void SpriteRenderer::Draw(Renderer& r) {
    if (sprite.shape == Sprite::Shape::None || color_.a <= 0) return;
    // LocalToWorld is on the right, so it applies to sprite points first. Both scopes are named
    // locals so that they last until DrawSprite returns.
    Renderer::TransformScope space(r, r.WorldSpace() * LocalToWorld());
    Renderer::TintScope tint(r, color_);
    DrawSprite(r, sprite);
}

}  // namespace engine
