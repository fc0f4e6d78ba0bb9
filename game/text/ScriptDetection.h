#pragma once
// Which scripts a text is written in, looked at one 16-bit unit at a time (a character outside the
// basic plane counts as its two surrogate halves, as a text field's units do). One scan serves both
// classifications the game makes: the chat's font choice and the typing detector's language.
#include <string>
#include <string_view>

namespace game::script {

struct Marks {
    bool sinhala = false;              // a unit in U+0D80..U+0DFF
    bool latin = false;                // a unit in U+0020..U+007F (the space included)
    bool other = false;                // any other unit
    bool onlyLettersAndSpace = false;  // every unit an ASCII letter or white space (and at least one)
};
Marks Scan(std::string_view utf8);

// The chat's font choice: "Sinhala Unicode" when only Sinhala units were marked, "FM Font" when
// only Latin ones, "Mixed or Undefined" otherwise (both, or neither as in an empty text).
std::string DetectFontType(std::string_view utf8);

// The typing detector's verdict: "Sinhala" for any Sinhala letter, "English" for ASCII letters and
// white space only, "Unknown" otherwise (an empty text included).
std::string DetectLanguageFromText(std::string_view utf8);

}  // namespace game::script
