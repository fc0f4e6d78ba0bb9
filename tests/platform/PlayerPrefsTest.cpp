/*
 * Runs the preference store against real files in a temporary folder and checks what survives a
 * close, a damaged file or a failed write. Tests either set values through the store or write
 * prefs.json by hand, then open the folder and compare the typed getters, the captured log and the
 * files left behind. The store is static and therefore shared by all tests in the process, so each
 * test opens it on its own folder and teardown closes it. Closing and opening again is how a test
 * makes sure that values come from disk and not from memory.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::PlayerPrefs;
namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetPrintEnabled(false);
        // The process id and the test name keep parallel runs and neighbouring tests out of each
        // other's folders. The folder is emptied first in case an earlier process with the same id
        // left one behind.
        dir = fs::temp_directory_path() / ("prefs_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Close comes before the removal because closing writes unsaved changes, which still need
        // the folder.
        PlayerPrefs::Close();
        fs::remove_all(dir);
        engine::Log::SetPrintEnabled(true);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and ready for Open. Binary mode keeps the bytes exactly as given.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    fs::path dir;
};

TEST_F(PlayerPrefsTest, RoundTripKeepsTypesAndFallsBackOnTypeMismatch) {
    PlayerPrefs::Open(dir.string());
    PlayerPrefs::SetInt("coins", 5000);
    PlayerPrefs::SetFloat("volume", 0.25f);
    // Quotes need escaping in JSON, and the last three bytes are one Sinhala letter in UTF-8; both
    // must come back unchanged.
    PlayerPrefs::SetString("name", "Nimal \"quoted\" \xe0\xb6\x9a");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 5000);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume", -1), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Nimal \"quoted\" \xe0\xb6\x9a");
    // A value of another type counts as absent: the caller's default comes back, with no
    // conversion.
    EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7);          // text read as int
    EXPECT_EQ(PlayerPrefs::GetString("coins", "x"), "x");  // int read as text
    EXPECT_TRUE(PlayerPrefs::HasKey("coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("gems"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsTest, CleanCloseWritesUnsavedChanges) {
    PlayerPrefs::Open(dir.string());
    PlayerPrefs::SetInt("level", 3);
    // There is no Save before this, so the value can reach the disk only through Close.
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

TEST_F(PlayerPrefsTest, GarbageOrTruncatedFileIsLoggedKeptAsideAndTreatedAsEmpty) {
    // The first text breaks off inside the coins entry, and not even that half-read value may be
    // used. The last is valid JSON, but an array where an object is expected.
    for (std::string bad : {"{\"version\":1,\"values\":{\"coins\":{\"i\":50", "\x00\x01garbage", "[1,2,3]"}) {
        Write("prefs.json", bad);
        // Without this, the copy from the previous round would satisfy the exists check below.
        fs::remove(dir / "prefs.json.corrupt");
        engine::LogCapture log;
        PlayerPrefs::Open(dir.string());
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        EXPECT_TRUE(log.Contains("unreadable"));
        EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
        // The store must stay usable after a bad file: new values can be set and saved.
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
    // Open has to read prefs.json, which still holds 700, and ignore the torn file beside it.
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 700);
}

TEST_F(PlayerPrefsTest, UnwritableFolderReportsFailure) {
    PlayerPrefs::Open(dir.string());
    PlayerPrefs::SetInt("coins", 1);
    // Without write permission on the folder no file can be created or renamed in it, so the save
    // has to fail.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    bool root = ::geteuid() == 0;  // root ignores permissions
    bool saved = PlayerPrefs::Save();
    // Restored before the result is checked, so that teardown can delete the folder.
    fs::permissions(dir, fs::perms::owner_all);
    if (!root) {
        EXPECT_FALSE(saved);
    }
}

namespace {
// Returns the whole file byte for byte, or an empty string if it cannot be opened.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
}
}  // namespace

TEST_F(PlayerPrefsTest, ABadEntryCostsOnlyItselfAndTheFileAsItWasIsKept) {
    // Each bad entry breaks one rule. The two long integers do not fit 32 bits: a plain cast would
    // turn 99999999999 into 1215752191, a believable coin count. 1e300 is beyond the range of a
    // float. The others have text under an integer tag, two tags at once, no tag, or an unknown
    // tag.
    const std::string file =
        R"({"version":1,"values":{)"
        R"("coins":{"i":125000},"name":{"s":"Nimal"},"volume":{"f":0.5},)"
        R"("wrapped":{"i":99999999999},"negative":{"i":-99999999999},"text_int":{"i":"5"},)"
        R"("huge_float":{"f":1e300},"two":{"i":1,"s":"a"},"bare":5,"unknown":{"x":1}}})";
    Write("prefs.json", file);
    engine::LogCapture log;
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 125000);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Nimal");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    for (const char* bad : {"wrapped", "negative", "text_int", "huge_float", "two", "bare", "unknown"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(bad)) << bad;
        EXPECT_TRUE(log.Contains(std::string("Preference entry ") + bad)) << bad;
    }
    // The copy is the original text, bad entries included, so nothing dropped on loading is lost.
    // It must still be the same after the later save and reopen.
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), file);
    PlayerPrefs::SetInt("coins", 126000);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 126000);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Nimal");
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), file);
}

TEST_F(PlayerPrefsTest, EveryUnreadableFileIsKeptAsideUnderANameOfItsOwn) {
    struct Bad {
        const char* what;
        std::function<void()> make;
        const char* why;
    };
    // One byte over the limit: 4194304 + 1.
    const std::string huge(4 * 1024 * 1024 + 1, ' ');
    const Bad bad[] = {
        {"garbage", [&] { Write("prefs.json", "\x01garbage"); }, "not a preference file"},
        {"over four megabytes", [&] { Write("prefs.json", huge); }, "more than a preference file may hold"},
        // A folder where the file belongs, with a copy of an earlier bad file already kept aside.
        {"a folder",
         [&] {
             // The previous round saved a good prefs.json, which must go before a folder can take
             // its name. The inner folder shows later that the whole tree was moved.
             fs::remove(dir / "prefs.json");
             fs::create_directories(dir / "prefs.json" / "inside");
         },
         "not a regular file"},
    };
    // The first copy gets the plain name and later ones a number, in the order of the rounds
    // above.
    const char* names[] = {"prefs.json.corrupt", "prefs.json.corrupt.1", "prefs.json.corrupt.2"};
    for (size_t i = 0; i < std::size(bad); ++i) {
        bad[i].make();
        engine::LogCapture log;
        PlayerPrefs::Open(dir.string());
        EXPECT_TRUE(log.Contains("unreadable (")) << bad[i].what;
        EXPECT_TRUE(log.Contains(bad[i].why)) << bad[i].what;
        EXPECT_TRUE(log.Contains(std::string("kept as ") + (dir / names[i]).string())) << bad[i].what;
        EXPECT_TRUE(fs::exists(dir / names[i])) << bad[i].what;
        PlayerPrefs::SetInt("coins", static_cast<int>(i));
        ASSERT_TRUE(PlayerPrefs::Save()) << bad[i].what;
        PlayerPrefs::Close();
    }
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), "\x01garbage");
    EXPECT_EQ(fs::file_size(dir / "prefs.json.corrupt.1"), huge.size());
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json.corrupt.2" / "inside"));
    // A few copies at most: past them, the oldest makes way for the newest.
    for (int i = 0; i < 6; ++i) {
        // Nothing is saved in between, so each round sets one more bad file aside. With the three
        // from above that makes nine, of which five may remain.
        Write("prefs.json", "garbage " + std::to_string(i));
        PlayerPrefs::Open(dir.string());
        PlayerPrefs::Close();
    }
    int copies = 0;
    bool newestKept = false;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        if (name.rfind("prefs.json.corrupt", 0) != 0) continue;
        ++copies;
        // One of the copies may be the folder from above, so the type is checked before reading.
        newestKept = newestKept || (e.is_regular_file() && ReadFile(e.path()) == "garbage 5");
    }
    EXPECT_EQ(copies, 5);
    EXPECT_TRUE(newestKept);
}

TEST_F(PlayerPrefsTest, AFileThatCanBeNeitherReadNorMovedAsideIsNeverSavedOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads and moves every file";
    Write("prefs.json", R"({"version":1,"values":{"coins":{"i":777}}})");
    // With no rights on the file it cannot be read, and with a read-only folder it cannot be
    // renamed either.
    fs::permissions(dir / "prefs.json", fs::perms::none);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    engine::LogCapture log;
    PlayerPrefs::Open(dir.string());
    EXPECT_TRUE(log.Contains("cannot be opened"));
    EXPECT_TRUE(log.Contains("could not be moved aside"));
    PlayerPrefs::SetInt("coins", 1);
    // The store never saw the 777 in the file, so saving now would destroy it. Close, with the
    // change still unsaved, must leave the file alone too.
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(dir / "prefs.json", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(dir / "prefs.json"), R"({"version":1,"values":{"coins":{"i":777}}})");
    // Once it can be read again, everything in it is there.
    PlayerPrefs::Open(dir.string());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 777);
}
