// Experience, levels and the profile refresh, on the headless engine (the refresh against a real
// carrom-backend).
#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/backend/DeviceKey.h"
#include "game/profile/LeaderBoardManager.h"
#include "game/profile/StoredKeys.h"
#include "tests/game/backend/ClientFixture.h"
#include "tests/services/backend/BackendProcess.h"

namespace game {
namespace {

class ExperienceTest : public ClientFixture {
  protected:
    // What the backend answers for a number, as a match upload from any device sets it.
    static void StoreOnBackend(const carrom::testing::BackendProcess& backend, const std::string& number,
                               int coins, int xp) {
        httplib::Client c("127.0.0.1", backend.Port());
        auto r = c.Post("/games/carrom/api/v4/save_match_data.php", {{"Authorization", DeviceAuthorization()}},
                        nlohmann::json{{"MatchId", "Frist User"},
                                       {"PhoneNumber", number},
                                       {"PlayerName", "Nimal"},
                                       {"Coins", coins},
                                       {"Result", "draw"},
                                       {"Opponent", "FrisUser"},
                                       {"avatarIndex", 3},
                                       {"xp", xp}}
                            .dump(),
                        "application/json");
        ASSERT_TRUE(r && r->status == 200);
    }
    LeaderBoardManager& Manager() {
        auto& m = scene().CreateObject("LeaderBoardManager").AddComponent<LeaderBoardManager>();
        Frames(1);
        return m;
    }
};

TEST_F(ExperienceTest, GainsLandOnTheRightLevelAndSignalOnce) {
    struct Case {
        int xp, level, gain;
        int newXp, newLevel, signalled;
    };
    const Case cases[] = {
        {190, 1, 50, 240, 2, 1},          // a win crosses the first threshold
        {400, 2, 1000, 1400, 5, 1},       // three thresholds at once: one signal
        {0, 1, 10, 10, 1, 0},             // below the next threshold
        {84000, 19, 1000, 85000, 20, 1},  // reaching the top level
        {99990, 20, 10, 100000, 20, 0},   // at the top: the last threshold signals nothing
        {120000, 20, 50, 120050, 20, 0},  // nor any later gain
    };
    auto& m = Manager();
    for (const auto& c : cases) {
        keys::xp.Set(c.xp);
        keys::level.Set(c.level);
        keys::level_up.Set(0);
        EXPECT_EQ(m.UpdatePlayerPoints(c.gain), c.newXp);
        EXPECT_EQ(keys::xp.Get(), c.newXp) << c.xp;
        EXPECT_EQ(keys::level.Get(), c.newLevel) << c.xp;
        EXPECT_EQ(keys::level_up.Get(), c.signalled) << c.xp;
    }
}

TEST_F(ExperienceTest, LabelsShowLevelAndTheNextThreshold) {
    auto& m = Manager();
    auto& card = scene().CreateObject("Card");
    m.level = &card.AddComponent<engine::ui::Text>();
    auto& number = scene().CreateObject("Number");
    m.levelNumber = &number.AddComponent<engine::ui::Text>();
    m.setLevelAndXP();
    EXPECT_EQ(m.level->text, "0<color=#ffff00ff>/</color>200");
    EXPECT_EQ(m.levelNumber->text, "1");
    keys::xp.Set(450);
    m.setLevelAndXP();
    EXPECT_EQ(m.level->text, "450<color=#ffff00ff>/</color>750");
    EXPECT_EQ(keys::level.Get(), 3);
}

TEST_F(ExperienceTest, WithoutThresholdsNothingHappens) {
    auto& m = Manager();
    m.LEVELS = "500";
    keys::xp.Set(10);
    EXPECT_EQ(m.UpdatePlayerPoints(1000), -1);
    EXPECT_EQ(keys::xp.Get(), 10);
    EXPECT_FALSE(keys::level.Has());
}

TEST_F(ExperienceTest, ProfileRefreshTakesTheBackendsProfileAndSignalsALevelUp) {
    carrom::testing::BackendProcess backend;
    ASSERT_NO_FATAL_FAILURE(StoreOnBackend(backend, "0771234567", 7300, 5000));
    LinkManager::PlayerProfileUrl = backend.Url() + "/games/carrom/api/v4/getPlayerProfile3.php";
    keys::xp.Set(100);
    keys::level.Set(1);
    keys::coins.Set(5000);
    auto& m = Manager();
    m.UpdateProfile("0771234567");
    ASSERT_TRUE(Pump([&] { return keys::xp.Get() == 5000; }));
    EXPECT_EQ(keys::name.Get(), "Nimal");
    EXPECT_EQ(keys::avatar.Get(), 3);
    EXPECT_EQ(keys::coins.Get(), 7300);
    EXPECT_EQ(keys::level.Get(), 7);
    EXPECT_EQ(keys::level_up.Get(), 1);
    EXPECT_EQ(m.PlayerProfileRank, 1);

    // An answer requested before a local balance change leaves the new balance alone.
    m.UpdateProfile("0771234567");
    ChangeBalance(keys::coins, 1000);
    ASSERT_TRUE(Pump([&] { return seen_->Contains("predates a balance change"); }));
    EXPECT_EQ(keys::coins.Get(), 8300);

    // An unknown number (the backend answers 404) changes nothing.
    m.UpdateProfile("0779999999");
    ASSERT_TRUE(Pump([&] { return seen_->Contains("Error fetching profile data: "); }));
    EXPECT_EQ(keys::name.Get(), "Nimal");
}

TEST_F(ExperienceTest, ABalanceChangeTheBackendNeverSawSurvivesARestartsProfileRefresh) {
    namespace fs = std::filesystem;
    // The device's store file, closed and removed however the test ends.
    struct StoreFile {
        fs::path dir = fs::temp_directory_path() / ("carrom_restart_" + std::to_string(::getpid()));
        StoreFile() {
            fs::remove_all(dir);
            platform::PlayerPrefs::Open(dir);
        }
        ~StoreFile() {
            platform::PlayerPrefs::Close();
            fs::remove_all(dir);
        }
    } file;
    const std::string dir = file.dir.string();
    carrom::testing::BackendProcess backend;
    LinkManager::PlayerProfileUrl = backend.Url() + "/games/carrom/api/v4/getPlayerProfile3.php";
    LinkManager::SaveMAtchDataapiUrl = backend.Url() + "/games/carrom/api/v4/save_match_data.php";
    auto& saver = scene().CreateObject("MatchDataSaver").AddComponent<MatchDataSaver>();
    auto& m = Manager();
    const std::string number = "0771234567";
    auto upload = [&] {
        saver.SaveMatchData(std::string("Room_COLOMBO_1"), number, "Nimal", keys::coins.Get(), "won", "0770000000",
                            3, 100);
        return Pump([] { return !BalanceUnacknowledged(); });
    };

    // The last match ended with a prize the backend acknowledged: 6000 there and here.
    keys::coins.Set(5000);
    ChangeBalance(keys::coins, 1000);
    ASSERT_TRUE(upload());
    // The next match takes its stake; the game is killed before any upload reaches the backend.
    ASSERT_TRUE(SpendBalance(keys::coins, 500, keys::coins.fallback));
    platform::PlayerPrefs::Open(dir);  // the restart reads the file as the kill left it
    m.UpdateProfile(number);
    ASSERT_TRUE(Pump([&] { return seen_->Contains("has not seen every balance change"); }));
    EXPECT_EQ(keys::coins.Get(), 5500);
    platform::PlayerPrefs::Open(dir);
    EXPECT_EQ(keys::coins.Get(), 5500);

    // Once an upload carried the balance, the refresh takes the backend's coins again (here set by
    // another device of the same player).
    ASSERT_TRUE(upload());
    ASSERT_NO_FATAL_FAILURE(StoreOnBackend(backend, number, 7000, 100));
    m.UpdateProfile(number);
    ASSERT_TRUE(Pump([] { return keys::coins.Get() == 7000; }));
}

}  // namespace
}  // namespace game
