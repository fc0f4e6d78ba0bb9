#pragma once
// Which script a text is written in, from one scan of its 16-bit units (a character beyond
// U+FFFF counts as its two surrogate halves, which belong to no script here). The name field's
// language log and the chat's font choice both read it.
#include <string>
#include <string_view>

namespace game {

struct ScriptScan {
    bool empty = true;
    bool sinhala = false;                   // a unit in U+0D80..U+0DFF
    bool latin = false;                     // a unit in U+0020..U+007F (a space counts)
    bool onlyAsciiLettersAndSpace = false;  // A-Z, a-z and white space only, and not empty
};
ScriptScan ScanScripts(std::string_view utf8);

// The chat's verdict: "Sinhala Unicode" when only Sinhala units are marked, "FM Font" when only
// Latin ones are (legacy FM text is Latin code points), "Mixed or Undefined" otherwise (both, or
// neither as in an empty text; so Sinhala words with a space between them are mixed).
std::string GetFontType(std::string_view utf8);

}  // namespace game
