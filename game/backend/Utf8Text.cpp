/*
 * Cuts a string into pieces of one to four bytes which, joined in order, give back the input, even
 * when it is malformed.
 */
#include "game/backend/Utf8Text.h"

namespace game {

std::vector<std::string> Utf8Characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so two bytes.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // Starts at 1 so that `i` always advances, even on a stray or cut-off byte.
        size_t k = 1;
        while (k < n && i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80) ++k;
        out.push_back(text.substr(i, k));
        i += k;
    }
    return out;
}

}  // namespace game
