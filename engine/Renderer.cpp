/*
 * Turns shapes, textures and text given in the current space into triangles in output pixels and
 * hands them to the back end through SubmitTriangles. Convex fills and outlines are transformed
 * and tinted first and feathered afterwards, which keeps the soft edge one pixel wide at any
 * scale; the remaining fills and the textures go through Emit, which applies transform and tint
 * itself. ResetFrameState restores the default state and advances the frame counter by which
 * cached textures age. Text is drawn as cached textures.
 */
#include "engine/Renderer.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace engine {

// ---- Affine2 ----

Affine2 Affine2::Rotate(float degrees) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
}

Affine2 Affine2::TRS(Vector2 position, float degrees, Vector2 scale) {
    return Translate(position) * Rotate(degrees) * Scale(scale.x, scale.y);
}

Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

Affine2 Affine2::Inverse() const {
    float det = determinant();
    // A map that flattens the plane, such as Scale(0, 1), has no inverse; the result is then the
    // identity, with the translation dropped too.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The new translation must send (e, f) back to the origin. With scale 2 and e = 10, x = 2 maps
    // to 14; here r.a is 0.5 and r.e is -5, so 14 maps back to 2.
    r.e = -(r.a * e + r.c * f);
    r.f = -(r.b * e + r.d * f);
    return r;
}

float Affine2::uniformScale() const {
    // The square root of the area factor is the geometric mean of the axis scales: Scale(2, 8)
    // gives 4. The absolute value matters because spaces that flip y have a negative determinant.
    return std::sqrt(std::fabs(determinant()));
}

// ---- helpers ----

namespace {

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float SignedArea(const std::vector<Vector2>& p) {
    // Shoelace sum, positive when the points run counter-clockwise with y up. The square (0,0),
    // (1,0), (1,1), (0,1) adds up to 2 and returns 1.
    float s = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2 &u = p[i], &v = p[(i + 1) % n];
        s += u.x * v.y - v.x * u.y;
    }
    return s * 0.5f;
}

// Drops points closer than a hundredth of a pixel to the previous one.
std::vector<Vector2> Dedupe(const std::vector<Vector2>& in, bool closed) {
    std::vector<Vector2> out;
    out.reserve(in.size());
    for (Vector2 p : in)
        if (out.empty() || (p - out.back()).sqrMagnitude() > 1e-4f) out.push_back(p);
    // When the last point repeats the first, the closing edge would have almost no length and so
    // no direction for Miters to work with.
    if (closed && out.size() > 2 && (out.front() - out.back()).sqrMagnitude() <= 1e-4f) out.pop_back();
    return out;
}

// Outward miter direction at every vertex of a closed polygon (pixels), scaled so that moving a
// vertex by 1 along it moves both neighbouring edges by 1.
std::vector<Vector2> Miters(const std::vector<Vector2>& p) {
    size_t n = p.size();
    float orient = SignedArea(p) >= 0 ? 1.0f : -1.0f;
    std::vector<Vector2> edgeN(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 d = (p[(i + 1) % n] - p[i]).normalized();
        // (d.y, -d.x) points away from the interior when the signed area is positive, and orient
        // flips it for the other winding, so callers may pass either.
        edgeN[i] = Vector2{d.y, -d.x} * orient;
    }
    std::vector<Vector2> m(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = edgeN[(i + n - 1) % n], b = edgeN[i];
        Vector2 s = (a + b).normalized();
        // Where the outline folds straight back on itself the two normals cancel and leave no
        // bisector, so the following edge's normal is used.
        if (s.sqrMagnitude() < 0.5f) s = b;
        // Dividing by the cosine lengthens the miter at corners: a right angle gives 1 / 0.707,
        // about 1.41. The floor of 0.3 caps it at about 3.3, so sharp corners do not grow long
        // spikes.
        float dot = std::max(Vector2::Dot(s, b), 0.3f);
        m[i] = s / dot;
    }
    return m;
}

int SegmentsFor(float radiusPixels, float sweepDegrees) {
    // Aims at segments about 4 pixels long, with 12 to 256 for a full circle. A radius of 50
    // pixels gives ceil(314.2 / 4) = 79, and a 90 degree sweep of it gets 20.
    int full = static_cast<int>(std::ceil(2 * kPi * std::max(radiusPixels, 1.0f) / 4.0f));
    full = std::clamp(full, 12, 256);
    return std::max(2, static_cast<int>(std::ceil(full * std::fabs(sweepDegrees) / 360.0f)));
}

std::vector<Vector2> ArcPoints(Vector2 c, float r, float start, float sweep, int segments, bool includeEnd) {
    std::vector<Vector2> pts;
    // An open arc needs one more point than it has segments. A full circle leaves the end out,
    // because it would repeat the first point.
    int count = includeEnd ? segments + 1 : segments;
    pts.reserve(count);
    for (int i = 0; i < count; ++i) {
        float a = (start + sweep * static_cast<float>(i) / static_cast<float>(segments)) * kDeg2Rad;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

std::vector<Vector2> RoundedRectPoints(Rect r, float radius, float pixelScale) {
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    // A corner radius under half a pixel would not be visible, so the outline is reduced to the
    // four plain corners.
    if (radius * pixelScale < 0.5f) return {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
    int seg = std::max(2, SegmentsFor(radius * pixelScale, 90));
    std::vector<Vector2> pts;
    auto corner = [&](Vector2 c, float start) {
        auto arc = ArcPoints(c, radius, start, 90, seg, true);
        pts.insert(pts.end(), arc.begin(), arc.end());
    };
    // The corner order and start angles matter: each arc begins at the angle where the previous
    // one ended, so the points form one counter-clockwise outline whose straight sides come from
    // joining the arcs.
    corner({r.xMax() - radius, r.y + radius}, -90);
    corner({r.xMax() - radius, r.yMax() - radius}, 0);
    corner({r.x + radius, r.yMax() - radius}, 90);
    corner({r.x + radius, r.y + radius}, 180);
    return pts;
}

void PushVertex(std::vector<Vertex>& v, Vector2 p, Color c) {
    v.push_back({p, c, {0, 0}});
}

// A strip between two polylines of equal length (pixels): solid in the middle, fading to clear
// over one pixel on both sides. `closed` joins the last point to the first.
// `colors`: one per point, or empty to use `color` everywhere.
void BandAA(const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, Color color, bool closed,
            std::vector<Vertex>& v, std::vector<int>& idx, const std::vector<Color>& colors = {}) {
    size_t n = outer.size();
    if (n < 2 || inner.size() != n) return;
    // Indices are absolute, so they are offset by the vertices the caller may already have in v.
    int base = static_cast<int>(v.size());
    for (size_t i = 0; i < n; ++i) {
        Vector2 o = outer[i], in = inner[i];
        Vector2 d = o - in;
        float w = d.magnitude();
        // Where the two lines touch there is no direction across the band; a zero vector puts all
        // four vertices on one point instead of dividing by zero.
        Vector2 u = w > 1e-5f ? d / w : Vector2{0, 0};
        Color solid = colors.size() == n ? colors[i] : color;
        // The clear vertices keep the solid colour's red, green and blue, so the edge loses
        // opacity without shifting towards another colour.
        Color clear = solid.WithAlpha(0);
        Vector2 so, si;
        // Solid stops half a pixel inside each edge and clear lies half a pixel outside, which
        // centres the fade on the true edge. A band 3 pixels wide gets a solid core of 2 and a
        // total width of 4.
        if (w >= 1.0f) {
            so = o - u * 0.5f;
            si = in + u * 0.5f;
        } else {  // thinner than a pixel: fade instead of shrinking further
            // A band 0.25 pixels wide is drawn at a quarter of its opacity; the floor of 0.05
            // keeps very thin bands from vanishing altogether.
            solid.a *= std::max(w, 0.05f);
            so = si = (o + in) * 0.5f;
        }
        PushVertex(v, o + u * 0.5f, clear);
        PushVertex(v, so, solid);
        PushVertex(v, si, solid);
        PushVertex(v, in - u * 0.5f, clear);
    }
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        // Each point owns four consecutive vertices, from outer clear to inner clear, so each
        // segment becomes three quads: fade, core, fade. The modulo joins the last point to the
        // first when the band is closed.
        int a = base + static_cast<int>(i) * 4, b = base + static_cast<int>((i + 1) % n) * 4;
        for (int k = 0; k < 3; ++k) {
            idx.insert(idx.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
        }
    }
}

bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto cross = [](Vector2 o, Vector2 u, Vector2 w) {
        return (u.x - o.x) * (w.y - o.y) - (u.y - o.y) * (w.x - o.x);
    };
    float d1 = cross(p, a, b), d2 = cross(p, b, c), d3 = cross(p, c, a);
    // The point is outside exactly when the signs are mixed. Points on an edge count as inside,
    // and the triangle's winding does not matter.
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

}  // namespace

// ---- Renderer ----

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Renderer::TintScope::TintScope(Renderer& r, Color c) : r_(r), saved_(r.tint()) {
    // Multiplying by the saved tint makes nested scopes combine: alpha 0.5 inside alpha 0.5 draws
    // at 0.25.
    r.SetTint(Mul(saved_, c));
}

Affine2 Renderer::ScreenSpace() const {
    // Vertices have their origin at the top, so y becomes height - y: at height 600, y = 0 maps to
    // 600 and y = 600 to 0.
    return {1, 0, 0, -1, 0, static_cast<float>(height())};
}

Affine2 Renderer::WorldSpace() const {
    Camera* cam = Camera::main();
    if (!cam) return ScreenSpace();
    // orthographicSize is half the visible height in world units, so 600 pixels at size 5 give 60
    // pixels per unit.
    float ppu = static_cast<float>(height()) / (2.0f * cam->orthographicSize);
    Vector3 p = cam->transform().position();
    Affine2 view = Affine2::Rotate(-cam->transform().eulerZ()) * Affine2::Translate({-p.x, -p.y});
    // The product applies right to left: move the camera to the origin, undo its rotation, scale
    // with y flipped, then shift the origin to the middle of the output.
    return Affine2::Translate({width() * 0.5f, height() * 0.5f}) * Affine2::Scale(ppu, -ppu) * view;
}

float Renderer::PixelToLocal() const {
    float s = transform_.uniformScale();
    return s > 1e-6f ? 1.0f / s : 1.0f;
}

void Renderer::ResetFrameState() {
    transform_ = ScreenSpace();
    tint_ = Color::white();
    clips_.clear();
    // The back end holds its own clip, so emptying the stack is not enough; without this call the
    // last clip would carry over into the new frame.
    ApplyClip(nullptr);
    ++frame_;
}

void Renderer::TrimCaches() {
    // Nothing is dropped while the cache is small. From 512 entries on, those not requested for
    // more than 300 frames go; a caller still holding such a TexturePtr keeps its texture alive.
    if (cache_.size() < 512) return;
    std::erase_if(cache_, [this](auto& kv) { return frame_ - kv.second.lastUsed > 300; });
}

void Renderer::PushClip(Rect rect) {
    // All four corners are mapped because a flip or rotation changes which of them is the minimum.
    // Under a rotation the clip is the bounding box of the turned rect.
    Vector2 c[4] = {transform_.Apply(rect.min()), transform_.Apply({rect.xMax(), rect.y}),
                    transform_.Apply(rect.max()), transform_.Apply({rect.x, rect.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (!clips_.empty()) {
        // The top entry is already cut down by the ones below it, so intersecting with it alone
        // covers the whole stack.
        const Rect& t = clips_.back();
        x0 = std::max(x0, t.x), y0 = std::max(y0, t.y);
        x1 = std::min(x1, t.xMax()), y1 = std::min(y1, t.yMax());
    }
    // Clips that do not overlap would give a negative size; they become an empty rect instead.
    clips_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    ApplyClip(&clips_.back());
}

void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip(clips_.empty() ? nullptr : &clips_.back());
}

void Renderer::Emit(std::vector<Vertex>& verts, const std::vector<int>& indices, const Texture* texture) {
    for (auto& v : verts) {
        // The vertices are changed in place, so the same vector must not be emitted twice.
        v.position = transform_.Apply(v.position);
        v.color = Mul(v.color, tint_);
    }
    SubmitTriangles(verts, indices, texture);
}

void Renderer::FillConvexAA(const std::vector<Vector2>& localPoints, Color color) {
    std::vector<Vector2> px;
    px.reserve(localPoints.size());
    for (Vector2 p : localPoints) px.push_back(transform_.Apply(p));
    // Runs after the transform so that the distance limit is in pixels; points that differ in the
    // current space may coincide when drawn small.
    px = Dedupe(px, true);
    size_t n = px.size();
    if (n < 3) return;
    Color c = Mul(color, tint_);
    if (c.a <= 0) return;
    auto m = Miters(px);
    std::vector<Vertex> v;
    std::vector<int> idx;
    std::vector<Vector2> outer(n), inner(n);
    for (size_t i = 0; i < n; ++i) {
        // The solid area ends half a pixel inside the outline and the rim fades out half a pixel
        // beyond it, so the shape keeps its apparent size.
        outer[i] = px[i] + m[i] * 0.5f;
        inner[i] = px[i] - m[i] * 0.5f;
        PushVertex(v, inner[i], c);
    }
    // A fan from the first vertex covers the interior without overlaps because the polygon is
    // convex.
    for (int i = 1; i + 1 < static_cast<int>(n); ++i) idx.insert(idx.end(), {0, i, i + 1});
    int base = static_cast<int>(v.size());
    Color clear = c.WithAlpha(0);
    for (size_t i = 0; i < n; ++i) {
        PushVertex(v, inner[i], c);
        PushVertex(v, outer[i], clear);
    }
    for (int i = 0; i < static_cast<int>(n); ++i) {
        // The rim stores inner and outer vertices in pairs, hence the step of 2. With n = 4 the
        // last quad joins pair 3 back to pair 0.
        int a = base + i * 2, b = base + ((i + 1) % static_cast<int>(n)) * 2;
        idx.insert(idx.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
    SubmitTriangles(v, idx, nullptr);
}

void Renderer::FillCircle(Vector2 center, float radius, Color color) {
    if (radius <= 0) return;
    int seg = SegmentsFor(radius * transform_.uniformScale(), 360);
    FillConvexAA(ArcPoints(center, radius, 0, 360, seg, false), color);
}

void Renderer::StrokeCircle(Vector2 center, float radius, float thickness, Color color) {
    // A stroke wider than the circle closes the hole: radius 3 with thickness 10 gives an inner
    // radius of 0 and a disc of radius 8.
    FillRing(center, std::max(0.0f, radius - thickness * 0.5f), radius + thickness * 0.5f, color);
}

void Renderer::FillRing(Vector2 center, float innerRadius, float outerRadius, Color color) {
    FillArc(center, innerRadius, outerRadius, 0, 360, color);
}

void Renderer::FillArc(Vector2 center, float innerRadius, float outerRadius, float start, float sweep,
                       Color color) {
    if (outerRadius <= 0 || sweep == 0) return;
    sweep = std::clamp(sweep, -360.0f, 360.0f);
    bool full = std::fabs(sweep) >= 360.0f;
    int seg = SegmentsFor(outerRadius * transform_.uniformScale(), sweep);
    if (innerRadius <= 0) {
        if (full) return FillCircle(center, outerRadius, color);
        // The centre must come first, as FillConvexAA fans from the first point; each triangle
        // then runs from the centre to the arc, even in slices wider than 180 degrees.
        std::vector<Vector2> pts{center};
        auto arc = ArcPoints(center, outerRadius, start, sweep, seg, true);
        pts.insert(pts.end(), arc.begin(), arc.end());
        return FillConvexAA(pts, color);
    }
    // A full ring omits the end point and lets BandAA close the loop. A partial arc keeps it and
    // stays open, so its two straight ends get no fade.
    auto o = ArcPoints(center, outerRadius, start, sweep, seg, !full);
    auto in = ArcPoints(center, innerRadius, start, sweep, seg, !full);
    for (auto& p : o) p = transform_.Apply(p);
    for (auto& p : in) p = transform_.Apply(p);
    std::vector<Vertex> v;
    std::vector<int> idx;
    BandAA(o, in, Mul(color, tint_), full, v, idx);
    SubmitTriangles(v, idx, nullptr);
}

void Renderer::FillRect(Rect r, Color color) {
    FillConvexAA({r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}}, color);
}

void Renderer::FillRoundedRect(Rect r, float radius, Color color) {
    if (r.width <= 0 || r.height <= 0) return;
    FillConvexAA(RoundedRectPoints(r, radius, transform_.uniformScale()), color);
}

void Renderer::StrokeRoundedRect(Rect r, float radius, float thickness, Color color) {
    if (r.width <= 0 || r.height <= 0) return;
    StrokePolygon(RoundedRectPoints(r, radius, transform_.uniformScale()), thickness, color);
}

void Renderer::StrokePolygon(const std::vector<Vector2>& points, float thickness, Color color) {
    std::vector<Vector2> px;
    for (Vector2 p : points) px.push_back(transform_.Apply(p));
    px = Dedupe(px, true);
    if (px.size() < 2) return;
    // The points are already in pixels, so the thickness has to be converted too; half goes to
    // each side of the outline.
    float half = thickness * transform_.uniformScale() * 0.5f;
    auto m = Miters(px);
    std::vector<Vector2> o(px.size()), in(px.size());
    for (size_t i = 0; i < px.size(); ++i) {
        o[i] = px[i] + m[i] * half;
        in[i] = px[i] - m[i] * half;
    }
    std::vector<Vertex> v;
    std::vector<int> idx;
    BandAA(o, in, Mul(color, tint_), true, v, idx);
    SubmitTriangles(v, idx, nullptr);
}

void Renderer::DrawStrip(const std::vector<Vector2>& points, const std::vector<float>& widths,
                         const std::vector<Color>& colors) {
    size_t n = points.size();
    if (n < 2 || widths.size() != n || colors.size() != n) return;
    std::vector<Vector2> px(n);
    for (size_t i = 0; i < n; ++i) px[i] = transform_.Apply(points[i]);
    float scale = transform_.uniformScale();
    std::vector<Vector2> o(n), in(n);
    std::vector<Color> c(n);
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, which splits the
        // bend between both segments; the end points use their single neighbour. For (0,0),
        // (10,0), (10,10) the middle direction is the diagonal.
        Vector2 d = (px[std::min(i + 1, n - 1)] - px[i > 0 ? i - 1 : 0]).normalized();
        Vector2 normal{-d.y, d.x};
        float half = widths[i] * scale * 0.5f;
        o[i] = px[i] + normal * half;
        in[i] = px[i] - normal * half;
        c[i] = Mul(colors[i], tint_);
    }
    std::vector<Vertex> v;
    std::vector<int> idx;
    // c holds one colour per point, so the white passed as the common colour is not used.
    BandAA(o, in, Color::white(), false, v, idx, c);
    SubmitTriangles(v, idx, nullptr);
}

void Renderer::FillRectGradient(Rect r, Color bottom, Color top) {
    std::vector<Vertex> v{
        {r.min(), bottom, {}}, {{r.xMax(), r.y}, bottom, {}}, {r.max(), top, {}}, {{r.x, r.yMax()}, top, {}}};
    Emit(v, {0, 1, 2, 0, 2, 3});
}

void Renderer::DrawLine(Vector2 a, Vector2 b, float thickness, Color color, bool roundCaps) {
    Vector2 d = (b - a).normalized();
    // A line without length has no direction to offset from, so it becomes a dot with round caps
    // and nothing without them.
    if (d.sqrMagnitude() == 0) {
        if (roundCaps) FillCircle(a, thickness * 0.5f, color);
        return;
    }
    float h = thickness * 0.5f;
    Vector2 n{-d.y, d.x};
    if (!roundCaps) {
        FillConvexAA({a + n * h, a - n * h, b - n * h, b + n * h}, color);
        return;
    }
    float angle = std::atan2(d.y, d.x) * kRad2Deg;
    int seg = SegmentsFor(h * transform_.uniformScale(), 180);
    // The caps form one outline, and the line's long sides are the joins between them. For a line
    // towards +x, the cap at b runs from -90 to 90 degrees and the one at a from 90 to 270.
    auto capB = ArcPoints(b, h, angle - 90, 180, seg, true);
    auto capA = ArcPoints(a, h, angle + 90, 180, seg, true);
    capB.insert(capB.end(), capA.begin(), capA.end());
    FillConvexAA(capB, color);
}

void Renderer::FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    FillConvexAA({a, b, c}, color);
}

void Renderer::FillConvexPolygon(const std::vector<Vector2>& points, Color color) {
    FillConvexAA(points, color);
}

void Renderer::FillPolygon(const std::vector<Vector2>& points, Color color) {
    std::vector<Vector2> p = Dedupe(points, true);
    if (p.size() < 3) return;
    // The ear test below takes a positive cross product as a convex corner, which holds for
    // counter-clockwise points.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    std::vector<int> remaining(p.size());
    for (size_t i = 0; i < p.size(); ++i) remaining[i] = static_cast<int>(i);
    std::vector<int> idx;
    size_t guard = 0;
    // Each pass cuts one corner off, so n points end up as n - 2 triangles when every pass finds
    // an ear.
    while (remaining.size() > 3 && guard++ < p.size() * p.size()) {
        size_t n = remaining.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            int ia = remaining[(i + n - 1) % n], ib = remaining[i], ic = remaining[(i + 1) % n];
            Vector2 a = p[ia], b = p[ib], c = p[ic];
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;  // reflex
            bool inside = false;
            // A corner can be cut off when no other remaining vertex lies in its triangle;
            // otherwise the triangle would cover area outside the polygon.
            for (int k : remaining)
                if (k != ia && k != ib && k != ic && PointInTriangle(p[k], a, b, c)) {
                    inside = true;
                    break;
                }
            if (inside) continue;
            idx.insert(idx.end(), {ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // No ear was found, as can happen when the outline crosses itself; the loop ends and the
        // triangles gathered so far are still drawn.
        if (!clipped) break;
    }
    if (remaining.size() == 3) idx.insert(idx.end(), {remaining[0], remaining[1], remaining[2]});
    std::vector<Vertex> v;
    for (Vector2 q : p) PushVertex(v, q, color);
    Emit(v, idx);
}

void Renderer::FillSoftCircle(Vector2 center, float radius, Color color) {
    int seg = SegmentsFor(radius * transform_.uniformScale(), 360);
    std::vector<Vertex> v;
    std::vector<int> idx;
    PushVertex(v, center, color);
    // The rim keeps the centre's red, green and blue with zero alpha, so the shadow fades without
    // changing hue.
    for (Vector2 p : ArcPoints(center, radius, 0, 360, seg, false)) PushVertex(v, p, color.WithAlpha(0));
    for (int i = 0; i < seg; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % seg});
    Emit(v, idx);
}

void Renderer::DrawTexture(const Texture& texture, Rect dest, Color tint, bool flipX, bool flipY) {
    // A flip swaps the texture coordinates and leaves the rect alone: flipX gives u0 = 1 and u1 =
    // 0, so the left edge shows the image's right side.
    float u0 = flipX ? 1.f : 0.f, u1 = 1 - u0, v0 = flipY ? 1.f : 0.f, v1 = 1 - v0;
    // Image top row at the top of the rect (local y up).
    std::vector<Vertex> v{{{dest.x, dest.yMax()}, tint, {u0, v0}},
                          {{dest.xMax(), dest.yMax()}, tint, {u1, v0}},
                          {{dest.xMax(), dest.y}, tint, {u1, v1}},
                          {{dest.x, dest.y}, tint, {u0, v1}}};
    Emit(v, {0, 1, 2, 0, 2, 3}, &texture);
}

Rect Renderer::PixelAligned(Rect r) const {
    const Affine2& m = transform_;
    // Under a rotation or skew no shift could line the edges up with the pixel grid, so the rect
    // is returned unchanged.
    if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f || m.a == 0 || m.d == 0) return r;
    Vector2 p = m.Apply({r.x, r.yMax()});  // the top-left corner in output pixels
    Vector2 snapped{std::round(p.x), std::round(p.y)};
    Vector2 back = m.Inverse().Apply(snapped);
    // Position changes but size does not. In screen space 600 pixels high, a top edge at y = 100.3
    // maps to 499.7, snaps to 500 and comes back as 100, so the rect moves down by 0.3.
    return {back.x, back.y - r.height, r.width, r.height};
}

void Renderer::DrawTexturedPolygon(const Texture& texture, const std::vector<Vector2>& points,
                                   const std::vector<Vector2>& uvs, Color tint) {
    if (points.size() < 3 || uvs.size() != points.size()) return;
    std::vector<Vertex> v;
    std::vector<int> idx;
    for (size_t i = 0; i < points.size(); ++i) v.push_back({points[i], tint, uvs[i]});
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    Emit(v, idx, &texture);
}

TexturePtr Renderer::CachedTexture(const std::string& key, int w, int h,
                                   const std::function<void(Renderer&)>& draw, Color matte) {
    auto it = cache_.find(key);
    // A hit ignores w, h, draw and matte, so the key has to encode everything that affects the
    // picture.
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // The call may come in the middle of other drawing, so transform, tint and clips are saved and
    // the callback starts from defaults; otherwise the cached picture would depend on where it was
    // first requested.
    Affine2 savedT = transform_;
    Color savedTint = tint_;
    auto savedClips = clips_;
    TexturePtr tex = BeginTarget(w, h, matte.WithAlpha(0));
    if (tex) {
        clips_.clear();
        ApplyClip(nullptr);
        transform_ = ScreenSpace();
        tint_ = Color::white();
        draw(*this);
        EndTarget();
    }
    transform_ = savedT;
    tint_ = savedTint;
    clips_ = savedClips;
    // Restoring the stack does not reach the back end, so the clip in force before the call is
    // applied again.
    ApplyClip(clips_.empty() ? nullptr : &clips_.back());
    // A target that could not be created is not stored, so the next call with this key tries
    // again.
    if (tex) cache_[key] = {tex, frame_};
    return tex;
}

TexturePtr Renderer::CachedImage(const std::string& key, const std::function<Image()>& make) {
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    Image img = make();
    TexturePtr tex = img.empty() ? nullptr : CreateTexture(img);
    cache_[key] = {tex, frame_};  // an empty result is cached too, so it is not retried every frame
    return tex;
}

float Renderer::DrawText(const std::string& utf8, Vector2 position, float size, Color color, TextAlign align,
                         bool bold) {
    if (utf8.empty() || size <= 0) return 0;
    float scale = transform_.uniformScale();
    // Text is rendered at its final pixel size, rounded to at least 1, to avoid rescaling: size
    // 0.5 at 60 pixels per unit renders at 30.
    int px = std::max(1, static_cast<int>(std::lround(size * scale)));
    // Pixel size and weight are part of the key, so the same string at another zoom level gets its
    // own texture.
    std::string key = "text::" + std::to_string(px) + (bold ? "b:" : ":") + utf8;
    TexturePtr tex = CachedImage(key, [&] { return text::RenderLine(utf8, px, bold); });
    if (!tex) return 0;
    // The texture is measured in pixels and is converted back to the current space: 120 pixels at
    // scale 60 are 2 units wide.
    float w = tex->width() / scale, h = tex->height() / scale;
    float x = position.x;
    if (align == TextAlign::Center) x -= w / 2;
    if (align == TextAlign::Right) x -= w;
    DrawTexture(*tex, PixelAligned({x, position.y - h / 2, w, h}), color);
    return w;
}

}  // namespace engine
