#pragma once
// Text: fonts, shaping, measuring and rich-text layout (SDL_ttf with HarfBuzz, fontconfig).
//
// Fonts are found through fontconfig by family and language: "Noto Sans" (falling back to
// "DejaVu Sans") for Latin, and a font that covers the language "si" ("Noto Sans Sinhala") for
// Sinhala. A string is split into script runs: Sinhala code points (U+0D80..U+0DFF, with the
// joiners U+200C/U+200D between them) are shaped with the Sinhala font and the HarfBuzz script
// "Sinh"; everything else with the Latin font. Works without a window (no video needed).
//
// Text is rasterised white; callers colour it through the renderer's vertex colour, so one
// cached texture serves every colour (Renderer::CachedImage keys it by string, size, weight).
//
// Rich-text subset (ui::Text with richText on): <color=#rrggbb> / <color=#rrggbbaa> / <color=yellow>
// ... </color>, <b>...</b>, <u>...</u>, <link="id">...</link>, <noparse>...</noparse>, <br> (a line
// break). Unknown tags are kept as literal text. EscapeRichText makes text from another player inert.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine::text {

inline constexpr const char* kLatinFamily = "Noto Sans";
inline constexpr const char* kLatinFallbackFamily = "DejaVu Sans";
inline constexpr const char* kSinhalaFamily = "Noto Sans Sinhala";

// Font file for `family` covering `lang` (empty: any), or "" when fontconfig has none.
std::string FindFontFile(const std::string& family, const std::string& lang = "", bool bold = false);
// The files actually used for Latin and Sinhala text ("" when missing).
std::string LatinFontFile(bool bold = false);
std::string SinhalaFontFile(bool bold = false);

bool IsSinhala(char32_t codepoint);
// Unicode general category tests (HarfBuzz's character data): any letter (Lu, Ll, Lt, Lm, Lo),
// a decimal digit (Nd). Sinhala vowel signs are combining marks, so neither.
bool IsLetter(char32_t codepoint);
bool IsDecimalDigit(char32_t codepoint);
// A combining mark (Mn, Mc, Me): vowel signs, the Sinhala virama (al-lakuna), accents.
bool IsCombiningMark(char32_t codepoint);
bool ContainsSinhala(std::string_view utf8);
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

// `latinFamily` (RenderLine, MeasureLine, Layout) picks another family for non-Sinhala runs; ""
// or a family fontconfig does not know gives the default.
// One line, white on transparent, `pixelSize` pixels font size. Empty image for empty text or
// when no font is available (logged once).
Image RenderLine(const std::string& utf8, int pixelSize, bool bold = false,
                 const std::string& latinFamily = "");
// Width and height in pixels of RenderLine's image, without rendering.
Vector2 MeasureLine(const std::string& utf8, int pixelSize, bool bold = false,
                    const std::string& latinFamily = "");
// Distance between baselines of consecutive lines.
float LineHeight(int pixelSize);

// ---- rich text ----
struct Span {
    std::string text;
    bool hasColor = false;
    Color color;
    bool bold = false;
    bool underline = false;
    std::string link;  // "" when outside a link
};
// Splits markup into styled spans; with rich == false the whole string is one plain span.
std::vector<Span> ParseRichText(std::string_view markup, bool rich = true);
// Drops every tag of the subset, keeping the text.
std::string StripRichText(std::string_view markup);
std::string EscapeRichText(std::string_view plain);

struct LaidOutRun {
    Span style;  // text holds this run's part of the line
    Rect box;    // pixels in the block: origin top-left, y down
    int line = 0;
};
struct TextLayout {
    std::vector<LaidOutRun> runs;
    float width = 0, height = 0;  // pixels
    int lineCount = 0;
    std::vector<float> lineWidths;
    // Link id of the run under `point` (block pixels, top-left origin, y down), or "".
    std::string LinkAt(Vector2 point) const;
};
// Lays spans out into lines: '\n' breaks, and with maxWidth > 0 words wrap greedily.
TextLayout Layout(const std::vector<Span>& spans, int pixelSize, bool bold, float maxWidth,
                  float lineSpacing = 1.0f, const std::string& latinFamily = "");

}  // namespace engine::text
