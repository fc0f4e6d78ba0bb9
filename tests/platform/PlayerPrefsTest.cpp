#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::PlayerPrefs;
namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrintEnabled(false);
        dir = fs::temp_directory_path() / ("prefs_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(dir);
        engine::Log::SetPrintEnabled(true);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    fs::path dir;
};

TEST_F(PlayerPrefsTest, RoundTripKeepsTypesAndFallsBackOnTypeMismatch) {
    PlayerPrefs::Open(dir.string());
    PlayerPrefs::SetInt("coins", 5000);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("name", "Nimal \"quoted\" \xe0\xb6\x9a");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 5000);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume", -1), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Nimal \"quoted\" \xe0\xb6\x9a");
    EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7);        // text read as int
    EXPECT_EQ(PlayerPrefs::GetString("coins", "x"), "x");  // int read as text
    EXPECT_TRUE(PlayerPrefs::HasKey("coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("gems"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsTest, CleanCloseWritesUnsavedChanges) {
    PlayerPrefs::Open(dir.string());
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

TEST_F(PlayerPrefsTest, GarbageOrTruncatedFileIsLoggedKeptAsideAndTreatedAsEmpty) {
    for (std::string bad : {"{\"version\":1,\"values\":{\"coins\":{\"i\":50", "\x00\x01garbage", "[1,2,3]"}) {
        Write("prefs.json", bad);
        fs::remove(dir / "prefs.json.corrupt");
        engine::LogCapture log;
        PlayerPrefs::Open(dir.string());
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        EXPECT_TRUE(log.Contains("unreadable"));
        EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
        PlayerPrefs::SetInt("coins", 10);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, ATornTemporaryFileNeverReplacesTheGoodOne) {
    PlayerPrefs::Open(dir.string());
    PlayerPrefs::SetInt("coins", 700);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    // A crash in the middle of a later save leaves only a torn temporary file behind.
    Write("prefs.json.tmp", "{\"version\":1,\"val");
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 700);
}

TEST_F(PlayerPrefsTest, UnwritableFolderReportsFailure) {
    PlayerPrefs::Open(dir.string());
    PlayerPrefs::SetInt("coins", 1);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    bool root = ::geteuid() == 0;  // root ignores permissions
    bool saved = PlayerPrefs::Save();
    fs::permissions(dir, fs::perms::owner_all);
    if (!root) {
        EXPECT_FALSE(saved);
    }
}
