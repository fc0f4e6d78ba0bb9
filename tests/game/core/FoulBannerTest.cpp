#include <gtest/gtest.h>

#include "game/core/FoulBanner.h"

namespace game {
namespace {

// The expected texts are typed as characters here (the implementation spells them as bytes), so an
// encoding slip on either side shows up.
TEST(FoulBanner, TextsPerCodeAndLanguage) {
    const struct {
        const char* code;
        const char* language;
        std::string expected;
    } cases[] = {
        {"1", "en", "You cannot put the Striker"},
        {"2", "en", "Putting opponent's last puck when\n Red is not recovered is Foul"},
        {"3", "en", "First Put Red Puck"},
        {"1", "si", "äiala tl j,g odkak nE"},
        {"2", "si", "frâ fmdÜ fkdlr wjidk\n b;a;d j,g odk \u200bnE"},
        {"3", "si", "uq,skau frâ fmdÜ lrka\u200bk"},
        {"1", "fr", ""},
        {"", "en", ""},
        {"4", "si", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoulBanner::Text(c.code, c.language), c.expected) << c.code << c.language;
}

}  // namespace
}  // namespace game
