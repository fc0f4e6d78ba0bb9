#include "game/scenes/RewardLook.h"

#include <cmath>
#include <vector>

namespace game::look {

using engine::Color;
using engine::Renderer;
using engine::Sprite;
using engine::Vector2;

Sprite Coin() {
    return Sprite::Custom("coin", [](Renderer& r) {
        r.FillSoftCircle({0.03f, -0.06f}, 0.62f, Color::Rgb(0, 0, 0, 90));
        r.FillCircle({0, 0}, 0.5f, Color::Rgb(176, 120, 20));
        r.FillCircle({0, 0.02f}, 0.46f, Color::Rgb(242, 190, 60));
        r.StrokeCircle({0, 0.02f}, 0.34f, 0.045f, Color::Rgb(200, 140, 30));
        // A star stamped in the middle.
        std::vector<Vector2> star;
        for (int i = 0; i < 10; ++i) {
            float a = (90.0f + 36.0f * i) * engine::kDeg2Rad;
            float rad = i % 2 ? 0.1f : 0.22f;
            star.push_back({std::cos(a) * rad, 0.02f + std::sin(a) * rad});
        }
        r.FillPolygon(star, Color::Rgb(214, 150, 30));
        r.FillCircle({-0.16f, 0.2f}, 0.09f, Color::Rgb(255, 255, 255, 90));
    });
}

Sprite Gem() {
    return Sprite::Custom("gem", [](Renderer& r) {
        r.FillSoftCircle({0.03f, -0.08f}, 0.6f, Color::Rgb(0, 0, 0, 90));
        // A cut stone: table on top, pavilion below.
        Vector2 l{-0.5f, 0.12f}, tl{-0.28f, 0.4f}, tr{0.28f, 0.4f}, rr{0.5f, 0.12f}, bottom{0, -0.5f};
        r.FillConvexPolygon({l, tl, tr, rr, bottom}, Color::Rgb(40, 190, 220));
        r.FillConvexPolygon({tl, tr, {0.16f, 0.12f}, {-0.16f, 0.12f}}, Color::Rgb(150, 240, 255));
        r.FillTriangle({-0.16f, 0.12f}, {0.16f, 0.12f}, bottom, Color::Rgb(90, 220, 245));
        r.FillTriangle(l, {-0.16f, 0.12f}, bottom, Color::Rgb(24, 150, 190));
        r.StrokePolygon({l, tl, tr, rr, bottom}, 0.03f, Color::Rgb(220, 252, 255, 200));
    });
}

}  // namespace game::look
