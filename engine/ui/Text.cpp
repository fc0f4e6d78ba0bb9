#include "engine/ui/Text.h"

#include <cmath>

#include "engine/LegacySinhala.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

int Text::PixelSize(float pixelScale) const {
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
}

const text::TextLayout& Text::LayoutAt(float pixelScale) {
    int px = PixelSize(pixelScale);
    float maxWidth = wrap ? rectTransform().rect().width * pixelScale : 0;
    std::string key = std::to_string(px) + "|" + std::to_string(std::lround(maxWidth)) + "|" +
                      std::to_string(bold) + std::to_string(richText) + "|" + std::to_string(lineSpacing) +
                      "|" + fontFamily + "|" + text;
    if (key != layoutKey_) {
        // Legacy FM text is laid out (and so drawn) as the Unicode Sinhala it stands for.
        bool legacy = fontFamily == text::kLegacyFmFamily;
        std::string shown = legacy ? text::LegacyFmToUnicode(text) : text;
        layout_ = text::Layout(text::ParseRichText(shown, richText), px, bold, maxWidth, lineSpacing,
                               legacy ? std::string() : fontFamily);
        layoutKey_ = key;
    }
    return layout_;
}

std::vector<Text::Placed> Text::Place(const Rect& rect, float ps) {
    const text::TextLayout& L = LayoutAt(ps);
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float blockH = L.height / ps;
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + blockH / 2 : rect.y + blockH;
    std::vector<Placed> out;
    for (auto& run : L.runs) {
        float lineW =
            (run.line < static_cast<int>(L.lineWidths.size()) ? L.lineWidths[run.line] : L.width) / ps;
        float left = col == 0 ? rect.x : col == 1 ? rect.center().x - lineW / 2 : rect.xMax() - lineW;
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
    int px = PixelSize(ps);
    for (auto& p : Place(rect, ps)) {
        const text::LaidOutRun& run = *p.run;
        bool runBold = bold || run.style.bold;
        std::string visible = run.style.text;
        while (!visible.empty() && visible.back() == ' ') visible.pop_back();
        if (visible.empty()) continue;
        const std::string family = fontFamily == text::kLegacyFmFamily ? std::string() : fontFamily;
        std::string key = "text:" + family + ":" + std::to_string(px) + (runBold ? "b:" : ":") + visible;
        TexturePtr tex = ren.CachedImage(key, [&] { return text::RenderLine(visible, px, runBold, family); });
        Color c = run.style.hasColor ? Color{run.style.color.r, run.style.color.g, run.style.color.b,
                                             run.style.color.a * base.a}
                                     : base;
        if (tex) {
            Rect dest{p.localBox.x, p.localBox.yMax() - tex->height() / ps, tex->width() / ps,
                      tex->height() / ps};
            ren.DrawTexture(*tex, ren.PixelAligned(dest), c);
        }
        if (run.style.underline) {
            float thick = std::max(1.0f / ps, fontSize * 0.06f);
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
    const text::TextLayout& L = LayoutAt(ps);
    return {L.width / ps, L.height / ps};
}

}  // namespace engine::ui
