#pragma once
// Floats to and from text without the locale, as std::to_chars/from_chars do: the shortest text
// that reads back as the same float, and a strict parse of the whole text. (The browser build's
// libc++ 13 has no floating-point to_chars/from_chars.)
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest decimal text that reads back as `value`, fixed or scientific ("1.6", "100",
// "1e+10"), as std::to_chars(float) writes it.
std::string FloatToText(float value);
// The float the whole of `text` spells (digits, an optional '-', '.', exponent, "inf", "nan");
// nullopt for anything else (leading spaces and '+' included) and for values out of range.
std::optional<float> TextToFloat(std::string_view text);

}  // namespace engine
