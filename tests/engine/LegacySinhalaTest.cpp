// Legacy FM Sinhala to Unicode, and FM labels drawn as the Sinhala they stand for.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/LegacySinhala.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using engine::text::LegacyFmToUnicode;

struct FmCase {
    const char* what;
    const char* fm;
    const char* unicode;
};

const FmCase kCases[] = {
    // The three foul banners of the match, byte for byte as the game keeps them.
    {"striker banner", "\xC3\xA4iala tl j,g odkak nE", "ඩිස්ක් එක වලට දාන්න බෑ"},
    {"opponent's last piece banner", "fr\xC3\xA2 fmd\xC3\x9C fkdlr wjidk\n b;a;d j,g odk \xE2\x80\x8BnE",
     "රෙඩ් පොට් නොකර අවසාන\n ඉත්තා වලට දාන බෑ"},
    {"own last piece banner", "uq,skau fr\xC3\xA2 fmd\xC3\x9C lrka\xE2\x80\x8Bk", "මුලින්ම රෙඩ් පොට් කරන්න"},
    // Kombuva before its consonant, closed by hal, aela-pilla, both, or doubled.
    {"e-sign", "fl", "කෙ"},
    {"ee-sign", "fma", "පේ"},
    {"o-sign", "fyd|", "හොඳ"},
    {"oo-sign", "wdhqfndajka", "ආයුබෝවන්"},
    {"ai-sign", "ffl", "කෛ"},
    {"kombuva around a rakaransaya", "fm%au", "ප්‍රේම"},
    {"rakaransaya and ii-sign", "kej; l%Svd lruq", "නැවත ක්‍රීඩා කරමු"},
    {"yansaya", "jsoHdj", "විද්‍යාව"},
    {"long vowels from short ones", "wd we wE W! ta ft", "ආ ඇ ඈ ඌ ඒ ඓ"},
    {"second u-sign glyphs", "l= l+", "කු කූ"},
    {"digits, space, line break and question mark pass", "12 ?\n3", "12 ?\n3"},
    {"a stray kombuva stays", "f ", "ෙ "},
    {"empty", "", ""},
};

TEST(LegacyFm, ConvertsToUnicodeInLogicalOrder) {
    for (const FmCase& c : kCases) EXPECT_EQ(LegacyFmToUnicode(c.fm), c.unicode) << c.what;
}

TEST(LegacyFm, LabelWithTheLegacyFamilyLaysOutTheUnicodeText) {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    engine::HeadlessFrontend frontend;
    engine::Engine eng(frontend);
    auto& canvas = engine::ui::CreateCanvas();
    auto make = [&](const std::string& text, const std::string& family) -> engine::ui::Text& {
        auto& obj = engine::ui::CreateUIObject("Label", canvas);
        obj.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1000, 200});
        auto& t = obj.AddComponent<engine::ui::Text>();
        t.text = text;
        t.fontFamily = family;
        t.wrap = false;
        return t;
    };
    auto& legacy = make("uq,skau fr\xC3\xA2 fmd\xC3\x9C lrka\xE2\x80\x8Bk", engine::text::kLegacyFmFamily);
    auto& unicode = make("මුලින්ම රෙඩ් පොට් කරන්න", "");
    auto& latin = make("uq,skau fr\xC3\xA2 fmd\xC3\x9C lrka\xE2\x80\x8Bk", "");
    eng.Step();
    EXPECT_GT(unicode.preferredSize().x, 0);
    EXPECT_FLOAT_EQ(legacy.preferredSize().x, unicode.preferredSize().x);
    EXPECT_NE(latin.preferredSize().x, unicode.preferredSize().x);
    // The label keeps the text it was given: only its drawing is converted.
    EXPECT_EQ(legacy.text, "uq,skau fr\xC3\xA2 fmd\xC3\x9C lrka\xE2\x80\x8Bk");
}

}  // namespace
