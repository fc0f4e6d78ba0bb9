/*
 * Paints the menu's pictures from shapes, with no image files. Backdrop hands back a sprite whose
 * drawing runs later, while the Draw functions paint at once into the rect they are given. They
 * place things by fractions of that rect, with y growing upwards, and later shapes cover earlier
 * ones, so the order of calls matters. Board pieces and strikers come as world-unit sprites and
 * pass through DrawSpriteIn, which scales them to fit; the intro pages reuse DrawMiniBoard.
 */
#include "game/scenes/menu/MenuArt.h"

#include <cmath>
#include <vector>

#include "game/core/PuckColor.h"
#include "game/presentation/Icons.h"
#include "game/profile/StrikerCatalogue.h"
#include "game/scenes/BoardLook.h"

namespace game::menu_art {

using engine::Affine2;
using engine::Color;
using engine::Rect;
using engine::Renderer;
using engine::Vector2;

namespace {

constexpr Color kMaple = Color::Rgb(232, 196, 140);
constexpr Color kRosewood = Color::Rgb(92, 42, 24);
constexpr Color kLine = Color::Rgb(70, 40, 24);

// Draws a world-unit sprite into a box (the board's looks are drawn for world units).
void DrawSpriteIn(Renderer& r, const engine::Sprite& s, Vector2 centre, float scale) {
    // Scale applies to the sprite first and the translation after it, so changing the scale never
    // shifts the centre.
    Renderer::TransformScope t(r, r.transform() * Affine2::Translate(centre) * Affine2::Scale(scale, scale));
    engine::DrawSprite(r, s);
}

void Piece(Renderer& r, Vector2 c, float radius, PuckColor::Color color) {
    // A radius of 0.1096 means scale 1 here, so asking for 0.22 draws the piece at about twice its
    // world size.
    DrawSpriteIn(r, look::Piece(color), c, radius / 0.1096f);
}

}  // namespace

engine::Sprite Backdrop() {
    // The lambda captures nothing, so the sprite can be copied and drawn long after this function
    // has returned.
    engine::Sprite s = engine::Sprite::Custom("menuBackdrop", [](Renderer& r) {
        const Rect all = Rect::FromCenter({0, 0}, {26, 24});
        r.FillRectGradient(all, Color::Rgb(4, 30, 36), Color::Rgb(14, 74, 82));
        r.FillSoftCircle({0, 5}, 11, Color::Rgb(40, 140, 150, 70));
        // A faint board turned on its corner, and rings like the board's centre design.
        Renderer::TransformScope turn(r, r.transform() * Affine2::Rotate(45));
        r.StrokeRoundedRect(Rect::FromCenter({0, 0}, {13, 13}), 0.6f, 0.12f, Color::Rgb(255, 255, 255, 14));
        r.StrokeRoundedRect(Rect::FromCenter({0, 0}, {11.4f, 11.4f}), 0.3f, 0.05f,
                            Color::Rgb(255, 255, 255, 12));
        for (float radius : {1.6f, 3.1f, 8.5f})
            r.StrokeCircle({0, 0}, radius, 0.05f, Color::Rgb(255, 255, 255, 12));
        for (float x : {-6.5f, 6.5f})
            for (float y : {-6.5f, 6.5f}) r.FillCircle({x, y}, 0.55f, Color::Rgb(0, 0, 0, 40));
    });
    // Must match the 26 by 24 rectangle painted above, since the sprite's size is declared
    // separately from what its lambda draws.
    s.size = {26, 24};
    return s;
}

// The board is laid out 6 units wide and scaled to the shorter side of the box: a 300 by 200 box
// gives 200 / 6, about 33.3 per unit, centred. The tilt is in degrees and turns about the centre
// without shrinking the board, so a tilted board's corners can reach past that square.
void DrawMiniBoard(Renderer& r, const Rect& box, float tilt) {
    const float side = std::min(box.width, box.height);
    Renderer::TransformScope t(r, r.transform() * Affine2::Translate(box.center()) * Affine2::Rotate(tilt) *
                                      Affine2::Scale(side / 6.0f, side / 6.0f));
    r.FillRoundedRect(Rect::FromCenter({0.08f, -0.14f}, {6, 6}), 0.35f, Color::Rgb(0, 0, 0, 80));
    r.FillRoundedRect(Rect::FromCenter({0, 0}, {6, 6}), 0.35f, Color::Rgb(58, 24, 12));
    r.FillRoundedRect(Rect::FromCenter({0, 0}, {5.8f, 5.8f}), 0.3f, kRosewood);
    r.FillRectGradient(Rect::FromCenter({0, 0}, {5.0f, 5.0f}), Color::Rgb(214, 172, 112), kMaple);
    r.StrokeCircle({0, 0}, 0.6f, 0.03f, kLine);
    r.FillCircle({0, 0}, 0.12f, Color::Rgb(196, 32, 36));
    for (float x : {-2.3f, 2.3f})
        for (float y : {-2.3f, 2.3f}) {
            r.FillCircle({x, y}, 0.24f, Color::Rgb(40, 20, 10));
            r.FillCircle({x, y}, 0.2f, Color::Rgb(8, 6, 6));
        }
    for (int side4 = 0; side4 < 4; ++side4) {
        // Each turn starts from the board's own transform because the scope ends with the loop
        // body. Without that the angles would add up, 0, 90, 270 and so on, and two sides would
        // not get their lines where expected.
        Renderer::TransformScope s(r, r.transform() * Affine2::Rotate(90.0f * side4));
        r.DrawLine({-1.6f, -1.75f}, {1.6f, -1.75f}, 0.03f, kLine);
        r.DrawLine({-1.6f, -1.5f}, {1.6f, -1.5f}, 0.03f, kLine);
    }
    // The radius 0.22 is the same as for the other pieces. The inner ring sits at 0.44, twice
    // that, so its six pieces touch the red one and, being 60 degrees apart, each other.
    Piece(r, {0, 0}, 0.11f * 2, PuckColor::RED);
    const PuckColor::Color ring[6] = {PuckColor::WHITE, PuckColor::BLACK, PuckColor::WHITE,
                                      PuckColor::BLACK, PuckColor::WHITE, PuckColor::BLACK};
    for (int i = 0; i < 6; ++i) {
        float a = (90 + 60.0f * i) * engine::kDeg2Rad;
        Piece(r, {std::cos(a) * 0.44f, std::sin(a) * 0.44f}, 0.22f, ring[i]);
    }
    for (int i = 0; i < 6; ++i) {
        // Starting at 120 instead of 90 puts the outer pieces midway between the angles of the
        // inner ones.
        float a = (120 + 60.0f * i) * engine::kDeg2Rad;
        Piece(r, {std::cos(a) * 0.88f, std::sin(a) * 0.88f}, 0.22f,
              i % 2 ? PuckColor::WHITE : PuckColor::BLACK);
    }
    // Rests the striker between the two base lines at -1.75 and -1.5. The division turns the
    // wanted radius 0.28 into a scale of about 0.79.
    DrawSpriteIn(r, CatalogueStriker(1), {0.3f, -1.62f}, 0.28f / 0.356f);
}

namespace {

struct Sky {
    Color top, bottom, ground;
};

Sky SkyOf(City city) {
    switch (city) {
        case City::COLOMBO:
            return {Color::Rgb(60, 150, 220), Color::Rgb(170, 220, 240), Color::Rgb(30, 110, 160)};
        case City::DAMBULLA:
            return {Color::Rgb(230, 130, 60), Color::Rgb(250, 210, 130), Color::Rgb(90, 120, 50)};
        case City::GALLE:
            return {Color::Rgb(40, 110, 170), Color::Rgb(120, 200, 210), Color::Rgb(20, 90, 130)};
        case City::JAFFNA:
            return {Color::Rgb(240, 170, 70), Color::Rgb(250, 230, 170), Color::Rgb(200, 160, 90)};
        case City::KANDY:
            return {Color::Rgb(90, 80, 170), Color::Rgb(220, 150, 170), Color::Rgb(40, 100, 90)};
        case City::ELLA:
            return {Color::Rgb(60, 170, 160), Color::Rgb(200, 240, 210), Color::Rgb(40, 130, 70)};
    }
    // Reached when the value matches no enumerator; the colours are those of the first case.
    return {Color::Rgb(60, 150, 220), Color::Rgb(170, 220, 240), Color::Rgb(30, 110, 160)};
}

// The height h reaches the crown, and everything else is a share of it. With h = 100 the trunk
// leans 12 to the right, and the frond at 10 degrees ends about 44 right of the crown and 3 below
// it. The sideways reach (0.45) exceeds the upward one (0.3), and the constant drop of 0.08 makes
// the fronds hang.
void Palm(Renderer& r, Vector2 base, float h, Color c) {
    r.DrawLine(base, {base.x + h * 0.12f, base.y + h}, h * 0.06f, c, true);
    Vector2 top{base.x + h * 0.12f, base.y + h};
    for (float a : {10.0f, 50.0f, 130.0f, 170.0f, 210.0f, -30.0f}) {
        float rad = a * engine::kDeg2Rad;
        Vector2 tip{top.x + std::cos(rad) * h * 0.45f, top.y + std::sin(rad) * h * 0.3f - h * 0.08f};
        r.DrawLine(top, tip, h * 0.05f, c, true);
    }
}

}  // namespace

// Layers run from back to front: sky, sun, landmark, ground, then a shadow at the foot. Landmarks
// may therefore start on or below the ground line, as the ground strip is painted over that part
// afterwards. A city without a case gets the fallback sky and no landmark.
void DrawCity(Renderer& r, const Rect& b, City city) {
    const Sky sky = SkyOf(city);
    // The first colour goes to the lower edge, which is why the sky's bottom comes before its top.
    r.FillRectGradient(b, sky.bottom, sky.top);
    r.FillSoftCircle({b.x + b.width * 0.75f, b.y + b.height * 0.72f}, b.width * 0.22f,
                     Color::Rgb(255, 250, 220, 160));
    r.FillCircle({b.x + b.width * 0.75f, b.y + b.height * 0.72f}, b.width * 0.07f, Color::Rgb(255, 244, 200));
    const Color shade = Color::Lerp(sky.ground, Color::black(), 0.35f);
    const float g = b.y + b.height * 0.28f;  // the ground line
    auto X = [&](float f) { return b.x + b.width * f; };
    auto Y = [&](float f) { return b.y + b.height * f; };
    switch (city) {
        // The term (i * 3) % 4 runs 0, 3, 2, 1 and repeats, so the buildings take heights of 0.12,
        // 0.27, 0.22 and 0.17 of the box: an uneven skyline without random numbers.
        case City::COLOMBO:
            // A tall tower with a lotus top, and the city.
            for (int i = 0; i < 7; ++i)
                r.FillRect(
                    {X(0.05f + 0.13f * i), g, b.width * 0.09f, b.height * (0.12f + 0.05f * ((i * 3) % 4))},
                    shade);
            r.FillRect({X(0.47f), g, b.width * 0.06f, b.height * 0.5f}, shade);
            r.FillCircle({X(0.5f), Y(0.8f)}, b.width * 0.06f, shade);
            r.DrawLine({X(0.5f), Y(0.85f)}, {X(0.5f), Y(0.96f)}, b.width * 0.012f, shade);
            break;
        case City::DAMBULLA:
            // A full circle centred on the ground line; its upper half makes the rock.
            r.FillCircle({X(0.45f), g}, b.width * 0.38f, shade);
            r.FillRect({X(0.28f), g + b.height * 0.04f, b.width * 0.34f, b.height * 0.07f},
                       Color::Rgb(250, 244, 230));
            for (int i = 0; i < 5; ++i)
                r.FillRect({X(0.3f + 0.065f * i), g + b.height * 0.045f, b.width * 0.03f, b.height * 0.05f},
                           shade);
            break;
        case City::GALLE:
            r.FillRect({X(0.0f), g, b.width, b.height * 0.08f}, shade);
            r.FillConvexPolygon({{X(0.56f), g}, {X(0.66f), g}, {X(0.64f), Y(0.72f)}, {X(0.58f), Y(0.72f)}},
                                Color::Rgb(250, 248, 240));
            r.FillRect({X(0.56f), Y(0.72f), b.width * 0.1f, b.height * 0.05f}, shade);
            r.FillTriangle({X(0.56f), Y(0.77f)}, {X(0.66f), Y(0.77f)}, {X(0.61f), Y(0.85f)},
                           Color::Rgb(200, 40, 40));
            r.FillConvexPolygon({{X(0.66f), Y(0.745f)}, {X(0.98f), Y(0.7f)}, {X(0.98f), Y(0.79f)}},
                                Color::Rgb(255, 250, 200, 110));
            break;
        case City::JAFFNA:
            // The five bands above the tower's base shift right by 0.01 while narrowing by 0.02,
            // so they stay centred on 0.5 as they shrink from 0.2 to 0.12 of the width.
            r.FillConvexPolygon({{X(0.38f), g}, {X(0.62f), g}, {X(0.56f), Y(0.74f)}, {X(0.44f), Y(0.74f)}},
                                shade);
            for (int i = 0; i < 5; ++i)
                r.FillRect({X(0.4f + 0.01f * i), g + b.height * (0.08f + 0.08f * i),
                            b.width * (0.2f - 0.02f * i), b.height * 0.02f},
                           Color::Lerp(shade, Color::white(), 0.2f));
            Palm(r, {X(0.15f), g}, b.height * 0.45f, shade);
            Palm(r, {X(0.82f), g}, b.height * 0.38f, shade);
            break;
        case City::KANDY:
            r.FillRect({X(0.0f), g, b.width, b.height * 0.06f}, Color::Rgb(120, 170, 200));
            r.FillRect({X(0.3f), g + b.height * 0.06f, b.width * 0.4f, b.height * 0.14f},
                       Color::Rgb(250, 244, 232));
            // The eaves sit at 0.48, exactly where the walls end (0.28 + 0.06 + 0.14). Moving the
            // ground line or changing the wall height means moving both roof tiers too.
            r.FillConvexPolygon(
                {{X(0.24f), Y(0.48f)}, {X(0.76f), Y(0.48f)}, {X(0.62f), Y(0.62f)}, {X(0.38f), Y(0.62f)}},
                Color::Rgb(150, 50, 40));
            r.FillConvexPolygon(
                {{X(0.34f), Y(0.62f)}, {X(0.66f), Y(0.62f)}, {X(0.56f), Y(0.72f)}, {X(0.44f), Y(0.72f)}},
                Color::Rgb(130, 40, 34));
            break;
        case City::ELLA:
            r.FillCircle({X(0.15f), g - b.height * 0.05f}, b.width * 0.35f,
                         Color::Lerp(sky.ground, Color::white(), 0.15f));
            r.FillCircle({X(0.85f), g - b.height * 0.08f}, b.width * 0.4f, shade);
            r.FillRect({X(0.05f), Y(0.5f), b.width * 0.9f, b.height * 0.05f}, Color::Rgb(150, 90, 60));
            for (int i = 0; i < 6; ++i) {
                float x = 0.1f + 0.14f * i;
                r.FillRect({X(x), g, b.width * 0.03f, Y(0.5f) - g}, Color::Rgb(150, 90, 60));
                // The gap between pillars runs from x + 0.03 to x + 0.14, so its middle is x +
                // 0.085 and half its width is 0.055, the arch's inner radius.
                r.FillArc({X(x + 0.085f), Y(0.5f)}, b.width * 0.055f, b.width * 0.07f, 180, 180,
                          Color::Rgb(150, 90, 60));
            }
            break;
    }
    r.FillRect({b.x, b.y, b.width, g - b.y}, sky.ground);
    r.FillRectGradient({b.x, b.y, b.width, b.height * 0.35f}, Color::Rgb(0, 0, 0, 150),
                       Color::Rgb(0, 0, 0, 0));
}

// Page 0 shows the shot, page 1 a glowing star near the upper left pocket, and any other number
// gets the trophy page, so an index out of range still draws something.
void DrawIntro(Renderer& r, const Rect& b, int page) {
    const Vector2 c = b.center();
    const float s = std::min(b.width, b.height);
    switch (page) {
        case 0: {
            DrawMiniBoard(r, Rect::FromCenter(c, {s * 0.9f, s * 0.9f}), -8);
            // The pull and the shot line.
            for (int i = 0; i < 6; ++i)
                r.FillCircle({c.x + s * 0.05f, c.y - s * 0.22f + s * 0.06f * i}, s * 0.012f, Color::white());
            DrawIcon(r, Icon::Play,
                     Rect::FromCenter({c.x + s * 0.3f, c.y - s * 0.32f}, {s * 0.16f, s * 0.16f}),
                     Color::Rgb(246, 192, 58));
            break;
        }
        case 1: {
            DrawMiniBoard(r, Rect::FromCenter(c, {s * 0.9f, s * 0.9f}), 6);
            r.FillSoftCircle({c.x - s * 0.31f, c.y + s * 0.31f}, s * 0.16f, Color::Rgb(246, 192, 58, 180));
            DrawIcon(r, Icon::Star,
                     Rect::FromCenter({c.x - s * 0.31f, c.y + s * 0.31f}, {s * 0.14f, s * 0.14f}),
                     Color::Rgb(255, 240, 180));
            break;
        }
        default: {
            DrawIcon(r, Icon::Trophy, Rect::FromCenter({c.x, c.y + s * 0.08f}, {s * 0.5f, s * 0.5f}),
                     Color::Rgb(246, 192, 58));
            // Coins stand 0.15 apart but are 0.16 wide, so neighbours overlap slightly; i % 2
            // lifts the second and fourth.
            for (int i = 0; i < 5; ++i)
                DrawIcon(
                    r, Icon::Coin,
                    Rect::FromCenter({c.x - s * 0.3f + s * 0.15f * i, c.y - s * 0.3f + s * 0.03f * (i % 2)},
                                     {s * 0.16f, s * 0.16f}),
                    Color::white());
            DrawIcon(r, Icon::Gem,
                     Rect::FromCenter({c.x + s * 0.34f, c.y + s * 0.3f}, {s * 0.14f, s * 0.14f}),
                     Color::white());
            break;
        }
    }
}

// Sizes follow the shorter side, yet the pieces reach 0.55 + 0.32 = 0.87 of it to either side. The
// box therefore needs to be at least 1.74 times as wide as it is high: 400 by 200 leaves room, a
// square does not. The striker comes last because it overlaps both pieces.
void DrawEmblem(Renderer& r, const Rect& b) {
    const float s = std::min(b.width, b.height);
    const Vector2 c = b.center();
    Piece(r, {c.x - s * 0.55f, c.y}, s * 0.32f, PuckColor::WHITE);
    Piece(r, {c.x + s * 0.55f, c.y}, s * 0.32f, PuckColor::BLACK);
    DrawSpriteIn(r, CatalogueStriker(4), c, s * 0.45f / 0.356f);
}

}  // namespace game::menu_art
