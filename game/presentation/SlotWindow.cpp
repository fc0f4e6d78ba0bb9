/*
 * Draws an upright framed square in which neighbouring pictures of a strip scroll past. The
 * strip's offset is turned from canvas to world units, the rows that touch the window are worked
 * out from it and drawn under a clip, then the edge shading and the frame go on top. An empty
 * strip still gets the backing, shading and frame.
 */
#include "game/presentation/SlotWindow.h"

#include <cmath>

#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "game/presentation/HudWidgets.h"

namespace game {

using engine::Color;
using engine::Rect;
using engine::Vector2;

void SlotWindow::Draw(engine::Renderer& r) {
    engine::Renderer::TransformScope at(r, UprightAt(r, transform().position()));
    const float h = side, half = side / 2;
    const Rect window = Rect::FromCenter({0, 0}, {side, side});
    r.FillRoundedRect(window, 0.12f, Color::Rgb(10, 26, 32));
    if (!strip.empty()) {
        const int n = static_cast<int>(strip.size());
        const float y0 = offset.y / kCanvasUnitsPerWorld, x0 = offset.x / kCanvasUnitsPerWorld;
        r.PushClip(window);
        // Pictures from the one just below the window up to the one just above it.
        const int from = static_cast<int>(std::floor((-half - y0) / h)),
                  to = static_cast<int>(std::ceil((half - y0) / h));
        // At offset 0 and side 1.1 this runs from floor(-0.5) = -1 to ceil(0.5) = 1.
        for (int j = from; j <= to; ++j) {
            // Adding n before the second remainder keeps the index in range when first + j is
            // negative: -1 with 5 pictures gives 4.
            const int i = (((first + j) % n) + n) % n;
            engine::Renderer::TransformScope cell(
                r, r.transform() * engine::Affine2::Translate({x0, y0 + static_cast<float>(j) * h}) *
                       engine::Affine2::Scale(0.9f * side, 0.9f * side));
            engine::DrawSprite(r, strip[static_cast<size_t>(i)]);
        }
        r.PopClip();
    }
    // Shaded top and bottom edges, as a drum turning behind glass.
    r.FillRectGradient(Rect::FromCenter({0, half - 0.1f}, {side, 0.2f}), Color::Rgb(10, 26, 32, 0),
                       Color::Rgb(10, 26, 32, 200));
    r.FillRectGradient(Rect::FromCenter({0, -half + 0.1f}, {side, 0.2f}), Color::Rgb(10, 26, 32, 200),
                       Color::Rgb(10, 26, 32, 0));
    r.StrokeRoundedRect(window, 0.12f, 0.05f, Color::Rgb(242, 190, 60));
}

}  // namespace game
