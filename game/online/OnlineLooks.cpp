/*
 * Turns plain match values (an avatar index, a name, a piece colour, a streak or emoji index) into
 * what the players see. Text goes through the localisation table under keys built here, and names
 * are cut by code point, so any script survives. ApplyAvatar takes its initials from DisplayName,
 * so an unnamed player gets those of the guest text. EmojiFace keeps its own clock: Update
 * advances it, and Draw derives the size from it and builds the face out of simple shapes.
 */
#include "game/online/OnlineLooks.h"

#include <cctype>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "game/online/CityNames.h"
#include "game/presentation/AvatarArt.h"
#include "game/presentation/HudWidgets.h"
#include "game/text/LocalizationManager.h"

namespace game {

using engine::Color;
using engine::Vector2;

void OnlineLooks::ApplyAvatar(AvatarBadge* badge, int avatarIndex, const std::string& name) {
    if (!badge) return;
    static const Color palette[kAvatarCount] = {
        Color::Rgb(60, 140, 200),  Color::Rgb(200, 90, 120), Color::Rgb(80, 170, 110),
        Color::Rgb(170, 110, 200), Color::Rgb(220, 140, 60), Color::Rgb(70, 160, 170),
        Color::Rgb(190, 70, 70),   Color::Rgb(120, 130, 60), Color::Rgb(90, 100, 190),
        Color::Rgb(200, 120, 170), Color::Rgb(60, 120, 90),  Color::Rgb(160, 120, 80)};
    // The % operator keeps the sign, so the second step brings negatives into range: -1 gives -1,
    // then 11. Without it a negative index would read outside the palette.
    int i = ((avatarIndex % kAvatarCount) + kAvatarCount) % kAvatarCount;
    badge->color = palette[i];
    badge->picture = AvatarPicture(avatarIndex);
    // Initials: the first letter of the first two words (any script), else "?".
    std::u32string text = engine::text::DecodeUtf8(DisplayName(name));
    std::u32string initials;
    bool atWordStart = true;
    for (char32_t c : text) {
        if (c == U' ') {
            atWordStart = true;
            continue;
        }
        // Only a to z are raised, by the 32 between the cases; letters of other scripts stay as
        // they are. "maria de silva" gives "MD".
        if (atWordStart && initials.size() < 2) initials += (c >= U'a' && c <= U'z') ? c - 32 : c;
        atWordStart = false;
    }
    badge->initials = initials.empty() ? "?" : engine::text::EncodeUtf8(initials);
}

std::string OnlineLooks::DisplayName(const std::string& name) {
    if (name.empty()) return LocalizationManager::Text("online_guest");
    std::u32string text = engine::text::DecodeUtf8(name);
    // Counted in code points, so no multi-byte character is split. 16 pass unchanged; 17 become
    // the first 15 plus the ellipsis, 16 again.
    if (text.size() > 16) text = text.substr(0, 15) + U"…";
    return engine::text::EncodeUtf8(text);
}

void OnlineLooks::ApplyPieceSwatch(engine::GameObject* swatch, PuckColor::Color color) {
    if (!swatch) return;
    // Every colour but WHITE gets the dark tone, RED included.
    if (auto* sr = swatch->GetComponent<engine::SpriteRenderer>())
        sr->SetColor(color == PuckColor::WHITE ? Color::Rgb(244, 232, 205) : Color::Rgb(45, 38, 34));
}

std::string OnlineLooks::StreakTitle(int index) {
    // An index outside 0 to 5 gives an empty title instead of looking up a key that has no
    // picture.
    return index >= 0 && index < 6 ? LocalizationManager::Text("online_streak_" + std::to_string(index)) : "";
}

std::string OnlineLooks::ColourName(PuckColor::Color color) {
    return LocalizationManager::Text("online_colour_" + std::string(PuckColor::Name(color)));
}

std::string OnlineLooks::CityTitle(City city) {
    std::string id = "city_" + CityNames::Name(city);
    // The key is all lower case. The unsigned char cast matters because tolower is undefined for
    // negative char values.
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return LocalizationManager::Text(id);
}

void EmojiFace::Update() {
    // Never reset, so the pop plays once in the component's life.
    t_ += engine::Time::deltaTime();
}

void EmojiFace::Draw(engine::Renderer& r) {
    engine::Renderer::TransformScope at(r, UprightAt(r, transform().position()));
    // Pops in, then bobs gently.
    float pop = std::min(1.0f, t_ / 0.2f);
    // With radius 0.34 the face starts at 0.204 (60%) and is full size after 0.2 s. The sine then
    // swings it 4% either way, about every 0.79 s. Features are given as fractions of R, so they
    // scale along.
    float R = radius * (0.6f + 0.4f * pop) * (1.0f + 0.04f * std::sin(t_ * 8.0f));
    const Color face = Color::Rgb(255, 206, 70), ink = Color::Rgb(70, 40, 20), red = Color::Rgb(220, 60, 60);
    // The shadow goes first so that the face covers all but its offset edge.
    r.FillCircle({0.02f, -0.03f}, R, Color::Rgb(0, 0, 0, 70));
    r.FillCircle({0, 0}, R, index == 4 ? Color::Rgb(240, 110, 70) : face);
    r.StrokeCircle({0, 0}, R, 0.02f, Color::Rgb(200, 140, 30));
    Vector2 le{-0.35f * R, 0.22f * R}, re{0.35f * R, 0.22f * R};
    float eye = 0.11f * R;
    switch (index) {
        case 0:  // smile
            r.FillCircle(le, eye, ink);
            r.FillCircle(re, eye, ink);
            // The last two angles are start and sweep: 200 to 340 degrees is centred on the
            // bottom, which curves the mouth upwards. The sad mouth below is centred on 90 and
            // curves down.
            r.FillArc({0, -0.05f * R}, 0.42f * R, 0.52f * R, 200, 140, ink);
            break;
        case 1:  // laughing, eyes shut
            r.FillArc(le, 0.1f * R, 0.16f * R, 20, 140, ink);
            r.FillArc(re, 0.1f * R, 0.16f * R, 20, 140, ink);
            r.FillPie({0, -0.1f * R}, 0.5f * R, 180, 180, ink);
            // Smaller than the dark mouth and drawn over it, leaving a dark rim.
            r.FillPie({0, -0.12f * R}, 0.36f * R, 200, 140, red);
            break;
        case 2:  // surprised
            r.FillCircle(le, eye * 1.3f, ink);
            r.FillCircle(re, eye * 1.3f, ink);
            r.FillCircle({0, -0.38f * R}, 0.17f * R, ink);
            break;
        case 3:  // sad, with a tear
            r.FillCircle(le, eye, ink);
            r.FillCircle(re, eye, ink);
            r.FillArc({0, -0.62f * R}, 0.34f * R, 0.43f * R, 30, 120, ink);
            r.FillCircle({0.38f * R, -0.05f * R}, 0.09f * R, Color::Rgb(90, 170, 240));
            break;
        case 4:  // angry
            r.DrawLine({-0.55f * R, 0.48f * R}, {-0.15f * R, 0.3f * R}, 0.07f * R, ink, true);
            r.DrawLine({0.55f * R, 0.48f * R}, {0.15f * R, 0.3f * R}, 0.07f * R, ink, true);
            // The eyes sit 0.06 R lower here to clear the slanted brows.
            r.FillCircle(le + Vector2{0, -0.06f * R}, eye, ink);
            r.FillCircle(re + Vector2{0, -0.06f * R}, eye, ink);
            r.FillArc({0, -0.7f * R}, 0.3f * R, 0.39f * R, 40, 100, ink);
            break;
        // Also catches any index outside 0 to 4.
        default:  // love: heart eyes and a smile
            for (Vector2 c : {le, re}) {
                r.FillCircle(c + Vector2{-0.07f * R, 0.03f * R}, 0.09f * R, red);
                r.FillCircle(c + Vector2{0.07f * R, 0.03f * R}, 0.09f * R, red);
                // Two circles reach 0.16 R to each side; this triangle closes them into a heart's
                // point.
                r.FillTriangle(c + Vector2{-0.155f * R, 0}, c + Vector2{0.155f * R, 0},
                               c + Vector2{0, -0.17f * R}, red);
            }
            r.FillArc({0, -0.05f * R}, 0.42f * R, 0.52f * R, 200, 140, ink);
            break;
    }
}

}  // namespace game
