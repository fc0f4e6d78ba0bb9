/*
 * Decodes the text once and records in flags which kinds of character occur; GetFontType then
 * names the encoding from the two script flags.
 */
#include "game/text/ScriptDetection.h"

#include "engine/Text.h"

namespace game {

namespace {
bool IsWhiteSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}
bool IsAsciiLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
}  // namespace

ScriptScan ScanScripts(std::string_view utf8) {
    ScriptScan scan;
    std::u32string text = engine::text::DecodeUtf8(utf8);
    scan.empty = text.empty();
    // Starts true for text that is not empty, and the loop can only clear it.
    scan.onlyAsciiLettersAndSpace = !text.empty();
    for (char32_t c : text) {
        if (c > 0xFFFF) {  // two surrogate units, neither Sinhala nor Latin
            scan.onlyAsciiLettersAndSpace = false;
            continue;
        }
        if (c >= 0x0D80 && c <= 0x0DFF) scan.sinhala = true;
        // Space, digits and punctuation count as latin here, so two Sinhala words with a space
        // between them set both flags.
        if (c >= 0x20 && c <= 0x7F) scan.latin = true;
        if (!IsAsciiLetter(c) && !IsWhiteSpace(c)) scan.onlyAsciiLettersAndSpace = false;
    }
    return scan;
}

std::string GetFontType(std::string_view utf8) {
    ScriptScan scan = ScanScripts(utf8);
    if (scan.sinhala && !scan.latin) return "Sinhala Unicode";
    if (scan.latin && !scan.sinhala) return "FM Font";
    // Both flags set ends here, and so does neither, as with empty text.
    return "Mixed or Undefined";
}

}  // namespace game
