/*
 * Keeps the store's strikers as one fixed table and turns a row into a sprite that paints itself
 * from circles, lines and polygons instead of an image file. CatalogueStriker picks the row and
 * wraps a copy of its look in a drawing callback; when that runs, it paints the disc in layers and
 * calls DrawPattern for the decoration. Sizes are fractions of R, the disc's radius in the
 * striker's local units, so the picture scales as a whole. A row's position is the striker's
 * number everywhere.
 */
#include "game/profile/StrikerCatalogue.h"

#include <cmath>

#include "game/presentation/DiscLight.h"
#include "game/striker/StrikerTuning.h"

namespace game {

using engine::Color;
using engine::Renderer;
using engine::Vector2;
using Pattern = StrikerLook::Pattern;

const std::vector<StrikerEntry>& StrikerCatalogue() {
    // Built once, on the first call, and kept until the program ends, so references to it stay
    // valid. Add new strikers at the end: a row inserted earlier would renumber every striker
    // after it. A look reads body, rim, accent, pattern, count.
    static const std::vector<StrikerEntry> catalogue{
        {"Classic",
         0,
         StrikerBuyMode::COIN,
         {Color::Rgb(236, 240, 246), Color::Rgb(40, 110, 190), Color::Rgb(40, 110, 190), Pattern::Plain, 0}},
        {"Sunburst",
         2500,
         StrikerBuyMode::COIN,
         {Color::Rgb(252, 228, 160), Color::Rgb(200, 140, 28), Color::Rgb(178, 48, 30), Pattern::Spokes, 6}},
        {"Emerald",
         5000,
         StrikerBuyMode::COIN,
         {Color::Rgb(206, 242, 224), Color::Rgb(16, 140, 104), Color::Rgb(18, 96, 72), Pattern::Petals, 4}},
        {"Orchid",
         10,
         StrikerBuyMode::GEM,
         {Color::Rgb(244, 214, 238), Color::Rgb(150, 40, 140), Color::Rgb(96, 22, 96), Pattern::Petals, 8}},
        {"Midnight",
         15000,
         StrikerBuyMode::COIN,
         {Color::Rgb(52, 54, 70), Color::Rgb(232, 190, 62), Color::Rgb(232, 190, 62), Pattern::Star, 5}},
        {"Ocean",
         20,
         StrikerBuyMode::GEM,
         {Color::Rgb(190, 230, 250), Color::Rgb(20, 90, 170), Color::Rgb(30, 140, 210), Pattern::Waves, 3}},
        {"Ember",
         25000,
         StrikerBuyMode::COIN,
         {Color::Rgb(255, 214, 120), Color::Rgb(196, 46, 24), Color::Rgb(236, 96, 30), Pattern::Flame, 7}},
        {"Galaxy",
         40,
         StrikerBuyMode::GEM,
         {Color::Rgb(44, 30, 86), Color::Rgb(120, 80, 220), Color::Rgb(250, 240, 255), Pattern::Galaxy, 9}},
        {"Checkmate",
         50000,
         StrikerBuyMode::COIN,
         {Color::Rgb(240, 238, 232), Color::Rgb(30, 30, 34), Color::Rgb(30, 30, 34), Pattern::Checker, 12}},
        {"Diamond",
         75,
         StrikerBuyMode::GEM,
         {Color::Rgb(200, 248, 255), Color::Rgb(40, 196, 230), Color::Rgb(120, 220, 245), Pattern::Facets,
          8}},
        {"Bullseye",
         100000,
         StrikerBuyMode::COIN,
         {Color::Rgb(250, 250, 250), Color::Rgb(200, 30, 40), Color::Rgb(200, 30, 40), Pattern::Target, 3}},
    };
    return catalogue;
}

namespace {

// Angles start at +x and turn toward +y, so 90 degrees is the top of the disc.
Vector2 Polar(float radius, float degrees) {
    float a = degrees * engine::kDeg2Rad;
    return {std::cos(a) * radius, std::sin(a) * radius};
}

void DrawPattern(Renderer& r, const StrikerLook& st, float R) {
    // A count of 0, as Classic has, becomes 1, so the divisions by n below stay valid.
    const int n = std::max(st.count, 1);
    switch (st.pattern) {
        case Pattern::Plain:
            r.StrokeCircle({0, 0}, R * 0.58f, R * 0.05f, st.accent);
            break;
        case Pattern::Spokes:
            r.StrokeCircle({0, 0}, R * 0.6f, R * 0.05f, st.accent);
            // Six spokes stand at 0, 60, 120 ... 300 degrees. They start at 0.18 R, just clear of
            // the hub that is painted later out to 0.14 R.
            for (int i = 0; i < n; ++i)
                r.DrawLine(Polar(R * 0.18f, 360.0f / n * i), Polar(R * 0.55f, 360.0f / n * i), R * 0.07f,
                           st.accent, true);
            break;
        case Pattern::Petals:
            for (int i = 0; i < n; ++i) {
                float a = 360.0f / n * i;
                // A kite, widest at 0.36 R, spanning 32 degrees. Eight petals stand 45 degrees
                // apart and stay separate; from 12 on they would overlap and their translucent
                // colour would show darker there.
                std::vector<Vector2> petal{
                    {0, 0}, Polar(R * 0.36f, a - 16), Polar(R * 0.6f, a), Polar(R * 0.36f, a + 16)};
                r.FillConvexPolygon(petal, st.accent.WithAlpha(0.85f));
            }
            r.StrokeCircle({0, 0}, R * 0.66f, R * 0.035f, st.accent);
            break;
        case Pattern::Star: {
            std::vector<Vector2> star;
            // Outer and inner corners alternate, starting with a point at the top. Five points
            // give ten corners, 36 degrees apart. The outline is concave, hence FillPolygon and
            // not the convex fill.
            for (int i = 0; i < 2 * n; ++i)
                star.push_back(Polar(i % 2 ? R * 0.26f : R * 0.6f, 90 + 180.0f / n * i));
            r.FillPolygon(star, st.accent);
            r.StrokeCircle({0, 0}, R * 0.7f, R * 0.03f, st.accent.WithAlpha(0.7f));
            break;
        }
        case Pattern::Waves:
            // Three rings lie at 0.22, 0.40 and 0.58 R, shading from accent toward rim. A fifth
            // would lie at 0.94 R, past the body's edge at 0.86 R.
            for (int i = 0; i < n; ++i)
                r.StrokeCircle({0, 0}, R * (0.22f + 0.18f * i), R * 0.07f,
                               Color::Lerp(st.accent, st.rim, static_cast<float>(i) / n));
            break;
        case Pattern::Flame:
            for (int i = 0; i < n; ++i) {
                float a = 360.0f / n * i;
                r.FillTriangle(Polar(R * 0.7f, a), Polar(R * 0.2f, a - 20), Polar(R * 0.2f, a + 20),
                               st.accent);
                // The smaller rim-coloured tongue leans about 10 degrees to one side and is
                // painted second, because it overlaps the accent tongue.
                r.FillTriangle(Polar(R * 0.5f, a + 10), Polar(R * 0.15f, a - 8), Polar(R * 0.15f, a + 26),
                               st.rim);
            }
            break;
        case Pattern::Galaxy:
            r.FillSoftCircle({0, 0}, R * 0.7f, st.rim.WithAlpha(0.8f));
            for (int i = 0; i < n; ++i) {
                // Golden-ratio steps scatter the stars without random numbers, so the picture is
                // the same at every draw. Star 1 lies at 0.49 R, star 2 at 0.28 R, and none beyond
                // 0.70 R.
                float d = R * (0.15f + 0.55f * std::fmod(i * 0.618f, 1.0f));
                r.FillCircle(Polar(d, i * 137.5f), R * (0.03f + 0.02f * (i % 3)), st.accent);
            }
            break;
        case Pattern::Checker:
            for (int i = 0; i < n; ++i)
                if (i % 2 == 0) r.FillArc({0, 0}, R * 0.3f, R * 0.7f, 360.0f / n * i, 360.0f / n, st.accent);
            r.StrokeCircle({0, 0}, R * 0.3f, R * 0.03f, st.accent);
            r.StrokeCircle({0, 0}, R * 0.7f, R * 0.03f, st.accent);
            break;
        case Pattern::Facets:
            for (int i = 0; i < n; ++i) {
                float a = 360.0f / n * i;
                Color c = i % 2 ? st.accent : Color::Lerp(st.accent, Color::white(), 0.5f);
                r.FillTriangle({0, 0}, Polar(R * 0.72f, a), Polar(R * 0.72f, a + 360.0f / n), c);
            }
            r.StrokeCircle({0, 0}, R * 0.72f, R * 0.03f, st.rim);
            break;
        case Pattern::Target:
            // Largest first, since each disc covers the middle of the one before. With n = 3:
            // accent at 0.72 R, body at 0.48 R, accent at 0.24 R. An even count would make the
            // outermost ring body-coloured and lose it against the disc.
            for (int i = n; i >= 1; --i) r.FillCircle({0, 0}, R * 0.72f * i / n, i % 2 ? st.accent : st.body);
            break;
    }
}

}  // namespace

engine::Sprite CatalogueStriker(int index) {
    const auto& catalogue = StrikerCatalogue();
    // The sign is tested before the cast, which would turn -1 into a huge number. The fallback
    // needs at least one row in the table.
    if (index < 0 || static_cast<size_t>(index) >= catalogue.size()) index = 0;
    const StrikerEntry& entry = catalogue[static_cast<size_t>(index)];
    const StrikerLook st = entry.look;
    // Drawn for the striker's normal scale: local radius = world radius / scale.
    const float R = tuning::kStrikerRadius / tuning::kStrikerScale;
    // Made after the index is corrected, so an index of 99 shares striker 0's key as well as its
    // picture.
    const std::string key = "striker:" + std::to_string(index);
    // The callback runs after this function has returned, so it captures its values by copy.
    engine::Sprite sprite = engine::Sprite::Custom("striker " + entry.name, [st, R, key](Renderer& r) {
        look::DrawLitDisc(r, key, R, st.rim, [st, R](Renderer& f) {
            f.FillCircle({0, 0}, R, st.rim);
            f.FillCircle({0, 0}, R * 0.92f, Color::Lerp(st.rim, st.body, 0.5f));  // the rim's bevel
            f.FillCircle({0, 0}, R * 0.86f, st.body);
            DrawPattern(f, st, R);
            // The hub goes on after the pattern to cover the centre, where petals and facets meet.
            f.FillCircle({0, 0}, R * 0.14f, st.rim);
            f.FillCircle({0, 0}, R * 0.08f, st.body);
        }, {0.6f, 0.5f});
    });
    // The disc is 2 R wide, so the box leaves a margin of 0.05 R on each side.
    sprite.size = {2.1f * R, 2.1f * R};
    return sprite;
}

std::vector<engine::Sprite> CatalogueStrikers() {
    std::vector<engine::Sprite> out;
    for (size_t i = 0; i < StrikerCatalogue().size(); ++i) out.push_back(CatalogueStriker(static_cast<int>(i)));
    return out;
}

}  // namespace game
