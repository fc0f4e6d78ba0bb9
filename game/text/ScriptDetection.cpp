#include "game/text/ScriptDetection.h"

#include "engine/Text.h"

namespace game::script {

Marks Scan(std::string_view utf8) {
    Marks m;
    bool any = false, lettersAndSpace = true;
    auto unit = [&](char32_t u) {
        any = true;
        if (u >= 0x0D80 && u <= 0x0DFF)
            m.sinhala = true;
        else if (u >= 0x20 && u <= 0x7F)
            m.latin = true;
        else
            m.other = true;
        bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        bool space = u == ' ' || (u >= 0x09 && u <= 0x0D);
        lettersAndSpace = lettersAndSpace && (letter || space);
    };
    for (char32_t c : engine::text::DecodeUtf8(utf8)) {
        if (c > 0xFFFF) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    m.onlyLettersAndSpace = any && lettersAndSpace;
    return m;
}

std::string DetectFontType(std::string_view utf8) {
    Marks m = Scan(utf8);
    if (m.sinhala && !m.latin) return "Sinhala Unicode";
    if (m.latin && !m.sinhala) return "FM Font";
    return "Mixed or Undefined";
}

std::string DetectLanguageFromText(std::string_view utf8) {
    if (utf8.empty()) return "Unknown";
    Marks m = Scan(utf8);
    if (m.sinhala) return "Sinhala";
    if (m.onlyLettersAndSpace) return "English";
    return "Unknown";
}

}  // namespace game::script
