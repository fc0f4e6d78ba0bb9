/*
 * Lays out a label in screen pixels, caches the result and draws it in canvas units. Drawing, link
 * lookup and the fit queries go through LayoutAt, which calls Fit again only when its key of
 * inputs changes; Fit sets layout_ and drawnPx_ together. Place then turns the layout's runs into
 * boxes in the rect. preferredSize stays apart, with its own cache, so measuring never disturbs
 * the layout being drawn.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/LegacySinhala.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextFit.h"

namespace engine::ui {

int Text::PixelSize(float pixelScale) const {
    // A font of 40 units at scale 0.5 is 20 pixels; the lower bound of 1 keeps tiny scales from
    // asking for a zero-size font.
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
}

text::TextLayout Text::LayoutWith(int px, float maxWidth) const {
    // Legacy FM text is laid out (and so drawn) as the Unicode Sinhala it stands for.
    bool legacy = fontFamily == text::kLegacyFmFamily;
    std::string shown = legacy ? text::LegacyFmToUnicode(text) : text;
    // Once converted, legacy text is ordinary Unicode, so it goes out with an empty family, the
    // default font.
    return text::Layout(text::ParseRichText(shown, richText), px, bold, maxWidth, lineSpacing,
                        legacy ? std::string() : fontFamily);
}

namespace {
// Every input that changes the layout has to be in this key, or a stale layout would be kept.
// Width is rounded to whole pixels, so a sub-pixel change does not cause a new layout.
std::string KeyOf(int px, float maxWidth, const Text& t) {
    return std::to_string(px) + "|" + std::to_string(std::lround(maxWidth)) + "|" + std::to_string(t.bold) +
           std::to_string(t.richText) + "|" + std::to_string(t.lineSpacing) + "|" + t.fontFamily + "|" + t.text;
}
}  // namespace

float Text::Padding() const {
    const TextFit* fit = gameObject().GetComponent<TextFit>();
    return fit ? fit->padding : fitPadding;
}

const text::TextLayout& Text::LayoutAt(float pixelScale) {
    const Rect r = rectTransform().rect();
    // Fitting depends on more than the plain layout does, so height, wrap, fitToRect and padding
    // are added here. Only one layout is kept: callers alternating between two scales refit on
    // each call.
    std::string key = KeyOf(PixelSize(pixelScale), r.width * pixelScale, *this) + "|" +
                      std::to_string(std::lround(r.height * pixelScale)) + "|" + std::to_string(wrap) +
                      std::to_string(fitToRect) + "|" + std::to_string(Padding());
    if (key != layoutKey_) {
        Fit(pixelScale);
        layoutKey_ = key;
    }
    return layout_;
}

void Text::Fit(float ps) {
    const Rect r = rectTransform().rect();
    const int design = PixelSize(ps);
    const float width = r.width * ps;
    // A rect 200 units wide with padding 12 at scale 2 leaves (200 - 24) * 2 = 352 pixels of room.
    const float room = (r.width - 2 * Padding()) * ps, height = r.height * ps;
    drawnPx_ = design;
    const bool fitting = fitToRect && !text.empty() && room > 0 && height > 0;
    // A width of 0 asks for no wrapping. The padding narrows the wrapping width only while fitting
    // is on.
    layout_ = LayoutWith(design, wrap ? (fitting ? room : width) : 0);
    if (!fitting) return;
    // Half a pixel of slack for rounding; a one-line label only has to keep its width (its line
    // may stand a little taller than a tight rect without looking wrong).
    auto fits = [&](const text::TextLayout& L, bool oneLine) {
        return L.width <= room + 1 && (oneLine || L.height <= height + 1);
    };
    const bool oneLine = !wrap && layout_.lineCount <= 1;
    if (fits(layout_, oneLine)) return;
    // A design size of 40 pixels gives a floor of 28.
    const int floor = std::max(1, static_cast<int>(std::ceil(design * kMinFitScale)));
    // The largest size in [floor, design] at which the text fits; sizes fit monotonically.
    auto largest = [&](float maxWidth, bool single, text::TextLayout& out) -> bool {
        // The design size has already failed, so the search starts one below it: for 40 it covers
        // 28 to 39 and tries 33 first. Since no size is below 1, found == 0 can mean that nothing
        // fitted, and then out and drawnPx_ are left alone.
        int lo = floor, hi = design - 1, found = 0;
        text::TextLayout best;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            text::TextLayout L = LayoutWith(mid, maxWidth);
            if (fits(L, single)) {
                found = mid;
                best = std::move(L);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (found) {
            out = std::move(best);
            drawnPx_ = found;
        }
        return found != 0;
    };
    if (wrap) {
        if (largest(room, false, layout_)) return;
        // A word longer than the room wraps no further: try the room as the wrapping width.
        drawnPx_ = floor;
        layout_ = LayoutWith(floor, room);
        return;
    }
    if (oneLine) {
        // One line is preferred even when smaller; a second line is tried only after every size
        // down to the floor is too wide.
        if (largest(0, true, layout_)) return;
        // Two lines at the design size, or as little smaller as they need.
        text::TextLayout two = LayoutWith(design, room);
        // drawnPx_ still holds the design size here, because the failed search did not touch it.
        if (two.lineCount <= 2 && fits(two, false)) {
            layout_ = std::move(two);
            return;
        }
        // A successful search with three or more lines is rejected after it has already written
        // layout_ and drawnPx_; the floor layout at the end replaces both.
        if (largest(room, false, layout_) && layout_.lineCount <= 2) return;
    } else if (largest(0, false, layout_)) {
        return;
    }
    drawnPx_ = floor;
    layout_ = LayoutWith(floor, 0);
}

float Text::drawnFontSize(float pixelScale) {
    // Called for its side effect: it brings drawnPx_ up to date. 60 drawn pixels at scale 2 are 30
    // canvas units.
    LayoutAt(pixelScale);
    return pixelScale > 0 ? drawnPx_ / pixelScale : fontSize;
}

bool Text::FitsRect(float pixelScale) {
    const text::TextLayout& L = LayoutAt(pixelScale);
    const Rect r = rectTransform().rect();
    const float room = (r.width - 2 * Padding()) * pixelScale;
    const bool oneLine = L.lineCount <= 1;
    return L.width <= room + 1 && (oneLine || L.height <= r.height * pixelScale + 1);
}

// The returned entries point into layout_, so they hold only until the next refit.
std::vector<Text::Placed> Text::Place(const Rect& rect, float ps) {
    const text::TextLayout& L = LayoutAt(ps);
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2,
    // row 1.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float blockH = L.height / ps;
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + blockH / 2 : rect.y + blockH;
    std::vector<Placed> out;
    for (auto& run : L.runs) {
        float lineW =
            (run.line < static_cast<int>(L.lineWidths.size()) ? L.lineWidths[run.line] : L.width) / ps;
        // Each line is aligned by its own width, not by the width of the whole block.
        float left = col == 0 ? rect.x : col == 1 ? rect.center().x - lineW / 2 : rect.xMax() - lineW;
        // Layout boxes run down from the block's top in pixels, while the rect's y runs up. With
        // top 50, box.y 20, height 30 and scale 2, the bottom edge is 50 - 50 / 2 = 25.
        Rect box{left + run.box.x / ps, top - (run.box.y + run.box.height) / ps, run.box.width / ps,
                 run.box.height / ps};
        out.push_back({box, &run});
    }
    return out;
}

void Text::DrawGraphic(Renderer& ren, const Rect& rect) {
    if (text.empty()) return;
    Color base = drawColor();
    if (base.a <= 0) return;
    float ps = ren.transform().uniformScale();
    if (ps <= 0) return;
    auto placed = Place(rect, ps);  // fits first, so drawnPx_ is the size laid out
    int px = drawnPx_;
    for (auto& p : placed) {
        const text::LaidOutRun& run = *p.run;
        bool runBold = bold || run.style.bold;
        std::string visible = run.style.text;
        while (!visible.empty() && visible.back() == ' ') visible.pop_back();
        if (visible.empty()) continue;
        const std::string family = fontFamily == text::kLegacyFmFamily ? std::string() : fontFamily;
        // Colour is not in the key because it is passed at draw time, so one image serves every
        // tint.
        std::string key = "text:" + family + ":" + std::to_string(px) + (runBold ? "b:" : ":") + visible;
        TexturePtr tex = ren.CachedImage(key, [&] { return text::RenderLine(visible, px, runBold, family); });
        // A run's own colour replaces the label's, but its alpha is multiplied by the label's, so
        // fading the label fades coloured runs too: 0.5 * 0.5 gives 0.25.
        Color c = run.style.hasColor ? Color{run.style.color.r, run.style.color.g, run.style.color.b,
                                             run.style.color.a * base.a}
                                     : base;
        if (tex) {
            // The image hangs from the top of the run's box at its own pixel size, since its
            // height may differ from the box's.
            Rect dest{p.localBox.x, p.localBox.yMax() - tex->height() / ps, tex->width() / ps,
                      tex->height() / ps};
            ren.DrawTexture(*tex, ren.PixelAligned(dest), c);
        }
        if (run.style.underline) {
            // The line is 6% of the font size, 2.4 pixels at 40, but at least one screen pixel.
            float thick = std::max(1.0f / ps, px / ps * 0.06f);
            float y = p.localBox.y + p.localBox.height * 0.2f;
            ren.FillRect({p.localBox.x, y, p.localBox.width, thick}, c);
        }
    }
}

std::string Text::LinkAt(Vector2 screenPoint) {
    Canvas* c = rectTransform().canvas();
    float ps = c ? c->scaleFactor() : 1.0f;
    Vector2 local = rectTransform().ScreenToLocal(screenPoint);
    for (auto& p : Place(rectTransform().rect(), ps))
        if (!p.run->style.link.empty() && p.localBox.Contains(local)) return p.run->style.link;
    return "";
}

Vector2 Text::preferredSize() {
    Canvas* c = rectTransform().canvas();
    float ps = c ? c->scaleFactor() : 1.0f;
    const int px = PixelSize(ps);
    const float maxWidth = wrap ? rectTransform().rect().width * ps : 0;
    std::string key = KeyOf(px, maxWidth, *this);
    if (key != naturalKey_) {
        natural_ = LayoutWith(px, maxWidth);
        naturalKey_ = key;
    }
    return {natural_.width / ps, natural_.height / ps};
}

}  // namespace engine::ui
