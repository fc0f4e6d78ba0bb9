/*
 * Draws reward artwork entirely from renderer primitives, with the only image being an optional
 * picture supplied by the caller. Two functions return sprites whose captureless callbacks paint
 * around the origin at roughly unit size, while the card is painted straight into a given box.
 * Everything on the card is scaled from the box's shorter edge, so its proportions hold at any
 * size. Y points up throughout, and shapes are painted back to front, so reordering calls changes
 * what covers what.
 */
#include "game/scenes/RewardLook.h"

#include <algorithm>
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
        // Raising the smaller disc by 0.02 leaves a darker edge 0.06 thick at the bottom but only
        // 0.02 at the top, which gives the coin its thickness.
        r.FillCircle({0, 0.02f}, 0.46f, Color::Rgb(242, 190, 60));
        r.StrokeCircle({0, 0.02f}, 0.34f, 0.045f, Color::Rgb(200, 140, 30));
        // A star stamped in the middle.
        std::vector<Vector2> star;
        // Ten points 36 degrees apart start straight up at 90 degrees. Even ones take the outer
        // radius and odd ones the inner, giving five tips. The outline is concave, hence
        // FillPolygon rather than the convex call.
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
        // The whole outline is filled first, and the facets then overpaint parts of it. The right
        // side of the pavilion and both upper corners get no facet and keep this base colour.
        r.FillConvexPolygon({l, tl, tr, rr, bottom}, Color::Rgb(40, 190, 220));
        r.FillConvexPolygon({tl, tr, {0.16f, 0.12f}, {-0.16f, 0.12f}}, Color::Rgb(150, 240, 255));
        r.FillTriangle({-0.16f, 0.12f}, {0.16f, 0.12f}, bottom, Color::Rgb(90, 220, 245));
        r.FillTriangle(l, {-0.16f, 0.12f}, bottom, Color::Rgb(24, 150, 190));
        r.StrokePolygon({l, tl, tr, rr, bottom}, 0.03f, Color::Rgb(220, 252, 255, 200));
    });
}

namespace {

constexpr Color kGoldLight = Color::Rgb(255, 226, 130);
constexpr Color kGoldMid = Color::Rgb(242, 190, 60);
constexpr Color kGoldDeep = Color::Rgb(176, 120, 20);

// A gold cup on a stepped foot, centred on c, `s` tall.
void DrawTrophy(Renderer& r, Vector2 c, float s) {
    // The mouth sits at 0.42 s above c and the foot ends 0.46 s below it, so c is near the middle
    // of the cup's height.
    const float top = c.y + s * 0.42f, rim = s * 0.30f;
    // Handles: rings half hidden behind the bowl.
    for (float side : {-1.0f, 1.0f})
        r.FillRing({c.x + side * rim * 0.95f, top - s * 0.16f}, s * 0.07f, s * 0.12f, kGoldDeep);
    // The bowl: a wide mouth narrowing to the stem, with a rounded bottom.
    r.FillConvexPolygon({{c.x - rim, top}, {c.x + rim, top}, {c.x + rim * 0.78f, top - s * 0.26f},
                         {c.x - rim * 0.78f, top - s * 0.26f}},
                        kGoldMid);
    // The half disc has the same radius as the bowl's narrowed lower edge, rim * 0.78, so the
    // sides run into the curve without a step.
    r.FillPie({c.x, top - s * 0.26f}, rim * 0.78f, 180, 180, kGoldMid);
    r.FillConvexPolygon({{c.x - rim * 0.62f, top - s * 0.02f}, {c.x - rim * 0.36f, top - s * 0.02f},
                         {c.x - rim * 0.30f, top - s * 0.36f}, {c.x - rim * 0.48f, top - s * 0.30f}},
                        Color::Rgb(255, 255, 255, 70));
    r.FillRect({c.x - rim, top - s * 0.035f, rim * 2, s * 0.05f}, kGoldLight);
    // Stem and foot.
    r.FillRect({c.x - s * 0.045f, c.y - s * 0.28f, s * 0.09f, s * 0.2f}, kGoldDeep);
    r.FillRoundedRect({c.x - s * 0.2f, c.y - s * 0.36f, s * 0.4f, s * 0.09f}, s * 0.03f, kGoldMid);
    // Reaches up to 0.35 s below c, while the step above starts at 0.36 s below, so the two
    // overlap slightly and show no seam.
    r.FillRoundedRect({c.x - s * 0.26f, c.y - s * 0.46f, s * 0.52f, s * 0.11f}, s * 0.035f, kGoldDeep);
    // A star on the bowl.
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = (90.0f + 36.0f * i) * engine::kDeg2Rad, rad = s * (i % 2 ? 0.045f : 0.1f);
        star.push_back({c.x + std::cos(a) * rad, top - s * 0.2f + std::sin(a) * rad});
    }
    r.FillPolygon(star, kGoldLight);
}

// `picture`'s texture cut to a circle of radius `radius` around c.
void DrawRoundPicture(Renderer& r, const engine::Texture& texture, Vector2 c, float radius) {
    constexpr int kSteps = 48;
    std::vector<Vector2> points, uvs;
    for (int i = 0; i < kSteps; ++i) {
        const float a = 2 * engine::kPi * static_cast<float>(i) / kSteps;
        points.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
        // Texture v runs downwards while y runs up, so the sine is subtracted: at i = 12 the angle
        // is 90 degrees and the topmost point samples (0.5, 0). The circle touches all four
        // texture edges, so the corners are cut off and a non-square picture is squeezed to fit.
        uvs.push_back({0.5f + std::cos(a) * 0.5f, 0.5f - std::sin(a) * 0.5f});
    }
    r.DrawTexturedPolygon(texture, points, uvs);
}

}  // namespace

// Paints the card centred in `box`; `picture` may be null. The soft shadow has a radius of 0.62 of
// the shorter edge, so it spills beyond the box.
void DrawPrizeCard(Renderer& r, const engine::Rect& box, const engine::Texture* picture, Color body) {
    const float side = std::min(box.width, box.height);
    // A 200 by 100 box gives side = 100 and a card 82 wide and 100 tall. The width left over makes
    // room for the ribbon ends.
    const engine::Rect card = engine::Rect::FromCenter(box.center(), {side * 0.82f, side});
    const float corner = side * 0.09f;
    r.FillSoftCircle({card.center().x, card.center().y - side * 0.03f}, side * 0.62f, Color::Rgb(0, 0, 0, 80));
    r.FillRoundedRect(card, corner, kGoldDeep);
    const engine::Rect inner{card.x + side * 0.025f, card.y + side * 0.025f, card.width - side * 0.05f,
                             card.height - side * 0.05f};
    r.FillRoundedRect(inner, corner * 0.8f, Color::Lerp(body, Color::black(), 0.25f));
    // Rays and a glow behind the medallion, kept inside the card.
    const Vector2 c{inner.center().x, inner.center().y + side * 0.08f};
    r.PushClip(inner);
    // Twelve rays sit 30 degrees apart, each about 12.6 degrees wide (w is a half-width in
    // radians). They are `side` long, which overshoots even the farthest corner, so the clip
    // decides where they end.
    for (int i = 0; i < 12; ++i) {
        const float a = (i * 30.0f + 15.0f) * engine::kDeg2Rad, w = 0.11f;
        r.FillTriangle(c, {c.x + std::cos(a - w) * side, c.y + std::sin(a - w) * side},
                       {c.x + std::cos(a + w) * side, c.y + std::sin(a + w) * side}, Color::Rgb(255, 226, 130, 40));
    }
    r.FillSoftCircle(c, side * 0.42f, Color::Rgb(255, 220, 120, 120));
    // The clip must be gone before the ribbon, whose ends stick out past the card.
    r.PopClip();
    // The medallion: the prize's own picture when there is one, else the trophy.
    const float radius = side * 0.27f;
    // Nested discs leave two gold bands around the picture, the outer dark and the inner light,
    // each 0.015 of `side` wide.
    r.FillCircle(c, radius + side * 0.03f, kGoldDeep);
    r.FillCircle(c, radius + side * 0.015f, kGoldLight);
    if (picture) {
        DrawRoundPicture(r, *picture, c, radius);
    } else {
        r.FillCircle(c, radius, Color::Lerp(body, Color::black(), 0.45f));
        // At 1.5 times the radius, the cup reaches about 0.69 of the radius below its centre, so
        // it stays within the disc.
        DrawTrophy(r, {c.x, c.y - radius * 0.02f}, radius * 1.5f);
    }
    // Drawn after the picture so that the line covers the straight facets of its 48-sided edge.
    r.StrokeCircle(c, radius, side * 0.012f, kGoldDeep);
    // The ribbon across the foot, its ends folded back.
    const float ry = inner.y + side * 0.14f, rh = side * 0.13f;
    // The ends are painted before the band, which hides their inner parts. They hang 0.35 rh below
    // it and reach 0.49 of `side` from the centre, just inside a square box.
    for (float sideSign : {-1.0f, 1.0f}) {
        const float x0 = c.x + sideSign * card.width * 0.5f;
        r.FillConvexPolygon({{x0, ry - rh * 0.35f}, {x0 + sideSign * side * 0.08f, ry - rh * 0.35f},
                             {x0 + sideSign * side * 0.05f, ry + rh * 0.15f},
                             {x0 + sideSign * side * 0.08f, ry + rh * 0.65f}, {x0, ry + rh * 0.65f}},
                            Color::Rgb(150, 24, 40));
    }
    // The band's top lies 0.295 of `side` above the card's bottom and the picture starts at 0.31,
    // so it overlaps the gold ring but not the picture. Moving either one means rechecking this
    // gap.
    r.FillRoundedRect({card.x - side * 0.02f, ry, card.width + side * 0.04f, rh}, rh * 0.2f, Color::Rgb(206, 40, 56));
    r.FillRect({card.x - side * 0.02f, ry + rh * 0.72f, card.width + side * 0.04f, rh * 0.1f},
               Color::Rgb(255, 255, 255, 60));
    // Three stars at -0.14, 0 and 0.14 of `side` from the centre, halfway up the band. Their 0.042
    // outer radius fits within its half height of 0.065.
    for (int i = -1; i <= 1; ++i) {
        std::vector<Vector2> star;
        const Vector2 sc{c.x + i * side * 0.14f, ry + rh * 0.5f};
        for (int k = 0; k < 10; ++k) {
            const float a = (90.0f + 36.0f * k) * engine::kDeg2Rad, rad = side * (k % 2 ? 0.018f : 0.042f);
            star.push_back({sc.x + std::cos(a) * rad, sc.y + std::sin(a) * rad});
        }
        r.FillPolygon(star, kGoldLight);
    }
}

}  // namespace game::look
