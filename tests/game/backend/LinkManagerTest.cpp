/*
 * Runs the link manager on the headless engine against servers on the local machine and checks the
 * links it publishes as static values. One test reads the directory of a real backend process; the
 * others serve a body and status of their own choosing. Each test points the directory address at
 * its server before creating the component, then steps frames until a flag or log line shows the
 * answer was handled. The links are static and outlive the scene, so the tests rely on the fixture
 * restoring the defaults around each one.
 */
#include "game/backend/LinkManager.h"
#include "platform/multiplayer/RelayDoors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "tests/game/backend/ClientFixture.h"
#include "tests/platform/http/LocalHttpServer.h"
#include "tests/services/backend/BackendProcess.h"

namespace game {
namespace {

using carrom::testing::BackendProcess;
using carrom::testing::LocalHttpServer;

class LinkManagerTest : public ClientFixture {
  protected:
    LinkManager& Create() { return scene().CreateObject("LinkManager").AddComponent<LinkManager>(); }
    // Gives up after the ten seconds Pump allows by default, so a directory that never loads fails
    // the caller's assertion instead of hanging.
    bool Loaded(LinkManager& m) {
        return Pump([&] { return m.apiLoaded; });
    }
    // Serves `body` with `status` at the directory path, counting the downloads.
    void Serve(int status, std::string body) {
        // The handler runs long after Serve has returned, so status and body are captured by
        // value, while the counters are reached through this. With failFirst_ at 3, requests 1 to
        // 3 get a 404 and request 4 gets the real body.
        server_.server.Get("/dir.json",
                           [this, status, body](const httplib::Request&, httplib::Response& res) {
                               int n = ++hits_;
                               res.status = n <= failFirst_ ? 404 : status;
                               res.set_content(n <= failFirst_ ? "missing" : body, "application/json");
                           });
        server_.Start();
        LinkManager::SetDirectoryUrl(server_.Url("/dir.json"));
    }
    LocalHttpServer server_;
    // Atomic because the server answers on its own threads while the test thread reads the count.
    std::atomic<int> hits_{0};
    int failFirst_ = 0;
};

TEST_F(LinkManagerTest, LoadsTheDirectoryOfTheLocalBackend) {
    BackendProcess backend("", {"--relay", "127.0.0.1:5055", "--relay-websocket", "ws://127.0.0.1:5056"});
    LinkManager::SetDirectoryUrl(backend.Url() + "/" + LinkManager::kDirectoryPath);
    engine::LogCapture log;
    auto& m = Create();
    // No frame has been stepped yet, so no answer can have been applied. The call also writes the
    // refusal checked on the next line.
    EXPECT_FALSE(m.CanStartGame());
    EXPECT_TRUE(log.Contains("API not loaded. Cannot start game."));
    ASSERT_TRUE(Loaded(m));
    EXPECT_TRUE(m.CanStartGame());
    EXPECT_TRUE(log.Contains("API loaded successfully. Game can start."));
    EXPECT_TRUE(log.Contains("Downloaded JSON: GET " + backend.Url()));
    EXPECT_TRUE(log.Contains("API Endpoints Loaded Successfully!"));

    const std::string api = backend.Url() + "/games/carrom/api/";
    EXPECT_EQ(LinkManager::SaveMAtchDataapiUrl, api + "v4/save_match_data.php");
    EXPECT_EQ(LinkManager::LedarBordRankapiUrl, api + "v5/getRank.php");
    EXPECT_EQ(LinkManager::PlayerProfileUrl, api + "v4/getPlayerProfile3.php");
    EXPECT_EQ(LinkManager::getWinnerNextapiUrl, api + "v3/getWinnerNext.json");
    EXPECT_EQ(LinkManager::getPreviousWinners, api + "v3/getPreviousWinners.json");
    EXPECT_EQ(LinkManager::GetblockUserUrl, api + "v6/blockUser.php");
    EXPECT_EQ(LinkManager::GetBlockedUsersUrl, api + "v6/getBlockedUsers.php?blocker=");
    EXPECT_EQ(LinkManager::GetReportuserUrl, api + "v6/reportUser.php");
    EXPECT_EQ(LinkManager::privacyLink, backend.Url() + "/games/carrom/Privacy.html");
    EXPECT_EQ(m.GetLeaderboardRankUrl(), m.GetLedarBordRankapiUrl());
    EXPECT_EQ(m.GetSaveMAtchDataapiUrl(), LinkManager::SaveMAtchDataapiUrl);
    // The relay's doors reach the transport.
    EXPECT_EQ(carrom::mp::GetRelayDoors().udpAddress, "127.0.0.1:5055");
    EXPECT_EQ(carrom::mp::GetRelayDoors().webSocketUrl, "ws://127.0.0.1:5056");
}

TEST_F(LinkManagerTest, MissingMemberEmptiesItsValueAndNumbersKeepTheirTypes) {
    // Only three known members are present, and the unknown one holds an array, which must not
    // stop the rest from loading. An absent text member ends as an empty string. JSON names and
    // static names can differ: ReportuserUrl fills GetReportuserUrl.
    Serve(
        200,
        R"({"SaveMAtchDataapiUrl":"http://x/save","getPlayStoreMarketVersion":1.5,"rateStatus":1,"unknown":[1]})");
    auto& m = Create();
    ASSERT_TRUE(Loaded(m));
    EXPECT_EQ(LinkManager::SaveMAtchDataapiUrl, "http://x/save");
    EXPECT_EQ(LinkManager::GetReportuserUrl, "");
    EXPECT_EQ(LinkManager::ReatUS, "");
    EXPECT_FLOAT_EQ(LinkManager::PlayStoreMarketVersion, 1.5f);
    EXPECT_EQ(LinkManager::RateStatus, 1);
}

TEST_F(LinkManagerTest, FailedDownloadKeepsDefaultsAndIsRetriedWithAGrowingDelay) {
    const auto defaults = LinkManager::BuiltInDefaults();
    failFirst_ = 3;
    Serve(200, R"({"ReportuserUrl":"http://x/report"})");
    engine::LogCapture log;
    auto& m = Create();

    std::vector<double> startedAt;
    int seen = 0;
    // Serves as a Pump predicate: it runs before every step and stamps the game time whenever the
    // count of started downloads has changed.
    auto track = [&] {
        if (m.downloadsStarted() != seen) {
            seen = m.downloadsStarted();
            startedAt.push_back(engine::Time::time());
        }
        return m.apiLoaded;
    };
    // Called once by hand because the next Pump uses another predicate. A start already counted
    // here would otherwise be stamped only after the first failure, and the first gap would look
    // too short.
    track();
    // The hit count alone is not enough: the server counts a request before the client has handled
    // its answer.
    ASSERT_TRUE(Pump([&] { return hits_ >= 1 && log.Contains("Failed to load API endpoints: "); }));
    // The failure left every default in force and the game waiting.
    EXPECT_FALSE(m.apiLoaded);
    EXPECT_FALSE(m.CanStartGame());
    EXPECT_EQ(LinkManager::GetReportuserUrl, defaults.ReportuserUrl);
    EXPECT_EQ(LinkManager::SaveMAtchDataapiUrl, defaults.SaveMAtchDataapiUrl);
    EXPECT_TRUE(log.Contains("404"));

    // The waits alone add up to 14 seconds, more than Pump's default limit.
    ASSERT_TRUE(Pump(track, 30));
    EXPECT_EQ(hits_, 4);
    ASSERT_EQ(startedAt.size(), 4u);
    // Waits of 2, 4 and 8 seconds of game time between the attempts (plus the frames of each exchange).
    const double waits[] = {2, 4, 8};
    // The accepted ranges, 2 to 3.5, 4 to 5.5 and 8 to 9.5, do not overlap, so a constant delay
    // cannot pass.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(startedAt[i + 1] - startedAt[i], waits[i]) << i;
        EXPECT_LT(startedAt[i + 1] - startedAt[i], waits[i] + 1.5) << i;
    }
    EXPECT_EQ(LinkManager::GetReportuserUrl, "http://x/report");
}

TEST_F(LinkManagerTest, BodyThatIsNotJsonLeavesTheDirectoryUnloaded) {
    // The status is 200, so the download itself succeeds and only the parsing can fail.
    Serve(200, "<html>maintenance</html>");
    engine::LogCapture log;
    auto& m = Create();
    ASSERT_TRUE(Pump([&] { return log.Contains("Failed to parse API endpoints: "); }));
    EXPECT_FALSE(m.apiLoaded);
    EXPECT_EQ(LinkManager::SaveMAtchDataapiUrl, LinkManager::BuiltInDefaults().SaveMAtchDataapiUrl);
}

TEST_F(LinkManagerTest, SecondCopyDestroysItselfWithoutDownloading) {
    Serve(200, R"({"SaveMAtchDataapiUrl":"http://x/save"})");
    auto& first = Create();
    ASSERT_TRUE(Loaded(first));
    engine::LogCapture log;
    auto& secondObject = scene().CreateObject("LinkManager");
    secondObject.AddComponent<LinkManager>();
    Frames(2);
    EXPECT_EQ(LinkManager::Instance, &first);
    EXPECT_TRUE(log.Contains("Duplicate LinkManager instance found. Destroying this instance."));
    // Waits in real time, since a request started by mistake would need some to reach the server.
    // The one hit is the first copy's download.
    PumpFor(0.2);
    EXPECT_EQ(hits_, 1);
}

}  // namespace
}  // namespace game
