/*
 * Draws an image by settling its tint and rect first, then choosing between a bar fill, a radial
 * wipe and the whole shape. Bars draw the complete shape under a clip, while a radial wipe builds
 * its own geometry from a start angle and a signed sweep. Angles are in degrees, counter-clockwise
 * from the right, so a clockwise wipe has a negative sweep.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

float OriginDegrees(Image::Origin o) {
    switch (o) {
        case Image::Origin::Bottom:
            return -90;
        case Image::Origin::Right:
            return 0;
        case Image::Origin::Top:
            return 90;
        case Image::Origin::Left:
            return 180;
    }
    return -90;
}

// Where a ray from the rect's centre at `degrees` leaves the rect.
Vector2 RayToRect(const Rect& r, float degrees) {
    // Compares the distances along the ray to the vertical and the horizontal side; the nearer one
    // is the exit. On a 200 by 100 rect at 45 degrees they are about 141 and 71, so the ray leaves
    // through the top, 50 right of the centre. The 1e30 stands in for a side the ray runs parallel
    // to, avoiding a division by zero.
    Vector2 c = r.center();
    float a = degrees * kDeg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    float hx = r.width / 2, hy = r.height / 2;
    float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

// V is flipped, so the top edge of the rect gets 0. An empty point list never reaches the
// divisions, which covers rects without area.
std::vector<Vector2> UVs(const std::vector<Vector2>& pts, const Rect& r) {
    std::vector<Vector2> uv;
    for (Vector2 p : pts) uv.push_back({(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height});
    return uv;
}

}  // namespace

// A quarter clockwise from Bottom on a square sweeps from -90 to -180 and meets the lower left
// corner at offset 45, giving the centre, bottom middle, that corner and left middle. A full wipe
// returns the corners alone, without the centre.
std::vector<Vector2> Image::RadialFillPolygon(const Rect& r, float amount, Origin origin, bool clockwise) {
    amount = Clamp01(amount);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return {};
    if (amount >= 1) return {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
    float start = OriginDegrees(origin);
    float sweep = 360 * amount * (clockwise ? -1 : 1);
    // Corner directions, so the boundary follows the rect exactly.
    float cornerAngles[4];
    float ax = std::atan2(r.height, r.width) * kRad2Deg;
    cornerAngles[0] = ax, cornerAngles[1] = 180 - ax, cornerAngles[2] = 180 + ax, cornerAngles[3] = 360 - ax;
    std::vector<float> angles{start};
    // Offsets along the sweep at which a corner is met.
    std::vector<float> hits;
    for (float ca : cornerAngles) {
        // std::fmod keeps the sign of its first argument, so 720 is added to keep the offset
        // within 0 to 360.
        float off =
            clockwise ? std::fmod(start - ca + 720.0f, 360.0f) : std::fmod(ca - start + 720.0f, 360.0f);
        // A corner lying on the start or end ray is dropped, as that ray already adds the same
        // point.
        if (off > 1e-4f && off < std::fabs(sweep) - 1e-4f) hits.push_back(off);
    }
    // Corners are listed from the right, not from the wipe's start; unsorted, the outline would
    // cross itself.
    std::sort(hits.begin(), hits.end());
    for (float off : hits) angles.push_back(start + (clockwise ? -off : off));
    angles.push_back(start + sweep);
    std::vector<Vector2> pts{r.center()};
    for (float a : angles) pts.push_back(RayToRect(r, a));
    return pts;
}

// An origin that does not fit the method falls back to Left or Bottom. With width 200 and amount
// 0.25, Right yields the last 50 units.
Rect Image::BarFillRect(const Rect& r, float amount, FillMethod method, Origin origin) {
    amount = Clamp01(amount);
    if (method == FillMethod::Horizontal) {
        float w = r.width * amount;
        return origin == Origin::Right ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
    }
    float h = r.height * amount;
    return origin == Origin::Top ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
}

void Image::DrawGraphic(Renderer& ren, const Rect& rectIn) {
    Color c = drawColor();
    // Zero alpha skips the outline and the custom draw too.
    if (c.a <= 0) return;
    Rect rect = rectIn;
    if (preserveAspect && shape == Shape::Texture && texture && texture->height() > 0) {
        float aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        // A texture of aspect 2 in a 300 by 100 rect is limited by height and becomes 200 by 100,
        // centred.
        Vector2 size = rect.width / rect.height > aspect ? Vector2{rect.height * aspect, rect.height}
                                                         : Vector2{rect.width, rect.width / aspect};
        rect = Rect::FromCenter(rect.center(), size);
    }
    bool filled = type == Type::Filled && fillAmount < 1;
    if (filled && fillAmount <= 0) return;

    if (filled && fillMethod != FillMethod::Radial360) {
        // The full rect is still passed on, so the picture is uncovered rather than squeezed into
        // the filled part.
        Rect part = BarFillRect(rect, fillAmount, fillMethod, fillOrigin);
        ren.PushClip(part);
        DrawGraphicUnclipped(ren, rect, c);
        ren.PopClip();
        return;
    }
    if (filled) {
        auto poly = RadialFillPolygon(rect, fillAmount, fillOrigin, fillClockwise);
        if (shape == Shape::Circle) {
            float start = OriginDegrees(fillOrigin);
            float sweep = 360 * fillAmount * (fillClockwise ? -1 : 1);
            // A unit circle scaled by the half sizes becomes an ellipse when the rect is not
            // square.
            Renderer::TransformScope s(ren, ren.transform() * Affine2::Translate(rect.center()) *
                                                Affine2::Scale(rect.width / 2, rect.height / 2));
            ren.FillPie({0, 0}, 1, start, sweep, c);
        } else if (shape == Shape::Texture && texture) {
            ren.DrawTexturedPolygon(*texture, poly, UVs(poly, rect), c);
        } else {
            ren.FillConvexPolygon(poly, c);  // star-shaped from the centre: the fan is exact
        }
        return;
    }
    DrawGraphicUnclipped(ren, rect, c);
}

void Image::SetSprite(engine::Sprite picture) {
    shape = Shape::Sprite;
    sprite = std::move(picture);
}

void Image::DrawGraphicUnclipped(Renderer& ren, const Rect& rect, Color c) {
    switch (shape) {
        case Shape::Rect:
            ren.FillRect(rect, c);
            if (outlineWidth > 0) ren.StrokeRect(rect, outlineWidth, outlineColor);
            break;
        case Shape::RoundedRect:
            ren.FillRoundedRect(rect, cornerRadius, c);
            if (outlineWidth > 0) ren.StrokeRoundedRect(rect, cornerRadius, outlineWidth, outlineColor);
            break;
        case Shape::Circle: {
            Renderer::TransformScope s(ren, ren.transform() * Affine2::Translate(rect.center()) *
                                                Affine2::Scale(rect.width / 2, rect.height / 2));
            ren.FillCircle({0, 0}, 1, c);
            // One unit here is half the width, so an outline of 10 on a width of 100 is 0.2 thick;
            // at radius 0.9, a stroke centred there ends at the circle's edge.
            if (outlineWidth > 0)
                ren.StrokeCircle({0, 0}, 1 - outlineWidth / rect.width, 2 * outlineWidth / rect.width,
                                 outlineColor);
            break;
        }
        case Shape::Texture:
            if (texture) ren.DrawTexture(*texture, rect, c);
            break;
        case Shape::Sprite: {
            // A sprite without a size is skipped before it becomes a divisor.
            Vector2 box = sprite.size;
            if (box.x <= 0 || box.y <= 0) break;
            float k = std::min(rect.width / box.x, rect.height / box.y);
            Renderer::TransformScope s(ren, ren.transform() * Affine2::Translate(rect.center()) * Affine2::Scale(k, k));
            Renderer::TintScope t(ren, c);
            DrawSprite(ren, sprite);
            break;
        }
        case Shape::Custom:
            // Calling an empty std::function would throw.
            if (customDraw) {
                Renderer::TintScope t(ren, c);
                customDraw(ren, rect);
            }
            break;
    }
}

}  // namespace engine::ui
