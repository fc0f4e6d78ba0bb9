// The text table, its files, the two label kinds and the language panel.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/text/LanguagePanel.h"
#include "game/text/LocalizationManager.h"
#include "game/text/TextLocalizer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/engine/EngineFixture.h"

namespace game {
namespace {

using engine::ui::Text;
using platform::PlayerPrefs;

// ---- parsing ----

struct ParseCase {
    const char* name;
    // The contents of a language file, not a path.
    const char* file;
    // Compared as a whole table, so an entry too many fails as surely as a missing one.
    LocalizationManager::Table expected;
};

// Each row pins one rule of the format. A line is cut at its hyphens: the first part is the id,
// the second the text, and the rest is dropped, so "title - one - two" gives title = one and a
// text cannot hold a hyphen itself. Trimming has to take the carriage return too, or "a - 1\r\n"
// would store "1\r".
const ParseCase kParseCases[] = {
    {"spaces around id and text are trimmed", "  play -  word  ", {{"play", "word"}}},
    {"a second hyphen ends the text", "title - one - two", {{"title", "one"}}},
    {"a line without a hyphen is ignored", "no hyphen here\nok - yes", {{"ok", "yes"}}},
    {"the later duplicate wins", "x - first\nx - second", {{"x", "second"}}},
    {"CR LF gives the same table as LF", "a - 1\r\nb - 2\r\n", {{"a", "1"}, {"b", "2"}}},
    {"blank lines are skipped", "\n   \n\t\r\na - 1", {{"a", "1"}}},
    {"ids are case-sensitive", "Id - A\nid - b", {{"Id", "A"}, {"id", "b"}}},
    {"Sinhala text is kept whole", "close - වසන්න", {{"close", "වසන්න"}}},
};

TEST(LocalizationParsing, LinesBecomeEntries) {
    for (const ParseCase& c : kParseCases) {
        LocalizationManager::Table table;
        LocalizationManager::ParseInto(c.file, table);
        EXPECT_EQ(table, c.expected) << c.name;
    }
}

// ---- the manager and its labels ----

class LocalizationTest : public EngineFixture {
  protected:
    // The preferences and the resource directory are shared by the whole process, so they are
    // reset at both ends of a test; otherwise a stored "si" or the empty asset folder would leak
    // into the next one.
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::DeleteAll();  // in memory: the store is never opened here
        engine::Resources::SetDirectory("");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PlayerPrefs::DeleteAll();
        engine::Resources::SetDirectory("");
    }
    // The manager reads the stored language and loads its table as it is added, so a test stores
    // its language first. Labels look for the manager when they wake, so it has to come before
    // them as well.
    LocalizationManager& Manager() {
        return scene().CreateObject("Localization").AddComponent<LocalizationManager>();
    }
    engine::GameObject& Canvas() {
        // Made on first use, so in the scene-loading test the canvas belongs to the scene that was
        // loaded last.
        if (!canvas_) canvas_ = &engine::ui::CreateCanvas();
        return *canvas_;
    }
    // A rich-text label with `id` under `parent` (the canvas by default).
    Text& Label(const std::string& id, engine::GameObject* parent = nullptr, const std::string& own = "") {
        auto& obj = engine::ui::CreateUIObject("Label " + id, parent ? *parent : Canvas());
        auto& text = obj.AddComponent<Text>();
        // Set before the localizer is added, because adding it wakes it and it writes its text at
        // once. The label's own text therefore stays only when the id is empty or there is no
        // manager.
        text.text = own;
        obj.AddComponent<TextLocalizer>(id);
        return text;
    }
    // The older label kind, which takes its font from the manager's separate Old fields.
    Text& LegacyLabel(const std::string& id) {
        auto& obj = engine::ui::CreateUIObject("Legacy " + id, Canvas());
        auto& text = obj.AddComponent<Text>();
        text.richText = false;
        obj.AddComponent<TextLocalizerold>(id);
        return text;
    }
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(LocalizationTest, LabelsTakeTheStoredLanguageWhenTheyWake) {
    PlayerPrefs::SetString("Language", "si");
    auto& manager = Manager();
    Text& label = Label("common_close");
    EXPECT_EQ(label.text, "වසන්න");
    EXPECT_EQ(label.fontFamily, manager.sinhalaFont);
    // An unknown id is shown in the label itself, so a missing entry can be seen on screen.
    EXPECT_EQ(Label("no_such_id").text, "[Missing ID: no_such_id]");
}

TEST_F(LocalizationTest, UnknownStoredLanguageReadsEnglishButIsReportedAsStored) {
    PlayerPrefs::SetString("Language", "ta");
    auto& manager = Manager();
    // The stored code comes back unchanged although the English table and fonts are in use, so
    // this value does not tell which table was loaded.
    EXPECT_EQ(manager.GetCurrentLanguage(), "ta");
    EXPECT_EQ(manager.GetLocalizedText("common_close"), "Close");
    EXPECT_EQ(manager.GetFontForCurrentLanguage(), manager.englishFont);
    EXPECT_EQ(manager.GetFontForCurrentLanguageOld(), manager.englishFontOld);
}

TEST_F(LocalizationTest, MissingFileLogsAndEveryLabelShowsItsMissingId) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto empty = std::filesystem::temp_directory_path() / ("carrom-no-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    engine::Resources::SetDirectory(empty.string());
    // Starts before the manager is made, since the failed load is logged while it is being added.
    engine::LogCapture log;
    auto& manager = Manager();
    EXPECT_TRUE(log.Contains("Localization file LocalizationEnglish not found!"));
    EXPECT_TRUE(manager.localizedTexts.empty());
    EXPECT_EQ(Label("common_close").text, "[Missing ID: common_close]");
    std::filesystem::remove_all(empty);
}

TEST_F(LocalizationTest, SwitchingStoresTheChoiceAndLeavesHiddenLabelsUntilRefreshed) {
    auto& manager = Manager();
    Text& shown = Label("common_close");
    auto& panel = engine::ui::CreateUIObject("HiddenPanel", Canvas());
    Text& hidden = Label("common_close", &panel);
    // Hidden only after the label has woken and taken "Close", so there is an old text and font
    // for the switch to leave behind.
    panel.SetActive(false);

    manager.SetLanguage("si");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "si");
    EXPECT_EQ(shown.text, "වසන්න");
    EXPECT_EQ(hidden.text, "Close");
    EXPECT_EQ(hidden.fontFamily, manager.englishFont);

    panel.SetActive(true);
    // Brings text and font over together. A label with Sinhala text still in the English font
    // would be half refreshed, so both are checked.
    hidden.GetComponent<TextLocalizer>()->UpdateText();
    EXPECT_EQ(hidden.text, "වසන්න");
    EXPECT_EQ(hidden.fontFamily, manager.sinhalaFont);
}

TEST_F(LocalizationTest, EmptyIdKeepsTheLabelsTextButChangesItsFont) {
    auto& manager = Manager();
    Text& label = Label("", nullptr, "Score 3");
    // Starts after the label has woken, so the message found below comes from the refresh during
    // the switch.
    engine::LogCapture log;
    manager.SetLanguage("si");
    EXPECT_EQ(label.text, "Score 3");
    EXPECT_EQ(label.fontFamily, manager.sinhalaFont);
    EXPECT_TRUE(log.Contains("Text ID is empty or null!"));
}

TEST_F(LocalizationTest, ReloadingRefreshesRichLabelsOnlyWhileSwitchingRefreshesBoth) {
    auto& manager = Manager();
    // A name of its own, so the last check can tell the Old font field from the one the rich
    // labels use.
    manager.sinhalaFontOld = "Old Sinhala";
    Text& rich = Label("common_ok");
    Text& legacy = LegacyLabel("common_ok");
    EXPECT_EQ(legacy.text, "OK");

    // Written past SetLanguage, so no label is refreshed yet and what changes next is the work of
    // loadLangue alone.
    PlayerPrefs::SetString("Language", "si");
    manager.loadLangue();
    EXPECT_EQ(rich.text, "හරි");
    // The Sinhala table is loaded by now, yet the older label still shows English: loadLangue does
    // not reach that kind, and only the SetLanguage call below does.
    EXPECT_EQ(legacy.text, "OK");

    manager.SetLanguage("si");
    EXPECT_EQ(legacy.text, "හරි");
    EXPECT_EQ(legacy.fontFamily, "Old Sinhala");
}

TEST_F(LocalizationTest, LabelWithoutManagerLogsAndKeepsItsText) {
    engine::LogCapture log;
    // No manager was made in this test, so the label finds no instance when it wakes and must
    // leave "own" alone.
    Text& label = Label("common_ok", nullptr, "own");
    EXPECT_EQ(label.text, "own");
    EXPECT_TRUE(log.Contains("LocalizationManager instance not found!"));
}

TEST_F(LocalizationTest, LanguagePanelSwitchesEveryVisibleLabelAndSurvivesSceneLoads) {
    engine::Scene::Register("loc_a", [](engine::Scene& s) {
        // The manager outlives scene loads while this builder runs on each of them; without the
        // check the second load would add another manager and panel.
        if (!LocalizationManager::Instance) {
            auto& obj = s.CreateObject("Localization");
            auto& manager = obj.AddComponent<LocalizationManager>();  // before the panel's labels wake
            // Built under the manager's own object, so the panel stays with it from scene to
            // scene.
            manager.LanguePannel = &BuildLanguagePanel(obj);
        }
    });
    scene().LoadScene("loc_a");
    Frames(2);
    auto* manager = LocalizationManager::Instance;
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->LanguePannel, nullptr);
    EXPECT_FALSE(manager->LanguePannel->activeSelf());

    scene().LoadScene("loc_a");  // a second scene load keeps the manager and its panel
    Frames(2);
    ASSERT_EQ(LocalizationManager::Instance, manager);
    // Outside the panel, to show that a click there reaches labels elsewhere in the scene.
    Text& label = Label("common_ok");
    manager->LanguePannelOn();
    Frames(1);
    ASSERT_TRUE(manager->LanguePannel->activeInHierarchy());

    auto button = [&](const std::string& name) {
        // Finds the button by its object name, so renaming a button in BuildLanguagePanel breaks
        // this test.
        return manager->LanguePannel->FindChild(name)->GetComponent<engine::ui::Button>();
    };
    button("SinhalaButton")->Click();
    EXPECT_EQ(manager->GetCurrentLanguage(), "si");
    EXPECT_EQ(label.text, "හරි");
    // The panel's own title is a label too and has to follow the choice while the panel is open.
    EXPECT_EQ(manager->LanguePannel->FindChild("Title")->GetComponent<Text>()->text, "ඔබේ භාෂාව තෝරන්න");
    button("EnglishButton")->Click();
    EXPECT_EQ(label.text, "OK");
    // Choosing a language leaves the panel open; it is this button that hides it.
    button("CloseButton")->Click();
    EXPECT_FALSE(manager->LanguePannel->activeSelf());
}

}  // namespace
}  // namespace game
