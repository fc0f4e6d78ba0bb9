#include "game/scenes/BoardLook.h"

#include <cmath>
#include <vector>

#include "game/presentation/DiscLight.h"
#include "game/scenes/WoodGrain.h"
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

namespace {
// One table's woods: the playing surface, the frame and the accent of its backdrop art.
struct CityWoods {
    WoodTone surface, frame;
    Color accent;
};
const std::vector<CityWoods>& Woods() {
    // COLOMBO, DAMBULLA, GALLE, JAFFNA, KANDY, ELLA.
    static const std::vector<CityWoods> woods{
        {{Color::Rgb(240, 210, 160), Color::Rgb(214, 174, 118), 34, 0.9f, 11, 0.35f},
         {Color::Rgb(118, 56, 32), Color::Rgb(62, 24, 12), 14, 3.0f, 12},
         Color::Rgb(90, 210, 200)},
        {{Color::Rgb(236, 198, 136), Color::Rgb(206, 158, 94), 30, 1.1f, 21, 0.35f},
         {Color::Rgb(96, 62, 36), Color::Rgb(48, 28, 14), 16, 2.6f, 22},
         Color::Rgb(240, 190, 90)},
        {{Color::Rgb(244, 222, 184), Color::Rgb(220, 188, 140), 36, 0.8f, 31, 0.35f},
         {Color::Rgb(128, 44, 30), Color::Rgb(70, 18, 12), 13, 3.2f, 32},
         Color::Rgb(120, 190, 240)},
        {{Color::Rgb(238, 204, 146), Color::Rgb(208, 162, 100), 28, 1.2f, 41, 0.35f},
         {Color::Rgb(70, 48, 36), Color::Rgb(30, 20, 16), 18, 2.4f, 42},
         Color::Rgb(250, 150, 110)},
        {{Color::Rgb(234, 194, 142), Color::Rgb(200, 146, 92), 32, 1.0f, 51, 0.35f},
         {Color::Rgb(110, 34, 34), Color::Rgb(54, 14, 16), 15, 2.8f, 52},
         Color::Rgb(210, 140, 230)},
        {{Color::Rgb(242, 218, 172), Color::Rgb(214, 180, 126), 33, 0.9f, 61, 0.35f},
         {Color::Rgb(72, 78, 46), Color::Rgb(34, 38, 20), 14, 3.0f, 62},
         Color::Rgb(150, 230, 140)},
    };
    return woods;
}
const CityWoods& WoodsOf(int city) {
    int n = static_cast<int>(Woods().size());
    return Woods()[static_cast<size_t>(((city % n) + n) % n)];
}

void DrawPocket(Renderer& r, Vector2 c) {
    float R = t::kPocketRadius;
    r.FillSoftCircle(c, R * 1.7f, Color::Rgb(40, 20, 8, 110));       // the worn ring around the mouth
    r.FillCircle(c, R + 0.03f, Color::Rgb(48, 26, 12));              // rim
    r.FillArc(c, R, R + 0.03f, 35, 180, Color::Rgb(160, 112, 66));   // lit top-left lip
    r.FillArc(c, R, R + 0.012f, 215, 180, Color::Rgb(24, 12, 6));    // the lip's far side in shade
    // The well: walls darkening with depth toward a black bottom, the near (top-left) wall in the
    // rim's shadow, the far wall catching the lamp.
    r.FillCircle(c, R, Color::Rgb(34, 22, 16));
    r.FillArc(c, R * 0.55f, R, 215, 140, Color::Rgb(70, 48, 34));
    for (int i = 1; i <= 4; ++i) {
        float k = static_cast<float>(i) / 4.0f;
        r.FillCircle({c.x - 0.014f * k, c.y + 0.014f * k}, R * (1.0f - 0.16f * k),
                     Color::Rgb(0, 0, 0, static_cast<int>(70 + 40 * k)));
    }
    // The net at the bottom of the well.
    for (int side = 0; side < 2; ++side) {
        Renderer::TransformScope turn(r, r.transform() * engine::Affine2::Translate({c.x + 0.01f, c.y - 0.01f}) *
                                             engine::Affine2::Rotate(45.0f + 90.0f * side));
        float in = R * 0.6f;
        for (float y = -in + 0.03f; y < in; y += 0.045f) {
            float x = std::sqrt(std::max(0.0f, in * in - y * y));
            r.DrawLine({-x, y}, {x, y}, 0.006f, Color::Rgb(120, 100, 80, 38));
        }
    }
    r.FillSoftCircle({c.x - 0.03f, c.y + 0.03f}, R * 0.95f, Color::Rgb(0, 0, 0, 120));  // inner shadow
}
}  // namespace

int CityLookCount() {
    return static_cast<int>(Woods().size());
}

Sprite BoardSurface(int city) {
    const CityWoods woods = WoodsOf(city);
    const std::string key = "wood:surface:" + std::to_string(woods.surface.seed);
    return Sprite::Custom("board " + std::to_string(city), [woods, key, city](Renderer& out) {
      // A little past the surface: the pockets' rims lie over the frame's inner edge.
      const float half = t::kSurfaceHalf + 0.14f;
      DrawCached(out, "board-surface:" + std::to_string(city), {half, half}, [&](Renderer& r) {
        float s = t::kSurfaceHalf;
        auto grain = r.CachedImage(key, [&] { return WoodImage(512, 512, woods.surface); });
        if (grain) r.DrawTexture(*grain, Rect::FromCenter({0, 0}, {2 * s, 2 * s}));
        r.FillSoftCircle({0, 0.3f}, 2.6f, Color::Rgb(255, 240, 210, 60));  // the lamp over the table
        // A soft vignette: the lamp's light falls off toward the rails, most in the corners.
        for (int side = 0; side < 4; ++side) {
            engine::Renderer::TransformScope scope(r, r.transform() * engine::Affine2::Rotate(90.0f * side));
            r.FillRectGradient({-s, -s, 2 * s, 0.6f}, Color::Rgb(70, 36, 10, 46), Color::Rgb(70, 36, 10, 0));
        }
        // The frame's lip shades the surface along every side.
        for (int side = 0; side < 4; ++side) {
            engine::Renderer::TransformScope scope(r, r.transform() * engine::Affine2::Rotate(90.0f * side));
            r.FillRectGradient({-s, -s, 2 * s, 0.09f}, Color::Rgb(60, 30, 10, 110),
                               Color::Rgb(60, 30, 10, 0));
        }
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
        for (float x : {-t::kPocketCentre, t::kPocketCentre})
            for (float y : {-t::kPocketCentre, t::kPocketCentre}) DrawPocket(r, {x, y});
      }, kMaple);
    });
}

Sprite BoardFrame(int city) {
    const CityWoods woods = WoodsOf(city);
    const std::string key = "wood:frame:" + std::to_string(woods.frame.seed);
    return Sprite::Custom("frame " + std::to_string(city), [woods, key, city](Renderer& out) {
      DrawCached(out, "board-frame:" + std::to_string(city), {t::kFrameHalf + 0.3f, t::kFrameHalf + 0.3f},
                 [&](Renderer& r) {
        float f = t::kFrameHalf, s = t::kSurfaceHalf;
        // The table's shadow on the floor, soft and a little toward the viewer.
        for (int i = 0; i < 4; ++i) {
            float grow = 0.05f + 0.06f * static_cast<float>(i);
            r.FillRoundedRect(Rect::FromCenter({0.02f, -0.07f}, {2 * f + grow, 2 * f + grow}),
                              0.12f + grow / 2, Color::Rgb(0, 0, 0, 34));
        }
        auto grain = r.CachedImage(key, [&] { return WoodImage(1024, 96, woods.frame); });
        // Four mitred rails, the grain running along each.
        for (int side = 0; side < 4; ++side) {
            engine::Renderer::TransformScope scope(r, r.transform() * engine::Affine2::Rotate(90.0f * side));
            std::vector<Vector2> rail{{-f, -f}, {f, -f}, {s, -s}, {-s, -s}};
            float off = 0.08f * static_cast<float>(side);  // each rail cut from another part of the plank
            std::vector<Vector2> uv{{off, 1},
                                    {off + 0.7f, 1},
                                    {off + 0.7f * (0.5f + s / (2 * f)), 0},
                                    {off + 0.7f * (0.5f - s / (2 * f)), 0}};
            if (grain)
                r.DrawTexturedPolygon(*grain, rail, uv);
            else
                r.FillConvexPolygon(rail, woods.frame.light);
            // Bevel: the outer edge rounds away (darker), the inner chamfer catches the light.
            float lit = side == 2 || side == 3 ? 1.0f : 0.55f;  // light from the top left
            r.FillConvexPolygon({{-f, -f}, {f, -f}, {f - 0.05f, -f + 0.05f}, {-f + 0.05f, -f + 0.05f}},
                                Color::Rgb(20, 8, 4, 120));
            r.FillConvexPolygon({{-s - 0.07f, -s - 0.07f},
                                 {s + 0.07f, -s - 0.07f},
                                 {s + 0.02f, -s - 0.02f},
                                 {-s - 0.02f, -s - 0.02f}},
                                Color::Rgb(255, 230, 190, static_cast<int>(70 * lit)));
            r.DrawLine({-f + 0.05f, -f + 0.05f}, {f - 0.05f, -f + 0.05f}, 0.012f,
                       Color::Rgb(255, 220, 170, static_cast<int>(60 * lit)));
            // The rail's rounded top: a lit crown along its middle, shaded toward both edges.
            float mid = (f + s) / 2;
            r.FillConvexPolygon({{-mid - 0.02f, -mid - 0.02f}, {mid + 0.02f, -mid - 0.02f}, {mid - 0.02f, -mid + 0.02f},
                                 {-mid + 0.02f, -mid + 0.02f}},
                                Color::Rgb(255, 226, 180, static_cast<int>(34 * lit)));
            r.DrawLine({-f, -f}, {-s, -s}, 0.012f, Color::Rgb(20, 8, 4, 170));  // mitre joint
            r.DrawLine({-f + 0.012f, -f}, {-s + 0.012f, -s}, 0.006f, Color::Rgb(255, 220, 170, 50));
            // The corner's dowel, where two rails meet.
            Vector2 dowel{-(f + s) / 2, -(f + s) / 2};
            r.FillCircle(dowel, 0.035f, Color::Rgb(30, 14, 6, 200));
            r.FillCircle({dowel.x - 0.006f, dowel.y + 0.006f}, 0.026f, Color::Lerp(woods.frame.light, Color::white(), 0.15f));
        }
        r.StrokeRect(Rect::FromCenter({0, 0}, {2 * s + 0.02f, 2 * s + 0.02f}), 0.02f, Color::Rgb(30, 12, 6));
      });
    });
}

Sprite Board(int city) {
    Sprite frame = BoardFrame(city), surface = BoardSurface(city);
    return Sprite::Custom("whole board " + std::to_string(city), [frame, surface](Renderer& r) {
        frame.draw(r);
        surface.draw(r);
    });
}

Sprite Backdrop() {
    // A unit square; the backdrop object scales it to cover the screen.
    return Sprite::Custom("backdrop", [](Renderer& r) {
        r.FillRectGradient(Rect::FromCenter({0, 0}, {1, 1}), Color::Rgb(6, 40, 46), Color::Rgb(14, 74, 82));
        r.FillSoftCircle({0, 0.02f}, 0.5f, Color::Rgb(40, 130, 130, 70));
    });
}

Sprite BackgroundArt(int city) {
    Color accent = WoodsOf(city).accent;
    return Sprite::Custom("bgart " + std::to_string(city), [accent](Renderer& r) {
        // A faint lotus of the table's colour behind the board, seen above and below it.
        for (int i = 0; i < 16; ++i) {
            float a = 22.5f * static_cast<float>(i) * engine::kDeg2Rad;
            Vector2 tip{std::cos(a) * 4.6f, std::sin(a) * 4.6f};
            Vector2 l{std::cos(a + 0.2f) * 3.2f, std::sin(a + 0.2f) * 3.2f};
            Vector2 rr{std::cos(a - 0.2f) * 3.2f, std::sin(a - 0.2f) * 3.2f};
            r.FillTriangle(tip, l, rr, accent.WithAlpha(0.07f));
        }
        r.StrokeCircle({0, 0}, 3.4f, 0.03f, accent.WithAlpha(0.10f));
        r.StrokeCircle({0, 0}, 4.0f, 0.015f, accent.WithAlpha(0.08f));
    });
}

Sprite Piece(PuckColor::Color color) {
    // Turned wood: a body with the lathe's faint rings, a bevelled rim, a carved inner ring;
    // the queen is lacquered (a harder shine), the others oiled.
    Color body, rim, ring, turn;
    DiscFinish finish;
    switch (color) {
        case PuckColor::WHITE:
            body = Color::Rgb(244, 232, 206);
            rim = Color::Rgb(196, 174, 138);
            ring = Color::Rgb(186, 160, 118);
            turn = Color::Rgb(214, 194, 158);
            break;
        case PuckColor::RED:
            body = Color::Rgb(204, 26, 40);
            rim = Color::Rgb(128, 10, 22);
            ring = Color::Rgb(240, 196, 90);
            turn = Color::Rgb(168, 16, 30);
            finish.gloss = 0.7f;
            break;
        default:
            body = Color::Rgb(52, 40, 36);
            rim = Color::Rgb(20, 13, 12);
            ring = Color::Rgb(104, 86, 74);
            turn = Color::Rgb(74, 58, 50);
            finish.gloss = 0.28f;
            break;
    }
    const float R = t::kPieceRadius;
    const std::string key = "piece:" + std::string(PuckColor::KindName(color));
    return Sprite::Custom(std::string(PuckColor::KindName(color)), [=](Renderer& r) {
        DrawLitDisc(r, key, R, rim, [=](Renderer& f) {
            f.FillCircle({0, 0}, R, rim);
            f.FillCircle({0, 0}, R * 0.93f, Color::Lerp(rim, body, 0.55f));  // the bevel's slope
            f.FillCircle({0, 0}, R * 0.86f, body);
            for (int i = 0; i < 7; ++i)  // lathe rings
                f.StrokeCircle({0, 0}, R * (0.16f + 0.1f * static_cast<float>(i)), R * 0.018f,
                               turn.WithAlpha(i % 2 ? 0.35f : 0.6f));
            f.StrokeCircle({0, 0}, R * 0.62f, R * 0.07f, ring);
            f.StrokeCircle({0, 0}, R * 0.66f, R * 0.02f, Color::Rgb(255, 255, 255, 40));  // groove's lit edge
            f.StrokeCircle({0, 0}, R * 0.36f, R * 0.04f, ring.WithAlpha(0.7f));
            f.StrokeCircle({0, 0}, R * 0.87f, R * 0.02f, Color::Rgb(255, 255, 255, 60));  // rim bevel's edge
        }, finish);
    });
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

Sprite HelpHand() {
    // A fingertip on the striker with a ripple, and the pull's arrow below it.
    return Sprite::Custom("helpHand", [](Renderer& r) {
        r.StrokeCircle({0, 0}, 0.2f, 0.025f, Color::Rgb(255, 255, 255, 200));
        r.FillSoftCircle({0.03f, -0.05f}, 0.2f, Color::Rgb(0, 0, 0, 70));
        r.FillRoundedRect(Rect::FromCenter({0.07f, -0.2f}, {0.16f, 0.42f}), 0.08f, Color::Rgb(250, 222, 196));
        r.FillCircle({0.07f, -0.02f}, 0.08f, Color::Rgb(255, 232, 210));
        r.FillRoundedRect(Rect::FromCenter({0.07f, 0.02f}, {0.09f, 0.06f}), 0.03f, Color::Rgb(255, 246, 238));
        r.DrawLine({-0.22f, -0.15f}, {-0.22f, -0.55f}, 0.035f, Color::Rgb(255, 255, 255, 210), true);
        r.FillTriangle({-0.22f, -0.68f}, {-0.3f, -0.52f}, {-0.14f, -0.52f}, Color::Rgb(255, 255, 255, 210));
    });
}

Sprite Ring() {
    return Sprite::Custom("ring", [](Renderer& r) { r.StrokeCircle({0, 0}, 0.5f, 0.05f, Color::Rgb(255, 255, 255, 150)); });
}

}  // namespace game::look
