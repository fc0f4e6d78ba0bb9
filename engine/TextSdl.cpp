// Text on SDL_ttf (HarfBuzz shaping); font files come from FontLookup (fontconfig, or the page's own).
#include <SDL.h>
#include <SDL_ttf.h>
#include <hb.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "engine/FontLookup.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace engine::text {

namespace {

// Font state shared by the whole process and reached through Cache(). It owns the TTF_Font
// pointers, so callers of OpenFont must not close them.
struct FontCache {
    bool initialised = false;
    bool failed = false;
    // Keyed by file path and pixel size. A null value records a failed open.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::map<std::string, std::string> files;  // "family|lang|bold" -> path
    std::set<std::string> warned;
    ~FontCache() {
        // Fonts have to be closed while SDL_ttf is still running, so this loop comes before
        // TTF_Quit, which itself runs only if TTF_Init succeeded.
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (initialised) TTF_Quit();
    }
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

// Starts SDL_ttf on first need and remembers either outcome, so a failed start is logged once and
// not tried again for every string drawn.
bool EnsureInit() {
    FontCache& c = Cache();
    if (c.initialised) return true;
    if (c.failed) return false;
    if (TTF_Init() != 0) {
        c.failed = true;
        Log::Error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
        return false;
    }
    c.initialised = true;
    return true;
}

void WarnOnce(const std::string& message) {
    // insert reports whether the message was new, so the exact text is what identifies a warning;
    // a message with a different file name or error is logged separately.
    if (Cache().warned.insert(message).second) Log::Warning(message);
}

TTF_Font* OpenFont(const std::string& file, int px, bool sinhala) {
    if (file.empty() || !EnsureInit()) return nullptr;
    auto& fonts = Cache().fonts;
    auto key = std::make_pair(file, px);
    // This also returns a remembered null, so a file that could not be opened at this size is not
    // tried again.
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), px);
    if (!font) {
        WarnOnce("text: cannot open font " + file + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, sinhala ? "Sinh" : "Latn");
    }
    fonts[key] = font;
    return font;
}

// Marks joiners and neutral characters with the script of their neighbours, so a Sinhala word
// with a ZWJ or a space inside stays one shaped run.
struct ScriptRun {
    std::string utf8;
    bool sinhala;
};

bool IsNeutral(char32_t c) {
    return c == ' ' || c == 0x200C || c == 0x200D || c == 0x00A0;
}

// Cuts a line into runs that one font can shape. A run stays undecided (-1) until its first
// non-neutral character, and neutrals join whatever run is open. For "ab " followed by Sinhala
// letters, the space stays with "ab" and the first Sinhala letter starts the second run.
std::vector<ScriptRun> SplitScripts(std::string_view utf8) {
    std::u32string s = DecodeUtf8(utf8);
    std::vector<ScriptRun> runs;
    std::u32string cur;
    int curScript = -1;  // -1 undecided
    for (char32_t c : s) {
        int script = IsSinhala(c) ? 1 : (IsNeutral(c) ? -1 : 0);
        // Only a decided character that meets a run of the other script falls through to the split
        // below.
        if (script == -1 || curScript == -1 || script == curScript) {
            if (curScript == -1) curScript = script;
            cur.push_back(c);
            continue;
        }
        runs.push_back({EncodeUtf8(cur), curScript == 1});
        cur.assign(1, c);
        curScript = script;
    }
    // Text made of neutrals alone is still undecided here and goes out as a non-Sinhala run.
    if (!cur.empty()) runs.push_back({EncodeUtf8(cur), curScript == 1});
    return runs;
}

// Picks a font in order: the requested family for non-Sinhala runs, then the default font of the
// script, then the Latin font if no Sinhala one exists. Returns null when no file is found or the
// file cannot be opened, so callers must check.
TTF_Font* FontFor(bool sinhala, int px, bool bold, const std::string& family = "") {
    std::string file;
    if (!sinhala && !family.empty()) file = FindFontFile(family, "en", bold);
    if (file.empty()) file = sinhala ? SinhalaFontFile(bold) : LatinFontFile(bold);
    if (file.empty() && sinhala) file = LatinFontFile(bold);
    if (file.empty()) {
        WarnOnce("text: no font found through fontconfig; text is not drawn");
        return nullptr;
    }
    return OpenFont(file, px, sinhala);
}

}  // namespace

// Resolves through LookupFontFile once per family, language and weight. An empty result is cached
// too, so a font installed while the program runs is not noticed for a key already asked for.
std::string FindFontFile(const std::string& family, const std::string& lang, bool bold) {
    std::string key = family + "|" + lang + (bold ? "|b" : "|r");
    auto& files = Cache().files;
    if (auto it = files.find(key); it != files.end()) return it->second;
    std::string path = LookupFontFile(family, lang, bold);
    files[key] = path;
    return path;
}

std::string LatinFontFile(bool bold) {
    std::string f = FindFontFile(kLatinFamily, "en", bold);
    return f.empty() ? FindFontFile(kLatinFallbackFamily, "en", bold) : f;
}

std::string SinhalaFontFile(bool bold) {
    return FindFontFile(kSinhalaFamily, "si", bold);
}

bool IsSinhala(char32_t c) {
    return c >= 0x0D80 && c <= 0x0DFF;
}

bool IsLetter(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
            return true;
        default:
            return false;
    }
}

bool IsDecimalDigit(char32_t c) {
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), c) ==
           HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER;
}

bool IsCombiningMark(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

bool ContainsSinhala(std::string_view utf8) {
    for (char32_t c : DecodeUtf8(utf8))
        if (IsSinhala(c)) return true;
    return false;
}

// Never fails: a bad lead byte, a sequence cut off by the end of the string or a wrong
// continuation byte becomes U+FFFD. Decoding then resumes one byte later, so a valid character
// right after the damage is still read.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 110 means two bytes, 1110 three and
        // 11110 four. Zero marks a byte that cannot start a character, such as a stray
        // continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three and 0x07 for four.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? len : 1;
    }
    return out;
}

// Chooses one to four bytes by the size of the code point and puts six bits in each continuation
// byte. U+0D9A takes the three-byte branch and becomes E0 B6 9A.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Uses the default regular Latin font whatever the text's script or weight, so the spacing of
// lines depends on the pixel size alone. Without a font it estimates 1.3 times the size, for
// example 26 for 20 pixels.
float LineHeight(int px) {
    TTF_Font* f = FontFor(false, px, false);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : px * 1.3f;
}

// Splits and picks fonts the same way as RenderLine, so the two have to change together. Widths
// add up over the runs, while the height combines the largest ascent with the largest descent,
// since all runs share a baseline.
Vector2 MeasureLine(const std::string& utf8, int px, bool bold, const std::string& family) {
    float w = 0;
    int ascent = 0, descent = 0;
    for (auto& run : SplitScripts(utf8)) {
        TTF_Font* f = FontFor(run.sinhala, px, bold, family);
        if (!f) continue;
        int rw = 0, rh = 0;
        TTF_SizeUTF8(f, run.utf8.c_str(), &rw, &rh);
        w += static_cast<float>(rw);
        ascent = std::max(ascent, TTF_FontAscent(f));
        // SDL_ttf reports the descent as a negative number below the baseline, hence the sign
        // change.
        descent = std::max(descent, -TTF_FontDescent(f));
    }
    if (utf8.empty()) {
        // Empty text has no runs, so the font height is returned here to give an empty line its
        // height.
        if (TTF_Font* f = FontFor(false, px, bold, family)) return {0, static_cast<float>(TTF_FontHeight(f))};
    }
    return {w, static_cast<float>(ascent + descent)};
}

// Works in two passes: the first renders each script run to its own RGBA surface and gathers the
// total size, the second copies the surfaces side by side into one image. Runs that have no font
// or fail to render are left out.
Image RenderLine(const std::string& utf8, int px, bool bold, const std::string& family) {
    Image img;
    if (utf8.empty() || px <= 0) return img;
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, descent = 0;
    for (auto& run : SplitScripts(utf8)) {
        TTF_Font* f = FontFor(run.sinhala, px, bold, family);
        if (!f) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) continue;
        pieces.push_back({rgba, TTF_FontAscent(f)});
        width += rgba->w;
        ascent = std::max(ascent, TTF_FontAscent(f));
        descent = std::max(descent, rgba->h - TTF_FontAscent(f));
    }
    if (pieces.empty()) return img;
    img.width = width;
    img.height = ascent + descent;
    img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
    int x = 0;
    for (auto& p : pieces) {
        // Lines up the baselines: with ascents of 20 and 24, the first piece starts 4 rows down
        // and the second at row 0.
        int y0 = ascent - p.ascent;
        SDL_LockSurface(p.surface);
        for (int y = 0; y < p.surface->h; ++y) {
            int ty = y0 + y;
            if (ty < 0 || ty >= img.height) continue;
            // Surface rows may be padded, so the source advances by pitch, while the image is
            // packed at four bytes per pixel.
            const uint8_t* src = static_cast<const uint8_t*>(p.surface->pixels) + y * p.surface->pitch;
            uint8_t* dst = img.rgba.data() + (static_cast<size_t>(ty) * img.width + x) * 4;
            // A plain copy is enough because each piece has its own columns; pixels no piece
            // covers keep the transparent zero fill.
            std::memcpy(dst, src, static_cast<size_t>(p.surface->w) * 4);
        }
        SDL_UnlockSurface(p.surface);
        x += p.surface->w;
        SDL_FreeSurface(p.surface);
    }
    return img;
}

// ---- rich text ----

namespace {

// Accepts #rrggbb or #rrggbbaa, with or without quotes, and leaves out untouched on failure so the
// caller can try a colour name next. "#ff8000" gives 255, 128, 0 and alpha 255.
bool ParseHexColor(std::string_view v, Color& out) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1);
    if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.remove_suffix(1);
    if (v.empty() || v.front() != '#') return false;
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    // Alpha starts at 255 because the six-digit form fills only the first three entries.
    int c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < v.size() / 2; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = v[i * 2 + k];
            int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0) return false;
            value = value * 16 + d;
        }
        c[i] = value;
    }
    out = Color::Rgb(c[0], c[1], c[2], c[3]);
    return true;
}

// The colour names rich text accepts besides #rrggbb[aa] (the set game texts are written with).
bool ParseColorName(std::string_view v, Color& out) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1);
    if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.remove_suffix(1);
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"black", Color::Rgb(0, 0, 0)},        {"blue", Color::Rgb(0, 0, 255)},
        {"cyan", Color::Rgb(0, 255, 255)},     {"green", Color::Rgb(0, 128, 0)},
        {"grey", Color::Rgb(128, 128, 128)},   {"lime", Color::Rgb(0, 255, 0)},
        {"orange", Color::Rgb(255, 165, 0)},   {"purple", Color::Rgb(128, 0, 128)},
        {"red", Color::Rgb(255, 0, 0)},        {"white", Color::Rgb(255, 255, 255)},
        {"yellow", Color::Rgb(255, 255, 0)},
    };
    // The comparison is exact and case-sensitive, so "Red" does not match and its tag stays in the
    // text.
    for (const auto& [name, color] : kNames)
        if (v == name) {
            out = color;
            return true;
        }
    return false;
}

// Removes quotes only as a matching pair; a lone or mismatched quote stays part of the link id.
std::string Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return std::string(v.substr(1, v.size() - 2));
    return std::string(v);
}

}  // namespace

// Scans once, collecting text in cur under the current style. Nested colours and links are stacks,
// bold and underline are depth counters: in <color=red>a<color=blue>b</color>c</color>, c is red
// again. Markup errors are not reported; unknown or unfinished tags become text.
std::vector<Span> ParseRichText(std::string_view s, bool rich) {
    std::vector<Span> out;
    if (!rich) {
        {
            Span plain;
            // Plain mode returns one span even for an empty string, whereas rich mode returns no
            // spans when there is no text.
            plain.text = std::string(s);
            out.push_back(plain);
        }
        return out;
    }
    std::vector<Color> colors;
    int bold = 0, underline = 0;
    std::vector<std::string> links;
    Span cur;
    auto style = [&] {
        Span sp;
        sp.hasColor = !colors.empty();
        if (sp.hasColor) sp.color = colors.back();
        sp.bold = bold > 0;
        sp.underline = underline > 0;
        sp.link = links.empty() ? "" : links.back();
        return sp;
    };
    // Must run before a style change, so that the text collected so far goes out with the old
    // style. Empty spans are dropped, which is why adjacent tags leave nothing behind.
    auto flush = [&] {
        if (!cur.text.empty()) out.push_back(cur);
        cur = style();
    };
    cur = style();
    for (size_t i = 0; i < s.size();) {
        if (s[i] != '<') {
            cur.text += s[i++];
            continue;
        }
        size_t close = s.find('>', i);
        // A '<' with no '>' after it cannot be a tag, so the rest of the string is kept literally.
        if (close == std::string_view::npos) {
            cur.text += s.substr(i);
            break;
        }
        std::string_view tag = s.substr(i + 1, close - i - 1);
        std::string_view name = tag.substr(0, tag.find('='));
        std::string_view value = tag.find('=') == std::string_view::npos ? "" : tag.substr(tag.find('=') + 1);
        bool known = true;
        if (tag == "noparse") {
            // The content is copied without looking at tags, in the style already in force. If the
            // closing tag is missing, everything to the end of the string is literal.
            size_t end = s.find("</noparse>", close + 1);
            size_t stop = end == std::string_view::npos ? s.size() : end;
            cur.text += s.substr(close + 1, stop - close - 1);
            // 10 is the length of "</noparse>".
            i = end == std::string_view::npos ? s.size() : end + 10;
            continue;
        } else if (name == "color") {
            Color c;
            if (ParseHexColor(value, c) || ParseColorName(value, c)) {
                flush();
                colors.push_back(c);
            } else {
                known = false;
            }
        } else if (tag == "/color") {
            flush();
            // An extra closing tag is swallowed without effect; the bold and underline counters
            // are likewise held at zero.
            if (!colors.empty()) colors.pop_back();
        } else if (tag == "b") {
            flush();
            ++bold;
        } else if (tag == "br" || tag == "br/") {
            // A line break in texts that are kept one per line (the language files).
            cur.text += '\n';
            i = close + 1;
            continue;
        } else if (tag == "/b") {
            flush();
            bold = std::max(0, bold - 1);
        } else if (tag == "u") {
            flush();
            ++underline;
        } else if (tag == "/u") {
            flush();
            underline = std::max(0, underline - 1);
        } else if (name == "link") {
            flush();
            links.push_back(Unquote(value));
        } else if (tag == "/link") {
            flush();
            if (!links.empty()) links.pop_back();
        } else {
            known = false;
        }
        if (!known) {
            // No flush has happened on this path, so the literal tag simply continues the current
            // span.
            cur.text += s.substr(i, close - i + 1);
        } else {
            // The tag has changed the stacks or counters since flush set cur, so the style is
            // taken again; cur holds no text at this point.
            cur = style();
        }
        i = close + 1;
    }
    if (!cur.text.empty()) out.push_back(cur);
    return out;
}

// Noparse content counts as text, so stripping the result of EscapeRichText gives back the
// original string.
std::string StripRichText(std::string_view markup) {
    std::string out;
    for (auto& sp : ParseRichText(markup, true)) out += sp.text;
    return out;
}

std::string EscapeRichText(std::string_view plain) {
    // Each '<' on its own inside noparse: a "</noparse>" in the text cannot end the block.
    std::string out;
    // "a<b" becomes "a<noparse><</noparse>b". Only '<' needs wrapping, because the parser treats
    // '>' as special only after a '<'.
    for (char c : plain) {
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out += c;
    }
    return out;
}

// Runs are tested in layout order and the first hit wins. A point outside every run's box gives an
// empty id.
std::string TextLayout::LinkAt(Vector2 p) const {
    for (auto& r : runs)
        if (!r.style.link.empty() && r.box.Contains(p)) return r.style.link;
    return "";
}

// Breaks the spans into words, then places them from left to right, starting a line at a newline
// or when a word does not fit. Neighbouring words of one style on one line are merged into a
// single run.
TextLayout Layout(const std::vector<Span>& spans, int px, bool bold, float maxWidth, float lineSpacing,
                  const std::string& family) {
    TextLayout layout;
    float lineH = LineHeight(px) * lineSpacing;
    float glyphH = MeasureLine("Ag", px, bold, family).y;
    // Words: split each span at spaces (a space stays with the word before it) and newlines.
    struct Word {
        Span style;
        bool newline = false;
    };
    std::vector<Word> words;
    // The word buffer is local to each span, so a span boundary also ends a word and a line may
    // wrap there even without a space.
    for (auto& sp : spans) {
        std::string w;
        for (char c : sp.text) {
            if (c == '\n') {
                if (!w.empty())
                    words.push_back({Span{w, sp.hasColor, sp.color, sp.bold, sp.underline, sp.link}});
                w.clear();
                // A newline is its own entry with no text; it only makes the placement loop end
                // the line, so two in a row leave an empty line.
                words.push_back({Span{}, true});
            } else {
                w += c;
                if (c == ' ') {
                    words.push_back({Span{w, sp.hasColor, sp.color, sp.bold, sp.underline, sp.link}});
                    w.clear();
                }
            }
        }
        if (!w.empty()) words.push_back({Span{w, sp.hasColor, sp.color, sp.bold, sp.underline, sp.link}});
    }
    int line = 0;
    float x = 0;
    auto sameStyle = [](const Span& a, const Span& b) {
        // The colour is compared only when both spans set one, since it means nothing otherwise.
        return a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color) && a.bold == b.bold &&
               a.underline == b.underline && a.link == b.link;
    };
    auto endLine = [&] {
        layout.lineWidths.push_back(x);
        layout.width = std::max(layout.width, x);
        ++line;
        x = 0;
    };
    for (auto& w : words) {
        if (w.newline) {
            endLine();
            continue;
        }
        // The block's bold flag affects measuring here but is not stored in the run, whose style
        // keeps only the span's own flag.
        bool wb = bold || w.style.bold;
        float ww = MeasureLine(w.style.text, px, wb, family).x;
        // Trailing spaces may hang past the edge; only the visible part must fit.
        std::string visible = w.style.text;
        while (!visible.empty() && visible.back() == ' ') visible.pop_back();
        float vw = MeasureLine(visible, px, wb, family).x;
        // The x > 0 test keeps a word wider than maxWidth from leaving an empty line before it;
        // such a word overflows instead of being split. With maxWidth 100 and x at 60, a word 40
        // wide without its trailing space still fits, and the space hangs over.
        if (maxWidth > 0 && x > 0 && x + vw > maxWidth) endLine();
        LaidOutRun* last = layout.runs.empty() ? nullptr : &layout.runs.back();
        if (last && last->line == line && sameStyle(last->style, w.style)) {
            last->style.text += w.style.text;
            // The merged text is measured as a whole because shaping and kerning across the join
            // can make it differ from the sum of the two widths. x follows from that result, so
            // the next word starts where the run really ends.
            last->box.width = MeasureLine(last->style.text, px, wb, family).x;
            x = last->box.x + last->box.width;
        } else {
            LaidOutRun run{w.style, {x, line * lineH, ww, glyphH}, line};
            layout.runs.push_back(run);
            x += ww;
        }
    }
    // Closes the last line, which no newline has ended. Empty input therefore counts as one line,
    // and a trailing newline adds an empty one.
    endLine();
    layout.lineCount = line;
    // The last line adds only its glyph height, not a full line step: 3 lines with a step of 24
    // and glyphs 22 high give 2 * 24 + 22 = 70.
    layout.height = (line - 1) * lineH + glyphH;
    return layout;
}

}  // namespace engine::text
