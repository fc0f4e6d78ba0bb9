/*
 * Masks listed words in a copy of the chat text, with one pass over the text for each word. At
 * each position SameIgnoringCase finds a match and WordChar tests its neighbours. A replacement
 * keeps the length, so positions stay valid.
 */
#include "game/online/ChatFilter.h"

#include <cctype>

namespace game {

// The count is part of the type here and in the header. Entries must not be empty: a shorter list
// would leave empty ones, on which Filter could loop forever.
const std::array<std::string_view, 29>& ChatFilter::Words() {
    static constexpr std::array<std::string_view, 29> words = {
        "ass",   "asshole", "bastard", "bitch",   "bullshit", "cock",  "crap",    "cunt",
        "damn",  "dick",    "douche",  "dumbass", "faggot",   "fuck",  "jackass", "motherfucker",
        "nigga", "nigger",  "penis",   "piss",    "prick",    "pussy", "retard",  "shit",
        "slut",  "suck",    "tits",    "vagina",  "wanker"};
    return words;
}

namespace {
// A word character as the word boundary sees it: ASCII letters, digits, '_' and every byte of a
// non-ASCII character (letters and marks of other scripts are word characters too).
bool WordChar(unsigned char c) {
    return std::isalnum(c) || c == '_' || c >= 0x80;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string ChatFilter::Filter(std::string_view text) {
    std::string out(text);
    for (std::string_view word : Words()) {
        for (size_t i = 0; i + word.size() <= out.size(); ++i) {
            if (!SameIgnoringCase(std::string_view(out).substr(i, word.size()), word)) continue;
            // "damn!" becomes "****!", but "damn_it" stays, since the underscore counts as part of
            // the word.
            bool startsWord = i == 0 || !WordChar(static_cast<unsigned char>(out[i - 1]));
            size_t end = i + word.size();
            bool endsWord = end == out.size() || !WordChar(static_cast<unsigned char>(out[end]));
            if (!startsWord || !endsWord) continue;
            out.replace(i, word.size(), std::string(word.size(), '*'));
            // The loop's own increment then lands on the first character after the match.
            i = end - 1;
        }
    }
    return out;
}

}  // namespace game
