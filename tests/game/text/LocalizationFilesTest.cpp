// The two language files against each other and against every label the game's scenes build.
#include <gtest/gtest.h>

#include <set>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/scenes/GameScenes.h"
#include "game/text/LocalizationManager.h"
#include "game/text/TextLocalizer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/engine/EngineFixture.h"

namespace game {
namespace {

LocalizationManager::Table Load(const char* resource) {
    auto text = engine::Resources::LoadText(resource);
    EXPECT_TRUE(text.has_value()) << resource;
    LocalizationManager::Table table;
    if (text) LocalizationManager::ParseInto(*text, table);
    return table;
}

TEST(LocalizationFiles, BothFilesHoldTheSameIdsAndEveryLineIsAnEntry) {
    auto english = Load(LocalizationManager::kEnglishResource);
    auto sinhala = Load(LocalizationManager::kSinhalaResource);
    ASSERT_FALSE(english.empty());
    for (auto& [id, text] : english) {
        EXPECT_TRUE(sinhala.count(id)) << "\"" << id << "\" has no Sinhala text";
        EXPECT_FALSE(text.empty()) << id;
    }
    for (auto& [id, text] : sinhala) {
        EXPECT_TRUE(english.count(id)) << "\"" << id << "\" has no English text";
        // Written in Sinhala letters, not English pasted across (numbers and marks may stay).
        bool latinLetters = std::any_of(text.begin(), text.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
        EXPECT_TRUE(engine::text::ContainsSinhala(text) || !latinLetters) << id << ": " << text;
    }
    // The game skips a line without "-" silently; here it is an error, as is a doubled id.
    for (const char* resource :
         {LocalizationManager::kEnglishResource, LocalizationManager::kSinhalaResource}) {
        std::string file = engine::Resources::LoadText(resource).value_or("");
        std::set<std::string> seen;
        size_t start = 0;
        int lineNo = 0;
        while (start < file.size()) {
            size_t end = file.find('\n', start);
            std::string line = file.substr(start, end == std::string::npos ? std::string::npos : end - start);
            start = end == std::string::npos ? file.size() : end + 1;
            ++lineNo;
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            EXPECT_NE(line.find('-'), std::string::npos) << resource << " line " << lineNo << ": " << line;
            LocalizationManager::Table one;
            LocalizationManager::ParseInto(line, one);
            for (auto& [id, text] : one) EXPECT_TRUE(seen.insert(id).second) << resource << " repeats " << id;
        }
    }
}

class SceneLabels : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Log::SetPrintEnabled(false);
        platform::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Log::SetPrintEnabled(true);
        platform::PlayerPrefs::DeleteAll();
    }
};

// Builds every registered scene of the game, hidden panels included, and checks each label's id
// in both files: a new label with a new id fails here until both files have it.
TEST_F(SceneLabels, EveryIdAScenesUsesExistsInBothFiles) {
    auto english = Load(LocalizationManager::kEnglishResource);
    auto sinhala = Load(LocalizationManager::kSinhalaResource);
    RegisterGameScenes();
    int labels = 0;
    for (const std::string& name : engine::Scene::RegisteredNames()) {
        scene().LoadScene(name);
        Frames(3);
        std::vector<std::string> ids;
        for (auto* l : scene().FindObjectsOfTypeAll<TextLocalizer>()) ids.push_back(l->textID);
        for (auto* l : scene().FindObjectsOfTypeAll<TextLocalizerold>()) ids.push_back(l->textID);
        for (const std::string& id : ids) {
            if (id.empty()) continue;  // a label that keeps its own text
            ++labels;
            EXPECT_TRUE(english.count(id))
                << "scene " << name << " uses \"" << id << "\", missing in English";
            EXPECT_TRUE(sinhala.count(id))
                << "scene " << name << " uses \"" << id << "\", missing in Sinhala";
        }
    }
    EXPECT_GT(labels, 0);  // the walk really saw labels
}

}  // namespace
}  // namespace game
