#pragma once
// Legacy "FM" Sinhala: text typed for the old FM fonts, whose Latin and Latin-1 code points
// draw as Sinhala glyphs in visual order (the kombuva 'f' before its consonant, 'd' for the
// aela-pilla, "â" for the ligature ඩ්, ...). No such font is installed: the text is converted
// to Unicode Sinhala, in logical order, and drawn with the Sinhala font.
//
// A label whose font family is kLegacyFmFamily holds FM text and shows it converted.
#include <string>
#include <string_view>

namespace engine::text {

inline constexpr const char* kLegacyFmFamily = "FM Sinhala";

// UTF-8 FM text to UTF-8 Unicode Sinhala. Characters outside the FM table (digits, space,
// line breaks, '?') pass through; zero-width spaces, which the old font needed between some
// glyphs, are dropped.
std::string LegacyFmToUnicode(std::string_view fmText);

}  // namespace engine::text
