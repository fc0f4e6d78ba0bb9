#include "game/scenes/BoardLook.h"

#include <cmath>
#include <vector>

#include "game/striker/StrikerTuning.h"

namespace game::look {

using engine::Color;
using engine::Rect;
using engine::Renderer;
using engine::Sprite;
using engine::Vector2;
namespace t = tuning;

namespace {
constexpr Color kMaple = Color::Rgb(232, 196, 140);
constexpr Color kMapleEdge = Color::Rgb(214, 172, 112);
constexpr Color kRosewood = Color::Rgb(92, 42, 24);
constexpr Color kRosewoodDark = Color::Rgb(58, 24, 12);
constexpr Color kLine = Color::Rgb(70, 40, 24);
constexpr Color kRed = Color::Rgb(196, 32, 36);

// One side's baseline pair with its end circles, drawn for the bottom side; the others rotate it.
void DrawBaseline(Renderer& r) {
    float y0 = -t::kBaselineOuter, y1 = -t::kBaselineInner;
    float xa = -t::kBaselineEnd + 0.1f, xb = t::kBaselineEnd - 0.1f;
    r.DrawLine({xa, y0}, {xb, y0}, 0.018f, kLine);
    r.DrawLine({xa, y1}, {xb, y1}, 0.018f, kLine);
    for (float x : {-t::kBaseCircleX, t::kBaseCircleX}) {
        Vector2 c{x, -t::kBaselineY};
        r.FillCircle(c, 0.1096f, kLine);
        r.FillCircle(c, 0.092f, kMaple);
        r.FillCircle(c, 0.0875f * 0.92f, kRed);
    }
}

void DrawCornerArrow(Renderer& r) {
    // The diagonal foul line from a pocket toward the centre, with its arc.
    Vector2 a{-1.95f, -1.95f}, b{-0.98f, -0.98f};
    r.DrawLine(a, b, 0.018f, kLine);
    r.FillArc({-1.12f, -1.12f}, 0.16f, 0.178f, 20, 230, kLine);
}
}  // namespace

Sprite Board() {
    return Sprite::Custom("board", [](Renderer& r) {
        float f = t::kFrameHalf, s = t::kSurfaceHalf;
        r.FillSoftCircle({0, -0.08f}, f * 1.45f, Color::Rgb(0, 0, 0, 90));
        r.FillRoundedRect(Rect::FromCenter({0, 0}, {2 * f, 2 * f}), 0.12f, kRosewoodDark);
        r.FillRoundedRect(Rect::FromCenter({0, 0}, {2 * f - 0.06f, 2 * f - 0.06f}), 0.1f, kRosewood);
        r.FillRect(Rect::FromCenter({0, 0}, {2 * s + 0.04f, 2 * s + 0.04f}), kRosewoodDark);
        r.FillRectGradient(Rect::FromCenter({0, 0}, {2 * s, 2 * s}), kMapleEdge, kMaple);
        r.FillSoftCircle({0, 0}, 2.2f, Color::Rgb(255, 236, 200, 70));
        // Lines of the four sides.
        for (int side = 0; side < 4; ++side) {
            engine::Renderer::TransformScope scope(r, r.transform() * engine::Affine2::Rotate(90.0f * side));
            DrawBaseline(r);
            DrawCornerArrow(r);
        }
        // Centre design.
        r.StrokeCircle({0, 0}, t::kOuterCircle, 0.02f, kLine);
        r.StrokeCircle({0, 0}, t::kOuterCircle - 0.06f, 0.012f, kLine);
        for (int i = 0; i < 8; ++i) {
            float a0 = i * 45.0f * engine::kDeg2Rad, a1 = (i * 45.0f + 22.5f) * engine::kDeg2Rad;
            Vector2 tip{std::cos(a0) * (t::kOuterCircle - 0.08f), std::sin(a0) * (t::kOuterCircle - 0.08f)};
            Vector2 l{std::cos(a1) * 0.2f, std::sin(a1) * 0.2f};
            Vector2 rr{std::cos(a0 - 22.5f * engine::kDeg2Rad) * 0.2f, std::sin(a0 - 22.5f * engine::kDeg2Rad) * 0.2f};
            r.FillTriangle(tip, l, rr, i % 2 ? kRed : Color::Rgb(120, 70, 40, 200));
        }
        r.FillCircle({0, 0}, t::kCentreCircle + 0.02f, kLine);
        r.FillCircle({0, 0}, t::kCentreCircle, kRed);
        // Pockets with a soft rim.
        for (float x : {-t::kPocketCentre, t::kPocketCentre})
            for (float y : {-t::kPocketCentre, t::kPocketCentre}) {
                r.FillSoftCircle({x, y}, t::kPocketRadius * 1.5f, Color::Rgb(0, 0, 0, 120));
                r.FillCircle({x, y}, t::kPocketRadius + 0.012f, Color::Rgb(40, 20, 10));
                r.FillCircle({x, y}, t::kPocketRadius, Color::Rgb(8, 6, 6));
            }
    });
}

Sprite Piece(PuckColor::Color color) {
    Color body, rim, ring;
    switch (color) {
        case PuckColor::WHITE:
            body = Color::Rgb(246, 236, 214);
            rim = Color::Rgb(205, 188, 160);
            ring = Color::Rgb(196, 176, 140);
            break;
        case PuckColor::RED:
            body = Color::Rgb(206, 30, 44);
            rim = Color::Rgb(140, 14, 24);
            ring = Color::Rgb(246, 200, 90);
            break;
        default:
            body = Color::Rgb(46, 36, 34);
            rim = Color::Rgb(18, 12, 12);
            ring = Color::Rgb(96, 80, 70);
            break;
    }
    float R = t::kPieceRadius;
    return Sprite::Custom(std::string(PuckColor::KindName(color)), [=](Renderer& r) {
        r.FillSoftCircle({0.012f, -0.02f}, R * 1.35f, Color::Rgb(0, 0, 0, 90));
        r.FillCircle({0, 0}, R, rim);
        r.FillCircle({0, 0}, R * 0.86f, body);
        r.StrokeCircle({0, 0}, R * 0.62f, R * 0.07f, ring);
        r.StrokeCircle({0, 0}, R * 0.38f, R * 0.05f, ring);
        r.FillCircle({-R * 0.3f, R * 0.32f}, R * 0.18f, Color::Rgb(255, 255, 255, 50));
    });
}

namespace {
struct StrikerStyle {
    Color body, rim, accent;
    int spokes;
};
const std::vector<StrikerStyle>& Styles() {
    static const std::vector<StrikerStyle> styles{
        {Color::Rgb(236, 240, 246), Color::Rgb(40, 110, 190), Color::Rgb(40, 110, 190), 0},
        {Color::Rgb(250, 226, 160), Color::Rgb(196, 140, 30), Color::Rgb(160, 40, 30), 6},
        {Color::Rgb(210, 240, 226), Color::Rgb(20, 140, 110), Color::Rgb(20, 90, 70), 4},
        {Color::Rgb(240, 214, 236), Color::Rgb(150, 40, 140), Color::Rgb(90, 20, 90), 8},
        {Color::Rgb(60, 60, 70), Color::Rgb(230, 190, 60), Color::Rgb(230, 190, 60), 5},
    };
    return styles;
}
}  // namespace

int StrikerLookCount() { return static_cast<int>(Styles().size()); }

Sprite Striker(int look) {
    int n = StrikerLookCount();
    StrikerStyle st = Styles()[static_cast<size_t>(((look % n) + n) % n)];
    // Drawn for the striker's normal scale (0.4): local radius = world radius / 0.4.
    float R = t::kStrikerRadius / t::kStrikerScale;
    return Sprite::Custom("striker", [=](Renderer& r) {
        r.FillSoftCircle({0.03f, -0.05f}, R * 1.35f, Color::Rgb(0, 0, 0, 100));
        r.FillCircle({0, 0}, R, st.rim);
        r.FillCircle({0, 0}, R * 0.84f, st.body);
        r.StrokeCircle({0, 0}, R * 0.58f, R * 0.05f, st.accent);
        for (int i = 0; i < st.spokes; ++i) {
            float a = (360.0f / st.spokes) * i * engine::kDeg2Rad;
            r.DrawLine({std::cos(a) * R * 0.18f, std::sin(a) * R * 0.18f}, {std::cos(a) * R * 0.55f, std::sin(a) * R * 0.55f},
                       R * 0.06f, st.accent, true);
        }
        r.FillCircle({0, 0}, R * 0.16f, st.accent);
        r.FillCircle({-R * 0.3f, R * 0.34f}, R * 0.16f, Color::Rgb(255, 255, 255, 70));
    });
}

Sprite Handle(int look) {
    Sprite s = Striker(look);
    s.name = "handle";
    return s;
}

Sprite HandleTrack() {
    return Sprite::Custom("track", [](Renderer& r) {
        float w = 2 * t::kBaselineEnd + 0.5f;
        r.FillRoundedRect(Rect::FromCenter({0, 0}, {w, 0.22f}), 0.11f, Color::Rgb(0, 0, 0, 80));
        r.FillRoundedRect(Rect::FromCenter({0, 0}, {w - 0.04f, 0.16f}), 0.08f, Color::Rgb(255, 255, 255, 40));
    });
}

Sprite PowerArrow() {
    // A halo that grows with the pull, with a notch toward the shot (+x); tinted by power.
    return Sprite::Custom("power", [](Renderer& r) {
        r.FillSoftCircle({0, 0}, 0.24f, Color::Rgb(255, 255, 255, 90));
        r.StrokeCircle({0, 0}, 0.2f, 0.012f, Color::Rgb(255, 255, 255, 200));
        r.FillTriangle({0.25f, 0}, {0.19f, 0.045f}, {0.19f, -0.045f}, Color::white());
    });
}

Sprite ArrowBody() {
    // Unit-long shaft along +y, origin at its middle.
    return Sprite::Custom("arrowBody", [](Renderer& r) {
        r.FillRoundedRect(Rect::FromCenter({0, 0}, {0.05f, 0.5f}), 0.025f, Color::white());
    });
}

Sprite ArrowHead() {
    return Sprite::Custom("arrowHead", [](Renderer& r) {
        r.FillTriangle({0, 0.12f}, {-0.09f, -0.06f}, {0.09f, -0.06f}, Color::white());
    });
}

Sprite Dot() { return Sprite::Circle(0.022f, Color::Rgb(255, 255, 255, 220)); }

Sprite Ring() {
    return Sprite::Custom("ring", [](Renderer& r) { r.StrokeCircle({0, 0}, 0.5f, 0.05f, Color::Rgb(255, 255, 255, 150)); });
}

}  // namespace game::look
