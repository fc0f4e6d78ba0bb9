/*
 * Draws the match screen's world-space widgets and turns pointer input into button presses. Each
 * Draw opens a transform scope at its object's position, then paints from back to front in local
 * units around that origin. Text passes through one fitting routine, which measures it and then
 * shrinks or splits it before drawing. A turn timer's running flag also decides whether the linked
 * player card glows or is shaded. Buttons share one pointer claim held by the input system, so
 * their updates both check it and set it.
 */
#include "game/presentation/HudWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LegacySinhala.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace game {

using engine::Color;
using engine::Rect;
using engine::Renderer;
using engine::Vector2;

// The rotation is the innermost factor, so it turns the widget about its own position and leaves
// that position alone. With no main camera the turn is taken as 0.
engine::Affine2 UprightAt(const Renderer& r, engine::Vector3 position) {
    // The camera's turn is undone, so a widget reads the right way up for the second online player too.
    engine::Camera* cam = engine::Camera::main();
    float turn = cam ? cam->transform().eulerZ() : 0;
    return r.WorldSpace() * engine::Affine2::Translate(position) * engine::Affine2::Rotate(turn);
}

namespace {
// Draws in world units at the object's position (the object's rotation and scale ignored).
struct AtObject {
    // The half turn comes last in the product, so a marked widget flips in place. The marker is
    // looked up on the component's own object, not on its parents.
    AtObject(Renderer& r, const engine::Component& c)
        : scope(r, UprightAt(r, c.transform().position()) *
                       engine::Affine2::Rotate(c.gameObject().GetComponent<FacesAcross>() ? 180.0f : 0.0f)) {}
    // The transform lasts as long as this member, so a Draw method must keep its AtObject in a
    // named local until it has finished painting.
    Renderer::TransformScope scope;
};

float WidthAt(const std::string& line, float size, bool bold) {
    constexpr int kProbe = 64;  // pixel size the width is measured at; it scales with the size
    return engine::text::MeasureLine(line, kProbe, bold).x / kProbe * size;
}
}  // namespace

WorldTextFit FitWorldText(const std::string& line, float size, bool bold, float maxWidth) {
    WorldTextFit fit{size, {line}, true};
    if (maxWidth <= 0 || line.empty()) return fit;
    const float width = WidthAt(line, size, bold);
    if (width <= maxWidth) return fit;
    const float floor = size * WorldTextFit::kMinScale;
    fit.size = size * maxWidth / width;
    if (fit.size >= floor) return fit;
    // Two lines: the split at a space whose longer half is shortest.
    float best = width;
    std::vector<std::string> halves;
    for (size_t at = line.find(' '); at != std::string::npos; at = line.find(' ', at + 1)) {
        std::string a = line.substr(0, at), b = line.substr(at + 1);
        const float longer = std::max(WidthAt(a, size, bold), WidthAt(b, size, bold));
        // Empty halves, from a space at either end, are passed over. Since best starts at the full
        // width, a split is taken only if it makes the longest line shorter.
        if (!a.empty() && !b.empty() && longer < best) {
            best = longer;
            halves = {a, b};
        }
    }
    // Without a usable space the text stays on one line at the floor size and is reported as
    // spilling.
    if (halves.empty()) {
        fit.size = floor;
        fit.fits = false;
        return fit;
    }
    fit.lines = halves;
    // Capped at the requested size, because halves narrower than the limit would otherwise be
    // enlarged.
    fit.size = std::min(size, size * maxWidth / best);
    if (fit.size < floor) {
        fit.size = floor;
        fit.fits = false;
    }
    return fit;
}

// An explicit maxWidth wins; otherwise the search climbs from the parent and stops at the first
// panel.
float WorldLabel::FitWidth() const {
    if (maxWidth > 0) return maxWidth;
    for (const engine::Transform* t = transform().parent(); t; t = t->parent()) {
        const WorldPanel* panel = t->gameObject().GetComponent<WorldPanel>();
        if (!panel) continue;
        constexpr float kMargin = 0.15f;  // clear of the panel's rounded border
        // dx is the label's offset from the panel's centre. In a panel 4 wide, half is 1.85; at dx
        // 0.5 a left-aligned line gets 1.35, a right-aligned one 2.35 and a centred one 2.7, twice
        // the room on its tighter side.
        const float dx = transform().position().x - t->position().x, half = panel->size.x / 2 - kMargin;
        switch (align) {
            case engine::TextAlign::Left:
                return std::max(0.0f, half - dx);
            case engine::TextAlign::Right:
                return std::max(0.0f, half + dx);
            default:
                return std::max(0.0f, 2 * (half - std::abs(dx)));
        }
    }
    return 0;
}

std::vector<WorldTextFit> WorldLabel::Fitted() const {
    std::vector<WorldTextFit> out;
    if (text.empty()) return out;
    // Converted before splitting and measuring, so the widths are those of the characters really
    // drawn.
    const std::string shown =
        fontFamily == engine::text::kLegacyFmFamily ? engine::text::LegacyFmToUnicode(text) : text;
    const float width = FitWidth();
    size_t start = 0;
    // The comparison includes the end of the string, so text ending in a newline still yields a
    // last, empty line. Blank lines also get an entry and keep their place in the stack.
    while (start <= shown.size()) {
        size_t nl = shown.find('\n', start);
        out.push_back(FitWorldText(shown.substr(start, nl == std::string::npos ? std::string::npos : nl - start), size,
                                   bold, width));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

void WorldLabel::Draw(Renderer& r) {
    if (text.empty()) return;
    AtObject at(r, *this);
    const std::vector<WorldTextFit> lines = Fitted();
    // Multi-line: '\n' stacks lines downward; a line wrapped by the fit keeps its centre where the
    // one line would have stood.
    float y = 0;
    for (const WorldTextFit& fit : lines) {
        const float gap = WorldLineGap(fit.size);
        // For two parts the first starts half a gap above y and the second lands half a gap below
        // it.
        float lineY = y + gap * (static_cast<float>(fit.lines.size()) - 1) / 2;
        for (const std::string& part : fit.lines) {
            r.DrawText(part, {0, lineY}, fit.size, color, align, bold);
            lineY -= gap;
        }
        // Steps by the label's own size, not the fitted one, so shrinking one line doesn't pull
        // the following lines up.
        y -= WorldLineGap(size) * static_cast<float>(fit.lines.size());
    }
}

// Subtracting a thousandth keeps rounding noise from adding a second: half of a 20-second turn
// gives ceil(9.999) = 10, and an empty ring gives 0.
int RadialTimer::SecondsLeft() const {
    return static_cast<int>(std::ceil(engine::Clamp01(fillAmount) * totalSeconds - 1e-3f));
}

void RadialTimer::Draw(Renderer& r) {
    AtObject at(r, *this);
    if (showTrack)
        r.FillRing({0, 0}, radius - thickness / 2, radius + thickness / 2, Color::Rgb(0, 0, 0, 90));
    // A stopped timer shows at most its track.
    if (!running) return;
    float f = engine::Clamp01(fillAmount);
    // At exactly 0.3 the late colour already applies, which is 6 seconds before the end of a
    // 20-second turn.
    Color c = f > 0.3f ? color : lateColor;
    // Starts at the top and sweeps clockwise, since the sweep is negative: a fill of 0.25 covers
    // the quarter from the top to the right.
    r.FillArc({0, 0}, radius - thickness / 2, radius + thickness / 2, 90, -360.0f * f, c);
    if (totalSeconds <= 0) return;
    Vector2 bubble{radius * 0.78f, -radius * 0.78f};
    float br = radius * 0.42f;
    r.FillCircle(bubble, br + 0.02f, Color::Rgb(10, 30, 34));
    r.FillCircle(bubble, br, c);
    r.DrawText(std::to_string(SecondsLeft()), bubble, br * 1.15f, Color::Rgb(16, 28, 24),
               engine::TextAlign::Center, true);
}

void PlayerPanel::Update() {
    float target = lit() ? 1.0f : 0.0f;
    // Closes a share of the remaining gap each frame, about 13% at 60 frames a second. The clamp
    // stops a frame longer than 0.125 s from overshooting the target.
    glow_ += (target - glow_) * engine::Clamp01(engine::Time::deltaTime() * 8.0f);
}

void PlayerPanel::Draw(Renderer& r) {
    AtObject at(r, *this);
    Rect card = Rect::FromCenter({0, 0}, size);
    float corner = size.y * 0.28f;
    // The easing only approaches zero, so this cutoff ends the halo's drawing once it is too faint
    // to matter.
    if (glow_ > 0.01f)  // a soft halo of the player's colour around the lit card
        for (int i = 3; i >= 1; --i) {
            float grow = 0.05f * static_cast<float>(i);
            r.FillRoundedRect(Rect::FromCenter({0, 0}, {size.x + 2 * grow, size.y + 2 * grow}), corner + grow,
                              accent.WithAlpha(0.12f * glow_));
        }
    r.FillRoundedRect(Rect::FromCenter({0.03f, -0.05f}, size), corner, Color::Rgb(0, 0, 0, 80));
    Color base = Color::Lerp(Color::Rgb(12, 36, 42, 235),
                             Color::Lerp(Color::Rgb(18, 64, 72, 245), accent, 0.22f), glow_);
    r.FillRoundedRect(card, corner, base);
    r.FillRoundedRect(Rect::FromCenter({0, size.y * 0.22f}, {size.x - 0.1f, size.y * 0.45f}), corner * 0.8f,
                      Color::Rgb(255, 255, 255, static_cast<int>(10 + 14 * glow_)));  // sheen on the top half
    r.StrokeRoundedRect(card, corner, 0.02f + 0.025f * glow_,
                        Color::Lerp(Color::Rgb(255, 255, 255, 40), Color::Rgb(242, 190, 60), glow_));
}

void PanelShade::Draw(Renderer& r) {
    // Follows lit() directly, so the shade switches at once while the card's glow is still easing.
    if (!panel || panel->lit()) return;
    // Placed by the panel, not by this object, so it covers the card exactly; the corner factor
    // 0.28 must match PlayerPanel::Draw.
    AtObject at(r, *panel);
    r.FillRoundedRect(Rect::FromCenter({0, 0}, panel->size), panel->size.y * 0.28f,
                      Color::Rgb(6, 18, 22, 120));
}

void WorldPanel::Draw(Renderer& r) {
    if (dimBackground) {
        // The dimming covers the whole output in pixels, so it has its own scope, closed before
        // the panel is drawn in world units.
        Renderer::TransformScope s(r, r.ScreenSpace());
        r.FillRect({0, 0, static_cast<float>(r.width()), static_cast<float>(r.height())},
                   Color::Rgb(0, 0, 0, 140));
    }
    AtObject at(r, *this);
    r.FillRoundedRect(Rect::FromCenter({0.03f, -0.05f}, size), corner, Color::Rgb(0, 0, 0, 90));
    r.FillRoundedRect(Rect::FromCenter({0, 0}, size), corner, fill);
    r.StrokeRoundedRect(Rect::FromCenter({0, 0}, size), corner, 0.035f, border);
}

// Tests an upright rectangle with its edges included. A half turn maps that rectangle onto itself,
// so the test also holds for widgets facing across.
bool WorldButton::Contains(Vector2 world) const {
    Vector2 c = transform().position();
    return std::fabs(world.x - c.x) <= size.x / 2 && std::fabs(world.y - c.y) <= size.y / 2;
}

Vector2 WorldButton::ScreenCentre() const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? Vector2(cam->WorldToScreenPoint(transform().position())) : Vector2{};
}

// A click needs both press and release over the button; sliding off before release cancels it. The
// press is handled before the release, so a tap that begins and ends within one frame still fires.
void WorldButton::Update() {
    // Only a finger on the screen can press a button.
    if (!pressed_ && !engine::Input::GetMouseButtonDown(0) && !engine::Input::GetMouseButtonUp(0)) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    Vector2 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    bool over = Contains(world);
    // A press that a UI panel above the world has already claimed is not meant for this button.
    if (engine::Input::GetMouseButtonDown(0) && over && !engine::Input::pointerOverUI()) {
        pressed_ = true;
        engine::Input::SetPointerOverUI(true);
    }
    // The claim is renewed during the hold even when the finger has slid off the button.
    if (pressed_ && engine::Input::GetMouseButton(0)) engine::Input::SetPointerOverUI(true);
    if (engine::Input::GetMouseButtonUp(0)) {
        bool fire = pressed_ && over;
        // Cleared before the callback runs, so onClick finds the button already released.
        pressed_ = false;
        if (fire) {
            engine::Input::SetPointerOverUI(true);
            if (onClick) onClick();
        }
    }
}

void WorldButton::Draw(Renderer& r) {
    AtObject at(r, *this);
    Color f = pressed_ ? Color::Lerp(fill, Color::black(), 0.25f) : fill;
    // The face rests 0.02 above centre and drops to 0.02 below it when pressed, while the darker
    // base stays at -0.04. The caption uses the same offset and moves with the face.
    float lift = pressed_ ? 0 : 0.04f;
    r.FillRoundedRect(Rect::FromCenter({0, -0.04f}, size), size.y / 2,
                      Color::Lerp(fill, Color::black(), 0.45f));
    r.FillRoundedRect(Rect::FromCenter({0, lift - 0.02f}, size), size.y / 2, f);
    const WorldTextFit fit = FittedLabel();
    const float gap = WorldLineGap(fit.size) * 0.85f;  // two lines sit close inside a pill
    float y = lift - 0.02f + gap * (static_cast<float>(fit.lines.size()) - 1) / 2;
    for (const std::string& part : fit.lines) {
        r.DrawText(part, {0, y}, fit.size, textColor, engine::TextAlign::Center, true);
        y -= gap;
    }
}

WorldTextFit WorldButton::FittedLabel() const {
    return FitWorldText(label, size.y * 0.45f, true, size.x - size.y * 0.6f);
}

// Restarts the clock, so the effect plays from its beginning even if the same trigger is set
// again.
void AvatarBadge::SetTrigger(const std::string& trigger) {
    state_ = trigger;
    t_ = 0;
}

void AvatarBadge::Update() {
    t_ += engine::Time::deltaTime();
}

void AvatarBadge::Draw(Renderer& r) {
    AtObject at(r, *this);
    float scale = 1, alpha = 1;
    // Swings 8% either way about once a second; the loser's fade reaches its lowest opacity, 0.45,
    // after 0.55 s and stays there.
    if (state_ == "winner") scale = 1.0f + 0.08f * std::sin(t_ * 6.0f);
    if (state_ == "loser") alpha = std::max(0.45f, 1.0f - t_);
    float R = radius * scale;
    r.FillCircle({0, 0}, R + 0.04f, Color::Rgb(242, 190, 60, static_cast<int>(255 * alpha)));
    if (picture.shape != engine::Sprite::Shape::None) {
        // Makes one local unit span the disc's diameter, so the picture follows the pulse. It
        // builds on the current transform to keep the position and turn set above.
        Renderer::TransformScope inside(r, r.transform() * engine::Affine2::Scale(2 * R, 2 * R));
        Renderer::TintScope fade(r, Color::white().WithAlpha(alpha));
        engine::DrawSprite(r, picture);
        return;
    }
    r.FillCircle({0, 0}, R, color.WithAlpha(alpha));
    r.DrawText(initials, {0, 0}, R * 0.8f, Color::white().WithAlpha(alpha), engine::TextAlign::Center, true);
}

}  // namespace game
