#include "game/presentation/DiscLight.h"

#include <algorithm>
#include <cmath>

namespace game::look {

using engine::Affine2;
using engine::Color;
using engine::Rect;
using engine::Renderer;
using engine::Vector2;

Affine2 Unrotated(const Affine2& m) {
    float s = m.uniformScale();
    // The output's y runs down (a flip), so keep the flip and drop the turn.
    return {s, 0, 0, m.determinant() < 0 ? -s : s, m.e, m.f};
}

void DrawCached(Renderer& r, const std::string& key, Vector2 half, const std::function<void(Renderer&)>& draw,
                Color matte) {
    const float ppu = r.transform().uniformScale();
    // As many texels as the output has pixels there, so the texture lands about 1:1.
    const int w = std::max(4, static_cast<int>(std::ceil(2 * half.x * ppu)));
    const int h = std::max(4, static_cast<int>(std::ceil(2 * half.y * ppu)));
    if (w > 4096 || h > 4096) {  // beyond any texture a phone keeps: draw directly
        draw(r);
        return;
    }
    const std::string sized = key + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto tex = r.CachedTexture(
        sized, w, h,
        [&](Renderer& t) {
            Affine2 toTexture = t.transform() * Affine2::Translate({w / 2.0f, h / 2.0f}) *
                                Affine2::Scale(w / (2 * half.x), h / (2 * half.y));
            Renderer::TransformScope scope(t, toTexture);
            draw(t);
        },
        matte);
    if (tex)
        r.DrawTexture(*tex, Rect::FromCenter({0, 0}, {2 * half.x, 2 * half.y}));
    else
        draw(r);
}

void DrawLitDisc(Renderer& r, const std::string& key, float R, Color edge,
                 const std::function<void(Renderer&)>& face, DiscFinish finish) {
    const int shadow = static_cast<int>(255 * finish.shadow);
    const int gloss = static_cast<int>(255 * finish.gloss);
    const std::string light = "disc-light:" + std::to_string(shadow) + ":" + std::to_string(gloss);
    {
        // The contact shadow falls away from the lamp: down and to the right on the screen.
        Renderer::TransformScope still(r, Unrotated(r.transform()));
        DrawCached(r, light + ":shadow", {R * 1.6f, R * 1.6f}, [R, shadow](Renderer& t) {
            t.FillSoftCircle({R * 0.16f, -R * 0.24f}, R * 1.3f, Color::Rgb(0, 0, 0, shadow));
            t.FillSoftCircle({R * 0.08f, -R * 0.12f}, R * 1.1f, Color::Rgb(0, 0, 0, shadow / 2));
        });
    }
    DrawCached(r, "disc-face:" + key, {R * 1.02f, R * 1.02f}, face, edge);
    Renderer::TransformScope still(r, Unrotated(r.transform()));
    DrawCached(
        r, light, {R, R},
        [R, gloss](Renderer& t) {
            // Soft top light over the whole face, the lower right in its own shade, the rim's
            // upper-left bevel catching the lamp, and a sharp highlight as on lacquer.
            t.FillSoftCircle({-R * 0.35f, R * 0.4f}, R * 1.1f, Color::Rgb(255, 250, 235, 60));
            t.FillArc({0, 0}, R * 0.55f, R * 0.99f, 240, 150, Color::Rgb(0, 0, 0, 34));
            t.FillArc({0, 0}, R * 0.8f, R * 0.99f, 255, 120, Color::Rgb(0, 0, 0, 34));
            t.FillArc({0, 0}, R * 0.86f, R * 0.985f, 95, 80, Color::Rgb(255, 255, 255, 80));
            t.FillSoftCircle({-R * 0.38f, R * 0.42f}, R * 0.32f, Color::Rgb(255, 255, 255, gloss));
            t.FillCircle({-R * 0.42f, R * 0.46f}, R * 0.07f, Color::Rgb(255, 255, 255, gloss * 2 / 3));
        },
        Color::white());
}

}  // namespace game::look
