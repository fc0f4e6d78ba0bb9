// Text resources by name: where they are found and which names are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

// Accepted names here hold letters, digits, hyphens and underscores. Path separators of either
// kind and dots are refused, so a name carries no extension of its own: "Greeting" below is read
// from Greeting.txt.
TEST(Resources, NamesThatCouldLeaveTheFolderAreRefused) {
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {{"LocalizationEnglish", true}, {"scene-data_2", true}, {"", false},
                          {"../secret", false},          {"a/b", false},         {"a\\b", false},
                          {"name.txt", false},           {"/etc/passwd", false}};
    for (const Case& c : cases) EXPECT_EQ(Resources::IsValidName(c.name), c.valid) << c.name;
    EXPECT_FALSE(Resources::LoadText("../LocalizationEnglish").has_value());
}

TEST(Resources, ReadsFromTheChosenFolderAndReportsMissingOnes) {
    // The process id keeps two test processes running at once out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("carrom-resources-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Binary mode writes \r\n as it stands on every platform, so the comparison below also shows
    // that LoadText converts no line ends.
    std::ofstream(dir / "Greeting.txt", std::ios::binary) << "hello - world\r\n";
    Resources::SetDirectory(dir.string());
    EXPECT_EQ(Resources::LoadText("Greeting"), std::optional<std::string>("hello - world\r\n"));
    EXPECT_FALSE(Resources::LoadText("Absent").has_value());
    // The directory is static state that outlives this test, so it is set again before the folder
    // it named is deleted.
    Resources::SetDirectory("");
    fs::remove_all(dir);
}

TEST(Resources, BuildTreeFindsTheGamesOwnAssets) {
    Resources::SetDirectory("");
    EXPECT_FALSE(Resources::Directory().empty());
    auto english = Resources::LoadText("LocalizationEnglish");
    ASSERT_TRUE(english.has_value());
    EXPECT_NE(english->find("common_close"), std::string::npos);
}

}  // namespace
