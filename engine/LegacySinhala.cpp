#include "engine/LegacySinhala.h"

#include <map>
#include <vector>

#include "engine/Text.h"

namespace engine::text {

namespace {

constexpr char32_t kKombuva = 0x0DD9;  // ෙ
constexpr char32_t kHal = 0x0DCA;      // ්
constexpr char32_t kAela = 0x0DCF;     // ා
constexpr char32_t kGayanu = 0x0DDF;   // ෟ
constexpr char32_t kZwj = 0x200D;
constexpr char32_t kZwsp = 0x200B;

// One glyph of the FM layout and the Unicode it stands for (in the order the glyphs are drawn).
const std::map<char32_t, std::u32string>& Glyphs() {
    static const std::map<char32_t, std::u32string> table = {
        // consonants
        {U'l', U"ක"},
        {U'L', U"ඛ"},
        {U'.', U"ග"},
        {U'>', U"ඝ"},
        {U'X', U"ඞ"},
        {U'Õ', U"ඟ"},
        {U'p', U"ච"},
        {U'P', U"ඡ"},
        {U'c', U"ජ"},
        {U'C', U"ඣ"},
        {U'[', U"ඤ"},
        {U'{', U"ඥ"},
        {U'g', U"ට"},
        {U'G', U"ඨ"},
        {U'v', U"ඩ"},
        {U'V', U"ඪ"},
        {U'K', U"ණ"},
        {U'~', U"ඬ"},
        {U';', U"ත"},
        {U':', U"ථ"},
        {U'o', U"ද"},
        {U'O', U"ධ"},
        {U'|', U"ඳ"},
        {U'k', U"න"},
        {U'm', U"ප"},
        {U'M', U"ඵ"},
        {U'n', U"බ"},
        {U'N', U"භ"},
        {U'u', U"ම"},
        {U'U', U"ඹ"},
        {U'h', U"ය"},
        {U'r', U"ර"},
        {U',', U"ල"},
        {U'j', U"ව"},
        {U'Y', U"ශ"},
        {U'I', U"ෂ"},
        {U'i', U"ස"},
        {U'y', U"හ"},
        {U'<', U"ළ"},
        {U'*', U"ෆ"},
        // independent vowels (the long ones are built from these below)
        {U'w', U"අ"},
        {U'b', U"ඉ"},
        {U'B', U"ඊ"},
        {U'W', U"උ"},
        {U'R', U"ඍ"},
        {U't', U"එ"},
        {U'T', U"ඔ"},
        // vowel signs, hal, anusvara; the two u-signs have a second glyph each
        {U'd', U"ා"},
        {U'e', U"ැ"},
        {U'E', U"ෑ"},
        {U's', U"ි"},
        {U'S', U"ී"},
        {U'q', U"ු"},
        {U'Q', U"ූ"},
        {U'=', U"ු"},
        {U'+', U"ූ"},
        {U'D', U"ෘ"},
        {U'a', U"්"},
        {U'f', U"ෙ"},
        {U'!', U"ෟ"},
        {U'x', U"ං"},
        // rakaransaya and yansaya follow their consonant
        {U'%', U"්‍ර"},
        {U'H', U"්‍ය"},
        // ligatures of ට and ඩ with hal or i-sign
        {U'Ü', U"ට්"},
        {U'â', U"ඩ්"},
        {U'ä', U"ඩි"},
    };
    return table;
}

bool IsConsonant(char32_t c) {
    return c >= 0x0D9A && c <= 0x0DC6;
}

// A long vowel written as a short vowel glyph plus a sign.
char32_t CombineVowel(char32_t vowel, char32_t sign) {
    struct Pair {
        char32_t vowel, sign, result;
    };
    static constexpr Pair pairs[] = {
        {U'අ', U'ා', U'ආ'}, {U'අ', U'ැ', U'ඇ'}, {U'අ', U'ෑ', U'ඈ'}, {U'උ', U'ෟ', U'ඌ'},
        {U'එ', U'්', U'ඒ'},  {U'ඔ', U'්', U'ඕ'},  {U'ඔ', U'ෟ', U'ඖ'},
    };
    for (const Pair& p : pairs)
        if (p.vowel == vowel && p.sign == sign) return p.result;
    return 0;
}

// Units of the visual sequence: one code point, or a rakaransaya/yansaya (hal, ZWJ, letter).
std::vector<std::u32string> Units(const std::u32string& visual) {
    std::vector<std::u32string> units;
    for (size_t i = 0; i < visual.size(); ++i) {
        if (visual[i] == kHal && i + 2 < visual.size() && visual[i + 1] == kZwj &&
            (visual[i + 2] == U'ර' || visual[i + 2] == U'ය')) {
            units.push_back(visual.substr(i, 3));
            i += 2;
        } else {
            units.emplace_back(1, visual[i]);
        }
    }
    return units;
}

bool IsSign(const std::u32string& unit, char32_t sign) {
    return unit.size() == 1 && unit[0] == sign;
}

}  // namespace

std::string LegacyFmToUnicode(std::string_view fmText) {
    // 1. Glyph by glyph, still in visual order.
    std::u32string visual;
    for (char32_t c : DecodeUtf8(fmText)) {
        if (c == kZwsp) continue;
        auto it = Glyphs().find(c);
        if (it != Glyphs().end())
            visual += it->second;
        else
            visual.push_back(c);
    }
    // 2. Logical order: the kombuva moves behind its consonant cluster and merges with the sign
    // that closes it; a double kombuva is the ai-sign; short vowel plus sign is the long vowel.
    std::vector<std::u32string> u = Units(visual);
    std::u32string out;
    for (size_t i = 0; i < u.size(); ++i) {
        if (IsSign(u[i], kKombuva)) {
            bool ai = i + 1 < u.size() && IsSign(u[i + 1], kKombuva);
            size_t c = i + (ai ? 2 : 1);
            if (!ai && c < u.size() && IsSign(u[c], U'එ')) {
                out += U'ඓ';
                i = c;
                continue;
            }
            if (c >= u.size() || u[c].size() != 1 || !IsConsonant(u[c][0])) {
                out += u[i];  // a stray kombuva stays where it is
                continue;
            }
            out += u[c];
            size_t next = c + 1;
            if (next < u.size() && u[next].size() == 3) out += u[next++];  // rakaransaya / yansaya
            if (ai) {
                out += U'ෛ';
            } else if (next < u.size() && IsSign(u[next], kHal)) {
                out += U'ේ';
                ++next;
            } else if (next < u.size() && IsSign(u[next], kAela)) {
                bool withHal = next + 1 < u.size() && IsSign(u[next + 1], kHal);
                out += withHal ? U'ෝ' : U'ො';
                next += withHal ? 2 : 1;
            } else if (next < u.size() && IsSign(u[next], kGayanu)) {
                out += U'ෞ';
                ++next;
            } else {
                out += kKombuva;
            }
            i = next - 1;
            continue;
        }
        if (u[i].size() == 1 && i + 1 < u.size() && u[i + 1].size() == 1) {
            if (char32_t vowel = CombineVowel(u[i][0], u[i + 1][0])) {
                out += vowel;
                ++i;
                continue;
            }
        }
        out += u[i];
    }
    return EncodeUtf8(out);
}

}  // namespace engine::text
