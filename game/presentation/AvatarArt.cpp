/*
 * Draws the avatar faces and the robot from plain shapes around the origin, with y pointing up.
 * AvatarPicture wraps an index to a row of the Looks table and returns a sprite whose callback
 * passes a copy of that row to DrawFace. Later shapes cover earlier ones, so the order of the
 * drawing calls is the layering. The avatar count comes from the table's size, and the other
 * functions follow it.
 */
#include "game/presentation/AvatarArt.h"

#include <cmath>

namespace game {

using engine::Color;
using engine::Rect;
using engine::Renderer;
using engine::Vector2;

namespace {

// A new style needs its own case in DrawFace's switch; Long and Bun also have a part drawn before
// the head.
enum class Hair { Short, Long, Bun, Spiky, Cap, Bald, Curly, Turban };

// The table rows fill these fields by position: `Hair::Cap, false, true` means no glasses but a
// beard.
struct Look {
    Color disc, skin, hair;
    Hair style;
    bool glasses = false;
    bool beard = false;
};

// A row's position is its avatar index, so inserting or reordering rows changes the face that an
// already stored index shows; new rows belong at the end.
const std::vector<Look>& Looks() {
    static const std::vector<Look> looks{
        {Color::Rgb(58, 140, 210), Color::Rgb(232, 186, 150), Color::Rgb(60, 40, 30), Hair::Short},
        {Color::Rgb(232, 92, 120), Color::Rgb(196, 140, 100), Color::Rgb(30, 20, 18), Hair::Long},
        {Color::Rgb(80, 190, 120), Color::Rgb(150, 100, 70), Color::Rgb(20, 16, 14), Hair::Spiky},
        {Color::Rgb(246, 178, 60), Color::Rgb(240, 200, 170), Color::Rgb(180, 90, 40), Hair::Bun},
        {Color::Rgb(140, 100, 220), Color::Rgb(120, 80, 56), Color::Rgb(40, 40, 50), Hair::Cap, false, true},
        {Color::Rgb(40, 170, 180), Color::Rgb(210, 160, 120), Color::Rgb(90, 90, 96), Hair::Bald, true, true},
        {Color::Rgb(230, 110, 60), Color::Rgb(170, 116, 80), Color::Rgb(26, 20, 18), Hair::Curly},
        {Color::Rgb(96, 120, 200), Color::Rgb(200, 150, 110), Color::Rgb(200, 40, 50), Hair::Turban, false,
         true},
        {Color::Rgb(200, 80, 170), Color::Rgb(236, 194, 160), Color::Rgb(240, 200, 90), Hair::Long, true},
        {Color::Rgb(110, 170, 70), Color::Rgb(140, 96, 66), Color::Rgb(30, 24, 20), Hair::Short, true},
        {Color::Rgb(220, 60, 60), Color::Rgb(226, 176, 136), Color::Rgb(20, 20, 24), Hair::Cap},
        {Color::Rgb(60, 90, 120), Color::Rgb(186, 130, 94), Color::Rgb(110, 60, 30), Hair::Bun, true},
    };
    return looks;
}

void DrawFace(Renderer& r, const Look& k) {
    const Color ink = Color::Rgb(40, 26, 20);
    // Disc with a lighter top.
    r.FillCircle({0, 0}, 0.5f, Color::Lerp(k.disc, Color::black(), 0.25f));
    r.FillCircle({0, 0.02f}, 0.47f, k.disc);
    // The last two numbers of an arc are its start and sweep in degrees: 30 and 120 run from 30 to
    // 150, centred on the top.
    r.FillArc({0, 0.02f}, 0.32f, 0.47f, 30, 120, Color::Lerp(k.disc, Color::white(), 0.18f));
    // Shoulders.
    r.FillArc({0, -0.5f}, 0, 0.38f, 0, 180, Color::Lerp(k.disc, Color::black(), 0.4f));
    // The neck spans y -0.2 to -0.1. The head, drawn later, reaches down to -0.16 and hides the
    // joint.
    r.FillRect({-0.07f, -0.2f, 0.14f, 0.1f}, k.skin);
    // Hair behind the head.
    if (k.style == Hair::Long) r.FillRoundedRect({-0.26f, -0.2f, 0.52f, 0.46f}, 0.2f, k.hair);
    // The bun spans y 0.23 to 0.43 and the head's top is at 0.28, so the head covers its lower
    // part.
    if (k.style == Hair::Bun) r.FillCircle({0, 0.33f}, 0.1f, k.hair);
    // Head and ears.
    r.FillCircle({-0.22f, 0.05f}, 0.055f, k.skin);
    r.FillCircle({0.22f, 0.05f}, 0.055f, k.skin);
    r.FillCircle({0, 0.06f}, 0.22f, k.skin);
    // Hair on top.
    switch (k.style) {
        case Hair::Short:
        case Hair::Long:
        case Hair::Bun:
            r.FillArc({0, 0.07f}, 0.0f, 0.235f, 10, 160, k.hair);
            break;
        case Hair::Spiky:
            for (int i = 0; i < 5; ++i) {
                // Spikes stand 0.09 apart on bases 0.12 wide, so neighbours overlap without gaps;
                // the arc after the loop covers their feet.
                float x = -0.18f + 0.09f * i;
                r.FillTriangle({x - 0.06f, 0.16f}, {x + 0.06f, 0.16f}, {x + 0.02f, 0.34f}, k.hair);
            }
            r.FillArc({0, 0.07f}, 0.0f, 0.23f, 20, 140, k.hair);
            break;
        case Hair::Cap:
            r.FillArc({0, 0.1f}, 0.0f, 0.24f, 0, 180, k.hair);
            // The brim runs from x -0.02 to 0.30, past the head's edge at 0.22, so the cap points
            // to the right.
            r.FillRoundedRect({-0.02f, 0.08f, 0.32f, 0.06f}, 0.03f, k.hair);
            r.FillCircle({0, 0.34f}, 0.03f, Color::Lerp(k.hair, Color::white(), 0.4f));
            break;
        case Hair::Bald:
            // Two ring pieces, 150 to 210 and -30 to 30 degrees, leave hair at the sides and the
            // crown bare.
            r.FillArc({0, 0.07f}, 0.2f, 0.235f, 150, 60, k.hair);
            r.FillArc({0, 0.07f}, 0.2f, 0.235f, -30, 60, k.hair);
            break;
        case Hair::Curly:
            // The sine varies the curls' height by up to 0.04 either way. It depends only on the
            // index, so each redraw gives the same hair.
            for (int i = 0; i < 7; ++i)
                r.FillCircle({-0.2f + 0.066f * i, 0.22f + 0.04f * std::sin(i * 1.7f)}, 0.075f, k.hair);
            break;
        case Hair::Turban:
            r.FillArc({0, 0.12f}, 0.0f, 0.26f, 0, 180, k.hair);
            r.FillRect({-0.26f, 0.09f, 0.52f, 0.05f}, Color::Lerp(k.hair, Color::black(), 0.2f));
            r.FillCircle({0, 0.2f}, 0.045f, Color::Rgb(250, 210, 80));
            break;
    }
    // Eyes, brows and smile.
    r.FillCircle({-0.08f, 0.06f}, 0.028f, ink);
    r.FillCircle({0.08f, 0.06f}, 0.028f, ink);
    r.FillCircle({-0.072f, 0.068f}, 0.009f, Color::white());
    r.FillCircle({0.088f, 0.068f}, 0.009f, Color::white());
    r.DrawLine({-0.12f, 0.12f}, {-0.04f, 0.13f}, 0.018f, k.hair, true);
    r.DrawLine({0.04f, 0.13f}, {0.12f, 0.12f}, 0.018f, k.hair, true);
    r.FillCircle({-0.14f, -0.02f}, 0.035f, Color::Rgb(240, 120, 120, 90));
    r.FillCircle({0.14f, -0.02f}, 0.035f, Color::Rgb(240, 120, 120, 90));
    // The beard's inner edge reaches down to y -0.12 and the mouth's lowest point is -0.095, so
    // the two stay apart.
    if (k.beard) r.FillArc({0, 0.02f}, 0.14f, 0.225f, 200, 140, k.hair);
    r.FillArc({0, -0.0f}, 0.075f, 0.095f, 205, 130, ink);
    if (k.glasses) {
        r.StrokeCircle({-0.08f, 0.06f}, 0.06f, 0.018f, ink);
        r.StrokeCircle({0.08f, 0.06f}, 0.06f, 0.018f, ink);
        // The bridge joins the rims at their inner edges: -0.08 + 0.06 = -0.02 on the left, and
        // its mirror on the right.
        r.DrawLine({-0.02f, 0.07f}, {0.02f, 0.07f}, 0.016f, ink);
    }
}

}  // namespace

int AvatarCount() {
    return static_cast<int>(Looks().size());
}

engine::Sprite AvatarPicture(int index) {
    const int n = AvatarCount();
    // The remainder keeps the sign of the index in C++, so n is added before the second one: with
    // 12 rows, -1 becomes 11 and 13 becomes 1.
    const Look look = Looks()[static_cast<size_t>(((index % n) + n) % n)];
    // The row is captured by value, so the callback does not depend on this function's local.
    engine::Sprite s = engine::Sprite::Custom("avatar", [look](Renderer& r) { DrawFace(r, look); });
    s.size = {1, 1};
    return s;
}

engine::Sprite ComputerPicture() {
    engine::Sprite s = engine::Sprite::Custom("computer", [](Renderer& r) {
        // The colours are made inside the callback, which captures nothing and so can run after
        // this function has returned.
        const Color face = Color::Rgb(220, 232, 240), ink = Color::Rgb(40, 60, 110);
        r.FillCircle({0, 0}, 0.5f, Color::Rgb(40, 64, 120));
        r.FillCircle({0, 0.02f}, 0.47f, Color::Rgb(60, 90, 160));
        // Antenna, head, eyes and mouth.
        r.DrawLine({0, 0.2f}, {0, 0.33f}, 0.04f, face);
        r.FillCircle({0, 0.35f}, 0.05f, Color::Rgb(240, 90, 80));
        r.FillRoundedRect({-0.28f, -0.2f, 0.56f, 0.4f}, 0.1f, face);
        r.FillCircle({-0.12f, 0.03f}, 0.055f, ink);
        r.FillCircle({0.12f, 0.03f}, 0.055f, ink);
        r.FillRect({-0.1f, -0.12f, 0.2f, 0.035f}, ink);
        // The ears meet the head's sides exactly: -0.33 + 0.05 = -0.28 on the left, and 0.28 on
        // the right.
        r.FillRect({-0.33f, -0.08f, 0.05f, 0.12f}, face);
        r.FillRect({0.28f, -0.08f, 0.05f, 0.12f}, face);
    });
    s.size = {1, 1};
    return s;
}

int OtherAvatar(int ownIndex, int hint) {
    const int n = AvatarCount();
    // Both numbers are wrapped before they are compared, so -1 and 11 count as the same avatar
    // when there are 12.
    const int own = ((ownIndex % n) + n) % n;
    const int pick = ((hint % n) + n) % n;
    // On a clash the next row is taken, wrapping at the end: own 11 and hint 11 give 0. This needs
    // at least two rows to yield a different face.
    return pick == own ? (own + 1) % n : pick;
}

std::vector<engine::Sprite> AvatarPictures() {
    std::vector<engine::Sprite> out;
    for (int i = 0; i < AvatarCount(); ++i) out.push_back(AvatarPicture(i));
    return out;
}

}  // namespace game
