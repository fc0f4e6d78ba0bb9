#pragma once
// Where a font file is: the desktop asks fontconfig (FontLookup.cpp); the browser has no
// fontconfig and looks in the fonts packed into the page (FontLookupWeb.cpp).
#include <string>

namespace engine::text {

// The file of `family` covering `lang` (empty: any), bold or regular; "" when there is none.
// Uncached: FindFontFile (Text.h) remembers the answers.
std::string LookupFontFile(const std::string& family, const std::string& lang, bool bold);

}  // namespace engine::text
