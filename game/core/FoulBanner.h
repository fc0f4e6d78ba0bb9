#pragma once

#include <string>
#include <string_view>

namespace game {

// Banner texts of the three fouls, by foul code ("1" striker pocketed, "2" opponent's last piece before
// the queen is covered, "3" own last piece before the queen). The Sinhala texts are legacy FM-font text
// (Latin code points that the old font draws as Sinhala glyphs) kept byte for byte; the text layer
// converts them to Unicode Sinhala when drawing.
struct FoulBanner {
    static constexpr std::string_view STRIKER_POCKETED = "1";
    static constexpr std::string_view OPPONENT_LAST_PIECE = "2";
    static constexpr std::string_view OWN_LAST_BEFORE_QUEEN = "3";

    // "en" gives English, "si" Sinhala; any other language, or an unknown code, gives "".
    static std::string Text(std::string_view foulCode, std::string_view language);
    static std::string_view English(std::string_view foulCode);
    static std::string_view Sinhala(std::string_view foulCode);
};

}  // namespace game
