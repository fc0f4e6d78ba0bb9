#include "game/core/FoulBanner.h"

namespace game {

namespace {

// Written as UTF-8 bytes so the legacy-font text survives any editor or compiler charset.
// U+200B (E2 80 8B) is part of the texts: the legacy font needs the break there.
constexpr std::string_view kSinhalaStriker = "\xC3\xA4iala tl j,g odkak nE";
constexpr std::string_view kSinhalaOpponentLast =
    "fr\xC3\xA2 fmd\xC3\x9C fkdlr wjidk\n b;a;d j,g odk \xE2\x80\x8B"
    "nE";
constexpr std::string_view kSinhalaOwnLast =
    "uq,skau fr\xC3\xA2 fmd\xC3\x9C lrka\xE2\x80\x8B"
    "k";

}  // namespace

std::string_view FoulBanner::English(std::string_view foulCode) {
    if (foulCode == STRIKER_POCKETED) return "You cannot put the Striker";
    if (foulCode == OPPONENT_LAST_PIECE)
        return "Putting opponent's last puck when\n Red is not recovered is Foul";
    if (foulCode == OWN_LAST_BEFORE_QUEEN) return "First Put Red Puck";
    return "";
}

std::string_view FoulBanner::Sinhala(std::string_view foulCode) {
    if (foulCode == STRIKER_POCKETED) return kSinhalaStriker;
    if (foulCode == OPPONENT_LAST_PIECE) return kSinhalaOpponentLast;
    if (foulCode == OWN_LAST_BEFORE_QUEEN) return kSinhalaOwnLast;
    return "";
}

std::string FoulBanner::Text(std::string_view foulCode, std::string_view language) {
    if (language == "en") return std::string(English(foulCode));
    if (language == "si") return std::string(Sinhala(foulCode));
    return {};
}

}  // namespace game
