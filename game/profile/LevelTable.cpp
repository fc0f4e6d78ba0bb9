/*
 * Cuts the threshold text at each colon, converts the pieces strictly, and finds a level by
 * scanning the resulting numbers from the start.
 */
#include "game/profile/LevelTable.h"

#include <charconv>

#include "engine/Log.h"

namespace game {

namespace {
// Empty pieces are kept, so "200::450" or a trailing colon yields a piece that WholeNumber
// refuses.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

std::optional<int> WholeNumber(const std::string& piece) {
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
    return value;
}
}  // namespace

std::optional<std::vector<int>> LevelTable::Parse(const std::string& levels) {
    if (levels.empty()) {
        std::vector<int> generated{200};
        // Step 1 adds 250 and gives 450, step 2 adds 300 and gives 750; the last value, 1035000,
        // fits an int.
        for (int i = 1; i < 200; ++i) generated.push_back(generated.back() + 200 + 50 * i);
        return generated;
    }
    auto pieces = Split(levels, ':');
    if (pieces.size() < 2) return std::nullopt;
    std::vector<int> out;
    for (const auto& piece : pieces) {
        auto value = WholeNumber(piece);
        if (!value) {
            engine::Log::Warning("LEVELS holds \"" + piece +
                                 "\", which is not a whole number; using the built-in table.");
            // Recurses once at most, because every piece of the shipped table converts.
            return Parse(kDefaultLevels);
        }
        out.push_back(*value);
    }
    return out;
}

int LevelTable::LevelFor(const std::vector<int>& thresholds, int xp) {
    // Relies on ascending thresholds. With 200, 450 and 750, an xp of 199 gives 1, 200 gives 2,
    // and 750 or more gives 3.
    for (size_t i = 0; i < thresholds.size(); ++i)
        if (thresholds[i] > xp) return static_cast<int>(i) + 1;
    return static_cast<int>(thresholds.size());
}

}  // namespace game
