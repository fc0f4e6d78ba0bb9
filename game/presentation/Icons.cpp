/*
 * Draws icons from vector shapes, without image files. Every shape is laid out in a unit square
 * centred on the origin, with y pointing up, and DrawIcon sets the transform that fits this square
 * into the caller's box. Simple icons are drawn inside its switch, while longer ones have helpers
 * that rely on that transform being in place. Shapes are painted in order, so later ones cover
 * earlier ones, and neighbouring parts of one colour overlap slightly to look like a single piece.
 * IconSprite wraps the same drawing as a sprite.
 */
#include "game/presentation/Icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

using engine::Color;
using engine::Rect;
using engine::Renderer;
using engine::Vector2;

namespace {

// Polar to Cartesian, with degrees counted anticlockwise from the right: a radius of 0.46 at 90
// degrees gives (0, 0.46), the top.
Vector2 P(float radius, float degrees) {
    float a = degrees * engine::kDeg2Rad;
    return {std::cos(a) * radius, std::sin(a) * radius};
}

// Alternates outer and inner vertices at equal angles. Five points give ten vertices 36 degrees
// apart, starting with a tip at 90 degrees, so the star stands upright. The outline is concave, so
// it has to be filled with FillPolygon, not FillConvexPolygon.
std::vector<Vector2> StarPoints(int points, float outer, float inner, float rotate = 90) {
    std::vector<Vector2> out;
    for (int i = 0; i < 2 * points; ++i)
        out.push_back(P(i % 2 ? inner : outer, rotate + 180.0f / points * i));
    return out;
}

// Uses fixed colours, so the caller's tint has no effect. The first disc, shifted down and right,
// shows past the second as a thick edge.
void Coin(Renderer& r) {
    const Color rim = Color::Rgb(196, 128, 20), face = kCoinGold, shine = Color::Rgb(255, 236, 150);
    r.FillCircle({0.02f, -0.04f}, 0.46f, rim);
    r.FillCircle({0, 0}, 0.46f, Color::Rgb(228, 160, 30));
    r.FillCircle({0, 0}, 0.37f, face);
    r.StrokeCircle({0, 0}, 0.37f, 0.03f, rim);
    r.FillPolygon(StarPoints(5, 0.22f, 0.09f), rim);
    // The shine runs from 110 to 170 degrees, at the upper left, in the band between the face
    // (0.37) and the outer edge (0.46).
    r.FillArc({0, 0}, 0.39f, 0.44f, 110, 60, shine);
}

// Also ignores the caller's tint. The whole outline is filled first in the middle tone, and the
// facets then cover parts of it; the two upper corner triangles are never repainted and keep that
// tone.
void Gem(Renderer& r) {
    const Color light = Color::Rgb(190, 250, 255), mid = kGemCyan, dark = Color::Rgb(20, 140, 180);
    Vector2 tl{-0.42f, 0.14f}, tr{0.42f, 0.14f}, tl2{-0.24f, 0.38f}, tr2{0.24f, 0.38f}, b{0, -0.44f};
    r.FillConvexPolygon({tl, tl2, tr2, tr, b}, mid);
    r.FillConvexPolygon({tl2, tr2, {0.1f, 0.14f}, {-0.1f, 0.14f}}, light);
    r.FillConvexPolygon({tl, {-0.1f, 0.14f}, b}, Color::Lerp(mid, light, 0.4f));
    r.FillConvexPolygon({tr, {0.1f, 0.14f}, b}, dark);
    r.FillConvexPolygon({{-0.1f, 0.14f}, {0.1f, 0.14f}, b}, Color::Lerp(mid, dark, 0.3f));
    // Drawn last, so the border lies over the facets' outer edges.
    r.StrokePolygon({tl, tl2, tr2, tr, b}, 0.025f, Color::Rgb(10, 90, 120));
}

void Gear(Renderer& r, Color c) {
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * i;
        // Each tooth narrows from 24 degrees at its root to 18 at its tip. The root starts at 0.3,
        // inside the ring's outer radius of 0.34, so no gap shows between them.
        r.FillConvexPolygon({P(0.3f, a - 12), P(0.46f, a - 9), P(0.46f, a + 9), P(0.3f, a + 12)}, c);
    }
    // A ring, not a disc: the hole of radius 0.14 stays unpainted and shows whatever is behind the
    // icon.
    r.FillRing({0, 0}, 0.14f, 0.34f, c);
}

void Trophy(Renderer& r, Color c) {
    r.FillConvexPolygon({{-0.3f, 0.42f}, {0.3f, 0.42f}, {0.22f, 0.02f}, {0, -0.08f}, {-0.22f, 0.02f}}, c);
    // The handles are circles centred on the cup's upper corners, so their inner parts merge with
    // the cup and only the outer loops stand out.
    r.StrokeCircle({-0.3f, 0.22f}, 0.13f, 0.05f, c);
    r.StrokeCircle({0.3f, 0.22f}, 0.13f, 0.05f, c);
    // Rectangles are given as left, bottom, width and height. The stem therefore reaches up to
    // -0.06, overlapping the cup's lowest point at -0.08, and stands on the foot's top at -0.3.
    r.FillRect({-0.05f, -0.3f, 0.1f, 0.24f}, c);
    r.FillRoundedRect({-0.22f, -0.44f, 0.44f, 0.14f}, 0.04f, c);
}

void Bag(Renderer& r, Color c) {
    r.FillRoundedRect({-0.36f, -0.42f, 0.72f, 0.62f}, 0.08f, c);
    // Centred on the body's top edge (-0.42 + 0.62 = 0.2), so the half ring springs straight from
    // it.
    r.FillArc({0, 0.2f}, 0.13f, 0.2f, 0, 180, c);
    // Translucent black darkens whatever tint the body has, so details like these need no second
    // colour.
    r.FillCircle({-0.16f, 0.06f}, 0.045f, Color::black().WithAlpha(0.35f));
    r.FillCircle({0.16f, 0.06f}, 0.045f, Color::black().WithAlpha(0.35f));
}

void Share(Renderer& r, Color c) {
    // The left dot is the shared end of both links. The dots are wider than the lines and hide
    // their ends.
    Vector2 a{0.26f, 0.3f}, b{-0.26f, 0}, d{0.26f, -0.3f};
    r.DrawLine(a, b, 0.07f, c);
    r.DrawLine(d, b, 0.07f, c);
    r.FillCircle(a, 0.14f, c);
    r.FillCircle(b, 0.14f, c);
    r.FillCircle(d, 0.14f, c);
}

// Every measure scales with s around the given point. The head's lowest point and the shoulders'
// highest both lie 0.02 * s above it, so the two parts just touch. An inner radius of 0 turns the
// arc into a solid half disc.
void Person(Renderer& r, Vector2 at, float s, Color c) {
    r.FillCircle({at.x, at.y + 0.18f * s}, 0.16f * s, c);
    r.FillArc({at.x, at.y - 0.28f * s}, 0, 0.3f * s, 0, 180, c);
}

void Robot(Renderer& r, Color c) {
    r.FillRoundedRect({-0.36f, -0.26f, 0.72f, 0.56f}, 0.12f, c);
    r.FillCircle({-0.15f, 0.04f}, 0.08f, Color::black().WithAlpha(0.5f));
    r.FillCircle({0.15f, 0.04f}, 0.08f, Color::black().WithAlpha(0.5f));
    r.FillRoundedRect({-0.16f, -0.17f, 0.32f, 0.06f}, 0.03f, Color::black().WithAlpha(0.5f));
    // The antenna starts at the head's top edge (-0.26 + 0.56 = 0.3). The ears and the base are
    // instead set slightly apart from the head, so they read as separate parts.
    r.DrawLine({0, 0.3f}, {0, 0.42f}, 0.05f, c);
    r.FillCircle({0, 0.45f}, 0.06f, c);
    r.FillRect({-0.44f, -0.08f, 0.06f, 0.2f}, c);
    r.FillRect({0.38f, -0.08f, 0.06f, 0.2f}, c);
    r.FillRoundedRect({-0.22f, -0.44f, 0.44f, 0.14f}, 0.05f, c);
}

void Lock(Renderer& r, Color c) {
    r.FillArc({0, 0.06f}, 0.17f, 0.25f, 0, 180, c);
    // The short legs are as wide as the shackle's band (0.25 - 0.17 = 0.08). They run from 0 to
    // 0.08 and so bridge the gap between the body's top at 0.04 and the arc's base at 0.06.
    r.FillRect({-0.25f, 0.0f, 0.08f, 0.08f}, c);
    r.FillRect({0.17f, 0.0f, 0.08f, 0.08f}, c);
    r.FillRoundedRect({-0.33f, -0.42f, 0.66f, 0.46f}, 0.07f, c);
    r.FillCircle({0, -0.16f}, 0.06f, Color::black().WithAlpha(0.4f));
}

void Speaker(Renderer& r, Color c) {
    r.FillRect({-0.4f, -0.12f, 0.16f, 0.24f}, c);
    r.FillConvexPolygon({{-0.26f, -0.12f}, {-0.02f, -0.34f}, {-0.02f, 0.34f}, {-0.26f, 0.12f}}, c);
    // The last two numbers are start and sweep, so both waves open to the right, from -50 to 50
    // degrees.
    r.FillArc({0.02f, 0}, 0.14f, 0.2f, -50, 100, c);
    r.FillArc({0.02f, 0}, 0.28f, 0.34f, -50, 100, c);
}

void Flag(Renderer& r, Color c) {
    r.FillRect({-0.32f, -0.44f, 0.07f, 0.88f}, c);
    // The cloth begins at -0.26, just inside the pole's right edge at -0.25, so no seam shows.
    r.FillConvexPolygon({{-0.26f, 0.42f}, {0.36f, 0.3f}, {0.36f, -0.04f}, {-0.26f, 0.06f}}, c);
}

}  // namespace

void DrawIcon(Renderer& r, Icon icon, const Rect& box, Color c) {
    // The shorter side sets the scale, so the icon keeps its proportions and is centred in a
    // longer box: one of 40 by 24 gets an icon space of 24 by 24.
    const float side = std::min(box.width, box.height);
    Renderer::TransformScope scope(
        r, r.transform() * engine::Affine2::Translate(box.center()) * engine::Affine2::Scale(side, side));
    // There is no default branch, so a new Icon value draws nothing until it gets a case here.
    switch (icon) {
        case Icon::Coin:
            Coin(r);
            break;
        case Icon::Gem:
            Gem(r);
            break;
        case Icon::Gear:
            Gear(r, c);
            break;
        case Icon::Trophy:
            Trophy(r, c);
            break;
        case Icon::Bag:
            Bag(r, c);
            break;
        case Icon::Share:
            Share(r, c);
            break;
        case Icon::Play:
            // Reaches further right than left because a triangle's weight lies near its base; this
            // puts its centroid at about -0.05, close to the middle.
            r.FillConvexPolygon({{-0.26f, -0.36f}, {0.38f, 0}, {-0.26f, 0.36f}}, c);
            break;
        case Icon::Friends:
            // The smaller figure is painted first, so it stands behind. Its opacity is a share of
            // the caller's own, so a faded tint stays faded.
            Person(r, {-0.17f, 0.02f}, 0.8f, c.WithAlpha(c.a * 0.7f));
            Person(r, {0.14f, -0.04f}, 1.0f, c);
            break;
        case Icon::Device:
            r.FillRoundedRect({-0.24f, -0.44f, 0.48f, 0.88f}, 0.08f, c);
            r.FillRoundedRect({-0.18f, -0.3f, 0.36f, 0.64f}, 0.03f, Color::black().WithAlpha(0.45f));
            r.FillCircle({0, -0.37f}, 0.035f, Color::black().WithAlpha(0.45f));
            break;
        case Icon::Robot:
            Robot(r, c);
            break;
        case Icon::Target:
            r.StrokeCircle({0, 0}, 0.38f, 0.07f, c);
            r.StrokeCircle({0, 0}, 0.22f, 0.07f, c);
            r.FillCircle({0, 0}, 0.08f, c);
            break;
        case Icon::Book:
            r.FillConvexPolygon({{-0.42f, 0.32f}, {-0.03f, 0.24f}, {-0.03f, -0.38f}, {-0.42f, -0.3f}}, c);
            r.FillConvexPolygon({{0.42f, 0.32f}, {0.03f, 0.24f}, {0.03f, -0.38f}, {0.42f, -0.3f}}, c);
            break;
        case Icon::Star:
            r.FillPolygon(StarPoints(5, 0.46f, 0.19f), c);
            break;
        case Icon::Lock:
            Lock(r, c);
            break;
        case Icon::Close:
            r.DrawLine({-0.28f, -0.28f}, {0.28f, 0.28f}, 0.11f, c, true);
            r.DrawLine({-0.28f, 0.28f}, {0.28f, -0.28f}, 0.11f, c, true);
            break;
        case Icon::Back:
            r.DrawLine({-0.28f, 0}, {0.32f, 0}, 0.1f, c, true);
            r.DrawLine({-0.3f, 0}, {0.0f, 0.3f}, 0.1f, c, true);
            r.DrawLine({-0.3f, 0}, {0.0f, -0.3f}, 0.1f, c, true);
            break;
        case Icon::Plus:
            r.DrawLine({-0.3f, 0}, {0.3f, 0}, 0.13f, c, true);
            r.DrawLine({0, -0.3f}, {0, 0.3f}, 0.13f, c, true);
            break;
        case Icon::Crown:
            // The notches between the points make this outline concave, hence FillPolygon. Its
            // base at -0.24 leaves a thin gap above the band, whose top is at -0.28.
            r.FillPolygon({{-0.4f, -0.24f},
                           {-0.44f, 0.3f},
                           {-0.2f, 0.06f},
                           {0, 0.4f},
                           {0.2f, 0.06f},
                           {0.44f, 0.3f},
                           {0.4f, -0.24f}},
                          c);
            r.FillRect({-0.4f, -0.38f, 0.8f, 0.1f}, c);
            break;
        case Icon::Video:
            r.FillRoundedRect({-0.42f, -0.28f, 0.58f, 0.56f}, 0.08f, c);
            r.FillConvexPolygon({{0.18f, -0.08f}, {0.44f, -0.26f}, {0.44f, 0.26f}, {0.18f, 0.08f}}, c);
            break;
        case Icon::Invite:
            // The figure is shifted left to make room for the plus sign centred at (0.34, 0.2).
            Person(r, {-0.1f, -0.02f}, 1.0f, c);
            r.DrawLine({0.22f, 0.2f}, {0.46f, 0.2f}, 0.08f, c, true);
            r.DrawLine({0.34f, 0.08f}, {0.34f, 0.32f}, 0.08f, c, true);
            break;
        case Icon::Check:
            // Both strokes share the point (-0.08, -0.24), which forms the corner of the tick.
            r.DrawLine({-0.3f, 0.0f}, {-0.08f, -0.24f}, 0.12f, c, true);
            r.DrawLine({-0.08f, -0.24f}, {0.34f, 0.28f}, 0.12f, c, true);
            break;
        case Icon::Sound:
            Speaker(r, c);
            break;
        case Icon::Music:
            r.FillCircle({-0.2f, -0.26f}, 0.13f, c);
            r.FillCircle({0.22f, -0.16f}, 0.13f, c);
            r.FillRect({-0.1f, -0.26f, 0.07f, 0.64f}, c);
            // The right stem ends at 0.44, just under the slanted beam's upper edge, so it doesn't
            // poke through.
            r.FillRect({0.32f, -0.16f, 0.07f, 0.6f}, c);
            r.FillConvexPolygon({{-0.1f, 0.38f}, {0.39f, 0.46f}, {0.39f, 0.3f}, {-0.1f, 0.22f}}, c);
            break;
        case Icon::Chat:
            r.FillRoundedRect({-0.42f, -0.2f, 0.84f, 0.56f}, 0.16f, c);
            r.FillConvexPolygon({{-0.2f, -0.18f}, {-0.28f, -0.42f}, {0.04f, -0.18f}}, c);
            break;
        case Icon::Vibrate:
            r.FillRoundedRect({-0.17f, -0.36f, 0.34f, 0.72f}, 0.07f, c);
            // The sign mirrors the two bars to each side of the phone; the outer bars are shorter,
            // as if the shaking died away.
            for (float s : {-1.0f, 1.0f}) {
                r.DrawLine({s * 0.27f, -0.18f}, {s * 0.27f, 0.18f}, 0.06f, c, true);
                r.DrawLine({s * 0.4f, -0.1f}, {s * 0.4f, 0.1f}, 0.06f, c, true);
            }
            break;
        case Icon::Message:
            r.FillRoundedRect({-0.42f, -0.2f, 0.84f, 0.56f}, 0.08f, c);
            r.FillConvexPolygon({{0.1f, -0.18f}, {0.28f, -0.42f}, {0.3f, -0.18f}}, c);
            for (int i = 0; i < 3; ++i)
                r.FillCircle({-0.2f + 0.2f * i, 0.08f}, 0.05f, Color::black().WithAlpha(0.45f));
            break;
        case Icon::Flag:
            Flag(r, c);
            break;
        case Icon::Trash:
            r.FillRoundedRect({-0.28f, -0.42f, 0.56f, 0.64f}, 0.06f, c);
            r.FillRect({-0.38f, 0.28f, 0.76f, 0.08f}, c);
            r.FillRect({-0.1f, 0.36f, 0.2f, 0.07f}, c);
            break;
        case Icon::Globe:
            r.StrokeCircle({0, 0}, 0.4f, 0.06f, c);
            r.DrawLine({-0.4f, 0}, {0.4f, 0}, 0.05f, c);
            r.DrawLine({0, -0.4f}, {0, 0.4f}, 0.05f, c);
            {
                // Squeezing x by 0.45 turns the circle into an ellipse 0.18 wide on each side of
                // the axis. The stroke is squeezed too, from 0.1 to 0.045 at the sides, close to
                // the 0.05 of the straight lines. The braces end the squeeze with this shape.
                engine::Renderer::TransformScope sq(r, r.transform() * engine::Affine2::Scale(0.45f, 1));
                r.StrokeCircle({0, 0}, 0.4f, 0.1f, c);
            }
            break;
        case Icon::Heart:
            r.FillCircle({-0.17f, 0.12f}, 0.2f, c);
            r.FillCircle({0.17f, 0.12f}, 0.2f, c);
            // The triangle's upper corners lie almost exactly on the rims of the two discs, so the
            // outline runs smoothly from lobe to point.
            r.FillConvexPolygon({{-0.36f, 0.05f}, {0.36f, 0.05f}, {0, -0.4f}}, c);
            break;
        case Icon::Pencil:
            r.FillConvexPolygon({{-0.3f, -0.2f}, {0.2f, 0.3f}, {0.32f, 0.18f}, {-0.18f, -0.32f}}, c);
            // The tip shares the shaft's lower edge, so the two shapes meet without a gap.
            r.FillConvexPolygon({{-0.3f, -0.2f}, {-0.18f, -0.32f}, {-0.38f, -0.4f}}, c);
            break;
        case Icon::Gift:
            r.FillRect({-0.36f, -0.42f, 0.72f, 0.5f}, c);
            r.FillRect({-0.42f, 0.08f, 0.84f, 0.16f}, c);
            // The ribbon is as tall as box and lid together (0.5 + 0.16), so it crosses both.
            r.FillRect({-0.05f, -0.42f, 0.1f, 0.66f}, Color::black().WithAlpha(0.3f));
            r.StrokeCircle({-0.12f, 0.32f}, 0.1f, 0.05f, c);
            r.StrokeCircle({0.12f, 0.32f}, 0.1f, 0.05f, c);
            break;
        case Icon::Spinner:
            // Dots run clockwise from the top, shrinking in radius from 0.114 to 0.058. Dividing
            // by 9 instead of 8 leaves the last dot at about 22% opacity. The picture is still;
            // any spinning has to come from the caller's transform.
            for (int i = 0; i < 8; ++i)
                r.FillCircle(P(0.34f, 90 - 45.0f * i), 0.05f + 0.008f * (8 - i),
                             c.WithAlpha(c.a * (1 - i / 9.0f)));
            break;
        case Icon::Door:
            r.FillRect({-0.3f, -0.42f, 0.42f, 0.84f}, c);
            r.FillCircle({0.04f, 0}, 0.04f, Color::black().WithAlpha(0.5f));
            r.DrawLine({0.2f, 0}, {0.46f, 0}, 0.07f, c, true);
            r.DrawLine({0.34f, 0.12f}, {0.46f, 0}, 0.07f, c, true);
            r.DrawLine({0.34f, -0.12f}, {0.46f, 0}, 0.07f, c, true);
            break;
        case Icon::Download:
            r.DrawLine({0, 0.4f}, {0, -0.14f}, 0.1f, c, true);
            // The shaft ends at -0.14, inside the head, which hides its end. The tip at -0.26
            // stays clear of the tray, whose top is at -0.34.
            r.FillConvexPolygon({{-0.22f, -0.02f}, {0.22f, -0.02f}, {0, -0.26f}}, c);
            r.FillRect({-0.36f, -0.42f, 0.72f, 0.08f}, c);
            break;
    }
}

engine::Sprite IconSprite(Icon icon, Color color) {
    // Icon and colour are captured by value, so the drawing function stays valid after this call
    // returns.
    engine::Sprite s = engine::Sprite::Custom("icon", [icon, color](Renderer& r) {
        DrawIcon(r, icon, Rect::FromCenter({0, 0}, {1, 1}), color);
    });
    // Matches the one-by-one box the callback draws into, so the declared size and the artwork
    // agree.
    s.size = {1, 1};
    return s;
}

}  // namespace game
