// The quick messages are legacy FM text that reads as these Sinhala phrases once converted.
#include <gtest/gtest.h>

#include "engine/LegacySinhala.h"
#include "game/text/QuickMessages.h"
#include "game/text/ScriptDetection.h"

namespace game {
namespace {

TEST(QuickMessages, ReadAsSinhalaAndTravelAsFmText) {
    const std::vector<std::string> expected = {
        "ආයුබෝවන්",    "හොඳ වාසනාවක්", "නියම ගැසුමක්",
        "ඉක්මන් කරන්න", "ස්තූතියි",        "නැවත ක්‍රීඩා කරමු"};
    ASSERT_EQ(QuickMessages().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(engine::text::LegacyFmToUnicode(QuickMessages()[i]), expected[i]) << QuickMessages()[i];
        EXPECT_EQ(GetFontType(QuickMessages()[i]), "FM Font") << QuickMessages()[i];
    }
}

}  // namespace
}  // namespace game
