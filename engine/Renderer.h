#pragma once
// Drawing for drawable components. Everything is procedural: shapes are turned into triangles
// with a one-pixel feathered edge (smooth, anti-aliased outlines), textures are quads.
//
// Coordinates. Every primitive is given in the *current space*, set by SetTransform (an affine
// map from the space to output pixels). Ready-made spaces:
//   - ScreenSpace(): pixels, origin bottom-left, y up (as pointer positions are reported);
//   - WorldSpace():  world units through Camera::main() (follows a camera turned 180°);
//   - a Canvas sets canvas units (see ui/Canvas.h).
// Use TransformScope / TintScope to change and restore state around a piece of drawing.
//
// Tint. Every colour drawn is multiplied by tint() (SpriteRenderer and fading UI use it).
//
// Back ends (RendererSdl): a window's renderer, or a software renderer on an offscreen surface
// for headless screenshots. A frame is BeginFrame(clear) ... primitives ... EndFrame().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

namespace engine {

// x' = a*x + c*y + e, y' = b*x + d*y + f.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2 Rotate(float degrees);
    // Position, rotation (degrees) and scale, applied scale first.
    static Affine2 TRS(Vector2 position, float degrees, Vector2 scale);
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;  // (this * o)(p) = this(o(p))
    Affine2 Inverse() const;
    float determinant() const { return a * d - b * c; }
    // Average length one unit maps to (for pixel-sized feathering and text resolution).
    float uniformScale() const;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect FromCenter(Vector2 c, Vector2 size) {
        return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// RGBA pixels, 8 bits per channel, rows top to bottom, bytes in R, G, B, A order.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

// A texture belongs to the renderer that made it.
class Texture {
  public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }

  protected:
    Texture(int w, int h) : width_(w), height_(h) {}
    int width_, height_;
};
using TexturePtr = std::shared_ptr<Texture>;

// Output vertex: pixels with the origin top-left (the back end's own convention).
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

enum class TextAlign { Left, Center, Right };

class Renderer {
  public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- frame (driven by the engine loop) ----
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;
    // Writes the last finished frame to a PNG; false with a logged reason on failure.
    virtual bool SavePng(const std::string& path) = 0;
    // Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // ---- state ----
    void SetTransform(const Affine2& toPixels) { transform_ = toPixels; }
    const Affine2& transform() const { return transform_; }
    Affine2 ScreenSpace() const;  // pixels, bottom-left origin
    Affine2 WorldSpace() const;   // Camera::main(); screen space when there is none
    void SetTint(Color c) { tint_ = c; }
    Color tint() const { return tint_; }

    struct TransformScope {
        TransformScope(Renderer& r, const Affine2& m) : r_(r), saved_(r.transform()) { r.SetTransform(m); }
        ~TransformScope() { r_.SetTransform(saved_); }
        Renderer& r_;
        Affine2 saved_;
    };
    // Multiplies the current tint by c for the scope's life.
    struct TintScope {
        TintScope(Renderer& r, Color c);
        ~TintScope() { r_.SetTint(saved_); }
        Renderer& r_;
        Color saved_;
    };

    // Clipping to an axis-aligned rect of the current space (nested clips intersect).
    void PushClip(Rect rect);
    void PopClip();

    // ---- shapes, in the current space; angles in degrees, counter-clockwise from +x ----
    void FillCircle(Vector2 center, float radius, Color color);
    // A ring centred on `radius`, `thickness` wide.
    void StrokeCircle(Vector2 center, float radius, float thickness, Color color);
    void FillRing(Vector2 center, float innerRadius, float outerRadius, Color color);
    // Part of a ring; innerRadius 0 gives a pie slice. Negative sweep goes clockwise.
    void FillArc(Vector2 center, float innerRadius, float outerRadius, float startDegrees, float sweepDegrees,
                 Color color);
    void FillPie(Vector2 center, float radius, float startDegrees, float sweepDegrees, Color color) {
        FillArc(center, 0, radius, startDegrees, sweepDegrees, color);
    }
    void FillRect(Rect rect, Color color);
    void FillRoundedRect(Rect rect, float cornerRadius, Color color);
    void StrokeRect(Rect rect, float thickness, Color color) { StrokeRoundedRect(rect, 0, thickness, color); }
    void StrokeRoundedRect(Rect rect, float cornerRadius, float thickness, Color color);
    // A vertical gradient from bottom to top colour.
    void FillRectGradient(Rect rect, Color bottom, Color top);
    void DrawLine(Vector2 a, Vector2 b, float thickness, Color color, bool roundCaps = false);
    void FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    // Convex polygon (either winding), anti-aliased edge.
    void FillConvexPolygon(const std::vector<Vector2>& points, Color color);
    // Any simple polygon (ear clipping), hard edge.
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    // Closed outline of any polygon.
    void StrokePolygon(const std::vector<Vector2>& points, float thickness, Color color);
    // An open polyline whose width and colour vary along it (trails); one width and colour per
    // point.
    void DrawStrip(const std::vector<Vector2>& points, const std::vector<float>& widths,
                   const std::vector<Color>& colors);
    // Soft round shadow: full `color` at the centre fading to nothing at `radius`.
    void FillSoftCircle(Vector2 center, float radius, Color color);

    // ---- textures ----
    virtual TexturePtr CreateTexture(const Image& image) = 0;
    // Draws the texture over `dest` (current space; the image's top row at dest's yMax).
    void DrawTexture(const Texture& texture, Rect dest, Color tint = Color::white(), bool flipX = false,
                     bool flipY = false);
    // `rect` moved so its corners fall on whole output pixels (when the current space is not
    // rotated), so a texture drawn 1:1 such as text stays crisp.
    Rect PixelAligned(Rect rect) const;
    // A textured convex polygon; uv per point in 0..1 (v down the image).
    void DrawTexturedPolygon(const Texture& texture, const std::vector<Vector2>& points,
                             const std::vector<Vector2>& uvs, Color tint = Color::white());
    // Render-to-texture cache: the first call with `key` draws into a w×h texture (screen space
    // of that texture: pixels, bottom-left origin) and keeps it; later calls return it.
    // `matte`: the colour the transparent background takes at soft edges; pass the shape's
    // edge colour so its anti-aliased rim does not darken toward black.
    TexturePtr CachedTexture(const std::string& key, int w, int h, const std::function<void(Renderer&)>& draw,
                             Color matte = Color::black());
    // Cache of textures made from images (text runs use it); `make` runs on a miss only.
    TexturePtr CachedImage(const std::string& key, const std::function<Image()>& make);

    // ---- text (engine/Text.h does shaping and fonts) ----
    // One line of plain text; `position` is the left/centre/right point of the line's
    // vertical middle. Size is the font size in current-space units. Returns the drawn width.
    float DrawText(const std::string& utf8, Vector2 position, float size, Color color,
                   TextAlign align = TextAlign::Center, bool bold = false);

    // Low level: triangles in output pixels. Tint is NOT applied here (the helpers apply it).
    virtual void SubmitTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                                 const Texture* texture) = 0;

  protected:
    // Back-end hooks.
    virtual void ApplyClip(const Rect* pixelsTopLeft) = 0;
    // Begins drawing into a new w×h target texture; EndTarget restores the frame.
    virtual TexturePtr BeginTarget(int w, int h, Color clear) = 0;
    virtual void EndTarget() = 0;
    void ResetFrameState();
    // Drops cached textures unused for a while (call once per frame).
    void TrimCaches();

  private:
    // Submit in the current space: applies transform and tint.
    void Emit(std::vector<Vertex>& local, const std::vector<int>& indices, const Texture* texture = nullptr);
    float PixelToLocal() const;  // one output pixel in current-space units
    void FillConvexAA(const std::vector<Vector2>& points, Color color);

    Affine2 transform_;
    Color tint_ = Color::white();
    std::vector<Rect> clips_;  // in output pixels, top-left origin
    struct CacheEntry {
        TexturePtr texture;
        long lastUsed;
    };
    std::unordered_map<std::string, CacheEntry> cache_;
    long frame_ = 0;
};

}  // namespace engine
