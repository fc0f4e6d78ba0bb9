// The game's senders and views against a running carrom-backend, and against a local server
// where an answer must be deliberately wrong.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "engine/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/backend/DeviceKey.h"
#include "game/backend/LedarBordUI.h"
#include "game/backend/MatchDataSaver.h"
#include "game/backend/PreviousWinnersManager.h"
#include "game/backend/ReportUserManager.h"
#include "game/text/LocalizationManager.h"
#include "game/backend/WinnerPanelManager.h"
#include "game/menu/LevelManager.h"
#include "platform/http/HttpClient.h"
#include "services/backend/Store.h"
#include "tests/game/backend/ClientFixture.h"
#include "tests/platform/http/LocalHttpServer.h"
#include "tests/services/backend/BackendProcess.h"

namespace game {
namespace {

using carrom::testing::BackendProcess;
using carrom::testing::LocalHttpServer;
using engine::GameObject;
using engine::ui::Image;
using engine::ui::Text;
using nlohmann::json;

// Destroyed objects stay among the children until the engine removes them, so a plain child count
// would include rows that are already on their way out.
int LiveChildren(const GameObject& parent) {
    int n = 0;
    for (auto* c : parent.transform().children()) n += !c->gameObject().isPendingDestroy();
    return n;
}

// Reads the stored profile through a separate blocking client, so the check does not depend on the
// game's own HttpClient. Without a connection it returns a null value, and with parse exceptions
// turned off a malformed body gives a discarded value instead of throwing. The phone number goes
// into the address unencoded, so pass plain digits.
json Profile(const BackendProcess& b, const std::string& phone) {
    httplib::Client c("127.0.0.1", b.Port());
    auto r = c.Get(("/games/carrom/api/v4/getPlayerProfile3.php?phoneNumber=" + phone).c_str());
    return r ? json::parse(r->body, nullptr, false) : json();
}

class BackendViewsTest : public ClientFixture {
  protected:
    // These addresses are static and shared by every component, so the tests set them before
    // creating the component that will read them.
    void UseBackend(const BackendProcess& b) {
        const std::string api = b.Url() + "/games/carrom/api/";
        LinkManager::SaveMAtchDataapiUrl = api + "v4/save_match_data.php";
        LinkManager::LedarBordRankapiUrl = api + "v5/getRank.php";
        LinkManager::getWinnerNextapiUrl = api + "v3/getWinnerNext.json";
        LinkManager::getPreviousWinners = api + "v3/getPreviousWinners.json";
        LinkManager::GetReportuserUrl = api + "v6/reportUser.php";
    }
    // Each call creates another object with its own saver; a test should keep the reference
    // instead of calling this again.
    MatchDataSaver& Saver() { return scene().CreateObject("MatchDataSaver").AddComponent<MatchDataSaver>(); }
};

TEST_F(BackendViewsTest, MatchUploadReachesTheBackendAndClearsTheLastOpponent) {
    BackendProcess backend;
    UseBackend(backend);
    platform::PlayerPrefs::SetString("EndOPNumber", "0772222222");
    auto& saver = Saver();
    Frames(1);
    engine::LogCapture log;
    // The match id is an optional string, which is why it is wrapped explicitly here and passed as
    // nullopt further down.
    saver.SaveMatchData(std::string("room-5"), "0771111111", "Nimal", 5250, "won", "0772222222", 2, 150);
    EXPECT_TRUE(log.Contains("Match Data:\nMatchId: room-5\nPhoneNumber: 0771111111"));
    ASSERT_TRUE(Pump([&] { return log.Contains("Match data saved successfully: "); }));
    EXPECT_TRUE(log.Contains(R"(Sending JSON data: {"MatchId":"room-5","PhoneNumber":"0771111111")"));
    EXPECT_TRUE(log.Contains("Sending data to: " + LinkManager::SaveMAtchDataapiUrl));
    // The default "unset" tells a key that holds an empty string from one that is missing: the
    // upload must leave the key present and empty.
    EXPECT_EQ(platform::PlayerPrefs::GetString("EndOPNumber", "unset"), "");
    auto p = Profile(backend, "0771111111");
    EXPECT_EQ(p["data"]["WonCount"], 1);
    EXPECT_EQ(p["data"]["Coins"], 5250);

    // Without a match id the saver refuses on the spot. No frame is pumped before the checks, so
    // zero requests in flight means that none was queued, and clearing the log keeps out messages
    // of the first upload.
    log.Clear();
    saver.SaveMatchData(std::nullopt, "0771111111", "Nimal", 1, "won", "x", 0, 0);
    EXPECT_TRUE(log.Contains("matchID Emty"));
    EXPECT_EQ(platform::HttpClient::Instance().InFlight(), 0u);
}

// The saver wakes in the first scene with the built-in address; the directory loads later and
// points uploads at this backend instead. The result must follow the directory, and keep to it.
TEST_F(BackendViewsTest, AnUploadAfterTheDirectoryLoadedGoesWhereTheDirectorySays) {
    BackendProcess backend;
    // UseBackend is deliberately not called: the upload address may come only from the directory
    // that LinkManager downloads.
    LinkManager::SetDirectoryUrl(backend.Url() + "/" + LinkManager::kDirectoryPath);
    auto& saver = Saver();
    auto& links = scene().CreateObject("LinkManager").AddComponent<LinkManager>();
    ASSERT_TRUE(Pump([&] { return links.apiLoaded; }));
    const std::string directed = backend.Url() + "/games/carrom/api/v4/save_match_data.php";
    // If the directory named the built-in address, the checks below would pass whichever of the
    // two was used.
    ASSERT_NE(directed, LinkManager::BuiltInDefaults().SaveMAtchDataapiUrl);

    engine::LogCapture log;
    saver.SaveMatchData(std::string("room-9"), "0773333333", "Kamal", 800, "won", "0774444444", 1, 20);
    ASSERT_TRUE(Pump([&] { return log.Contains("Match data saved successfully: "); }));
    EXPECT_TRUE(log.Contains("Sending data to: " + directed));
    EXPECT_EQ(Profile(backend, "0773333333")["data"]["WonCount"], 1);

    LinkManager::SaveMAtchDataapiUrl =
        "http://127.0.0.1:9/elsewhere";  // copied once: later values do not count
    EXPECT_EQ(MatchDataSaver::SaveMAtchDataapiUrl(), directed);
}

// The two endpoints separate HTTP status from body. "/ok" answers 200 with a body that reports an
// error and still counts as saved, while "/broken" answers 500 and counts as failed.
TEST_F(BackendViewsTest, UploadCountsAsSavedOnStatusAloneAndFailsOnAnError) {
    LocalHttpServer server;
    server.server.Post("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"status":"error","message":"database down"})", "application/json");
    });
    server.server.Post("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Start();

    for (const auto& [path, saved] : {std::pair<const char*, bool>{"/broken", false}, {"/ok", true}}) {
        // The saver's address is static and copied only once, so without this reset the second
        // round would post to "/broken" again.
        MatchDataSaver::ForgetAddress();
        LinkManager::SaveMAtchDataapiUrl = server.Url(path);
        // Set again in every round, because a successful upload empties it.
        platform::PlayerPrefs::SetString("EndOPNumber", "0772222222");
        auto& saver = Saver();
        Frames(1);
        engine::LogCapture log;
        saver.SaveMatchData(std::string("r"), "0771", "N", 1, "lost", "0772222222", 0, 0);
        // Nothing is in flight before the upload starts either, so an empty queue alone would not
        // prove that it finished. Waiting for exactly one payload line in the log as well rules
        // that out.
        ASSERT_TRUE(Pump([&] {
            return platform::HttpClient::Instance().InFlight() == 0 && log.Count("JSON Payload") == 1;
        }));
        // A failed upload keeps the opponent's number; only a saved one clears it.
        EXPECT_EQ(platform::PlayerPrefs::GetString("EndOPNumber"), saved ? "" : "0772222222") << path;
        EXPECT_EQ(log.Contains("Error saving match data: "), !saved) << path;
        // Destruction is deferred, so a frame is run to let this saver go before the next round
        // creates its own.
        GameObject::Destroy(&saver.gameObject());
        Frames(1);
    }
}

// A row like the scene's template: five labels and five images, found depth first.
GameObject& LeaderboardRow(GameObject& parent) {
    // Creation order matters because the widgets are found by index: the tests read text 0 as the
    // rank label, text 1 as the phone number, text 2 as the name and image 1 as the medal.
    // Inserting a widget shifts every index after it.
    GameObject& row = GameObject::Create("Row", &parent);
    for (int i = 0; i < 5; ++i) GameObject::Create("Label" + std::to_string(i), &row).AddComponent<Text>();
    for (int i = 0; i < 5; ++i) GameObject::Create("Image" + std::to_string(i), &row).AddComponent<Image>();
    return row;
}

TEST_F(BackendViewsTest, LeaderboardOfThirtyFivePlayersShowsTwentyRows) {
    BackendProcess backend;
    ASSERT_EQ(backend.Admin({"seed-players", "35"}), 0);
    UseBackend(backend);
    // A player whose name is markup, with more wins than anyone seeded, so the first row.
    {
        httplib::Client c("127.0.0.1", backend.Port());
        // Each post carries its own MatchId, m0 to m599, so the win count does not depend on how a
        // repeated id would be treated.
        for (int m = 0; m < 600; ++m)
            ASSERT_TRUE(c.Post("/games/carrom/api/v4/save_match_data.php", {{"Authorization", DeviceAuthorization()}},
                               json{{"MatchId", "m" + std::to_string(m)},
                                    {"PhoneNumber", "0770000001"},
                                    {"PlayerName", "<b>X</b>"},
                                    {"Coins", 1},
                                    {"Result", "won"},
                                    {"Opponent", ""},
                                    {"avatarIndex", 0},
                                    {"xp", 0}}
                                   .dump(),
                               "application/json"));
    }
    auto& container = scene().CreateObject("Content");
    auto& ui = scene().CreateObject("Leaderboard").AddComponent<LedarBordUI>();
    ui.leaderboardContainer = &container;
    ui.leaderboardEntryPrefab = LeaderboardRow;
    // Each medal paints a red value that gives away its index: medal 1 is 0.25 and medal 3 is
    // 0.75. Quarters are exact in a float, so the checks below can compare for equality. The index
    // is captured by value because the callback runs after the loop has ended.
    for (int medal = 0; medal < 4; ++medal)
        ui.rankImage.push_back([medal](Image& img) {
            img.SetColor(engine::Color{float(medal) / 4, 0, 0, 1});
        });
    for (int a = 0; a < 10; ++a) ui.avatars.push_back([a](Image& img) { img.cornerRadius = float(a); });
    ASSERT_TRUE(Pump([&] { return LiveChildren(container) == 20; }));
    // Reaching twenty rows once is not enough; a little more time is pumped and the rows counted
    // again, so that a late twenty-first would be noticed. The second count is an assertion
    // because rows are indexed below.
    PumpFor(0.1);
    ASSERT_EQ(LiveChildren(container), 20);

    // The markup shows as typed: one plain span holding every character.
    auto spans = engine::text::ParseRichText(container.GetChild(0)->GetComponentsInChildren<Text>()[2]->text);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "<b>X</b>");
    EXPECT_FALSE(spans[0].bold);

    // Child 1 is rank 2, with a medal and an empty label. Child 3 is rank 4, with the number "4"
    // and badge 3, hence red 0.75.
    auto* second = container.GetChild(1);
    auto texts = second->GetComponentsInChildren<Text>();
    auto images = second->GetComponentsInChildren<Image>();
    EXPECT_EQ(texts[0]->text, "");
    EXPECT_EQ(images[1]->color().r, 0.25f);
    auto* fourth = container.GetChild(3);
    EXPECT_EQ(fourth->GetComponentsInChildren<Text>()[0]->text, "4");
    EXPECT_EQ(fourth->GetComponentsInChildren<Image>()[1]->color().r, 0.75f);
    // Numbers arrive masked and stay masked; names are short enough to show whole.
    const std::string& phone = texts[1]->text;
    // The length is unsigned, so subtracting 4 from a shorter string would wrap round to a huge
    // count; this assertion has to come first.
    ASSERT_GT(phone.size(), 4u);
    EXPECT_EQ(phone.substr(0, phone.size() - 4), std::string(phone.size() - 4, 'X'));
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(texts[2]->text.rfind("Seed ", 0), 0u);
}

TEST_F(BackendViewsTest, EmptyOrBrokenLeaderboardKeepsTheRowsItHad) {
    LocalHttpServer server;
    // The handler runs on the server's thread while the test reads the counter from its own, hence
    // the atomic.
    std::atomic<int> call{0};
    server.server.Get("/rank", [&](const httplib::Request&, httplib::Response& res) {
        const char* answers[] = {
            R"({"status":"error","data":[{"Rank":1,"PhoneNumber":"0771234567","PlayerName":"A"}]})",
            R"({"status":"success","data":[]})", "not json"};
        // The first three requests get the three answers in turn; the index is capped at 2, so any
        // further request gets "not json" instead of reading past the array.
        res.set_content(answers[std::min(call++, 2)], "application/json");
    });
    server.Start();
    LinkManager::LedarBordRankapiUrl = server.Url("/rank");
    auto& container = scene().CreateObject("Content");
    engine::LogCapture log;
    // Each round adds a new view over the same container, while the earlier views stay in the
    // scene. The first answer creates the single row; the empty list and the broken text that
    // follow must neither remove it nor add another.
    for (int i = 0; i < 3; ++i) {
        auto& ui = scene().CreateObject("Leaderboard").AddComponent<LedarBordUI>();
        ui.leaderboardContainer = &container;
        ui.leaderboardEntryPrefab = LeaderboardRow;
        // An empty queue is also true before this round's request has left, so the server's
        // counter must have passed i as well. The two frames that follow give the view time to act
        // on the answer.
        ASSERT_TRUE(Pump([&] { return call > i && platform::HttpClient::Instance().InFlight() == 0; }));
        Frames(2);
        EXPECT_EQ(LiveChildren(container), 1) << i;  // a status of "error" is not examined
    }
    EXPECT_TRUE(log.Contains("Parsed PlayerDataList is null or empty."));
    EXPECT_TRUE(log.Contains("Error while parsing JSON: "));
}

// The view has to notice the missing template before it asks the server for anything, so the test
// needs neither a server nor an address.
TEST_F(BackendViewsTest, MissingRowTemplateIsReportedAndNothingSent) {
    engine::LogCapture log;
    scene().CreateObject("Leaderboard").AddComponent<LedarBordUI>();
    Frames(2);
    EXPECT_TRUE(log.Contains("LeaderboardEntryPrefab is not assigned. Please assign it in the Inspector."));
    EXPECT_EQ(platform::HttpClient::Instance().InFlight(), 0u);
}

// The widgets are looked up by their path of names, for instance "Lodar/mask/WinnerImage", so the
// nesting and the exact spelling must stay as they are. In the nested calls the innermost object
// is the outermost parent: "Lodar" is created first, then "mask" inside it, then the image.
GameObject& WinnerRow(GameObject& parent) {
    GameObject& row = GameObject::Create("WinnerRow", &parent);
    GameObject::Create("NameText", &GameObject::Create("NameHolder", &row)).AddComponent<Text>();
    GameObject::Create("WonCountText", &GameObject::Create("WonCountHolder", &row)).AddComponent<Text>();
    GameObject::Create("MonthText", &row).AddComponent<Text>();
    GameObject::Create("WinnerImage", &GameObject::Create("mask", &GameObject::Create("Lodar", &row)))
        .AddComponent<Image>();
    GameObject::Create("GiftImage", &GameObject::Create("WinItemImeage", &row)).AddComponent<Image>();
    return row;
}

TEST_F(BackendViewsTest, WinnersRowsShowTheirTextsAndBothPictures) {
    BackendProcess backend;
    // The first winner added also has the higher win count, 42 against 40, so the row order
    // checked below holds whether rows follow insertion or wins.
    ASSERT_EQ(backend.Admin(
                  {"add-winner", "--name", "A very long winner name", "--month", "May", "--woncount", "42"}),
              0);
    ASSERT_EQ(backend.Admin({"add-winner", "--name", "Saman", "--month", "April", "--woncount", "40"}), 0);
    UseBackend(backend);
    auto& content = scene().CreateObject("Content");
    WinnerRow(content);  // a row from before, cleared at start
    auto& winners = scene().CreateObject("Winners").AddComponent<PreviousWinnersManager>();
    winners.contentParent = &content;
    winners.winnerPanelPrefab = WinnerRow;
    // The rows can appear before their pictures have arrived, so both are waited for. The count
    // comes first because the loop alone would succeed on an empty container. The row from before
    // may still be among the children while pending destruction, and is skipped so that its empty
    // images do not hold up the wait.
    auto picturesLoaded = [&] {
        if (LiveChildren(content) != 2) return false;
        for (auto* c : content.transform().children()) {
            if (c->gameObject().isPendingDestroy()) continue;
            for (const char* path : {"Lodar/mask/WinnerImage", "WinItemImeage/GiftImage"})
                if (!c->gameObject().FindChild(path)->GetComponent<Image>()->texture) return false;
        }
        return true;
    };
    ASSERT_TRUE(Pump(picturesLoaded));
    // The live rows are collected separately because a plain child index could still land on the
    // old row.
    std::vector<GameObject*> rows;
    for (auto* c : content.transform().children())
        if (!c->gameObject().isPendingDestroy()) rows.push_back(&c->gameObject());
    // The name is expected in full; the shortening used on the leaderboard does not apply here.
    EXPECT_EQ(rows[0]->FindChild("NameHolder/NameText")->GetComponent<Text>()->text,
              "A very long winner name");
    EXPECT_EQ(rows[0]->FindChild("WonCountHolder/WonCountText")->GetComponent<Text>()->text, "42");
    EXPECT_EQ(rows[1]->FindChild("MonthText")->GetComponent<Text>()->text, "April");
    EXPECT_EQ(rows[0]->FindChild("Lodar/mask/WinnerImage")->GetComponent<Image>()->texture->width(), 128);
}

TEST_F(BackendViewsTest, PrizePanelLoadsBothPicturesAndAFailedOneKeepsItsOldPicture) {
    BackendProcess backend;
    ASSERT_EQ(backend.Admin({"set-prize", "--details", "A bat and <b>5000</b> coins"}), 0);
    UseBackend(backend);
    auto& panel = scene().CreateObject("Prize").AddComponent<WinnerPanelManager>();
    panel.detailsText = &scene().CreateObject("Details").AddComponent<Text>();
    panel.winnerImage = &scene().CreateObject("Winner").AddComponent<Image>();
    panel.OtherImage = &scene().CreateObject("Other").AddComponent<Image>();
    ASSERT_TRUE(Pump([&] { return panel.winnerImage->texture && panel.OtherImage->texture; }));
    // The label's text keeps the tags exactly as the prize was entered.
    EXPECT_EQ(panel.detailsText->text, "A bat and <b>5000</b> coins");

    // A prize whose first picture is missing: that image stays as it was, the second still loads.
    LocalHttpServer server;
    server.server.Get("/prize", [&](const httplib::Request&, httplib::Response& res) {
        // The address of the missing picture is built inside the handler, once per request, so it
        // uses the server's port after Start has run.
        res.set_content(json{{"details", "d"},
                             {"url", server.Url("/missing.png")},
                             {"other", backend.Url() + "/games/carrom/images/gift.png"}}
                            .dump(),
                        "application/json");
    });
    server.Start();
    LinkManager::getWinnerNextapiUrl = server.Url("/prize");
    engine::LogCapture log;
    // This panel gets no detailsText, although the answer contains details, so it also covers a
    // panel without that label.
    auto& second = scene().CreateObject("Prize2").AddComponent<WinnerPanelManager>();
    second.winnerImage = &scene().CreateObject("Winner2").AddComponent<Image>();
    second.OtherImage = &scene().CreateObject("Other2").AddComponent<Image>();
    auto old = panel.winnerImage->texture;
    second.winnerImage->texture = old;
    // Only the second picture is waited for, since the first never arrives. The failure of the
    // first must therefore be logged by the time the second is in place.
    ASSERT_TRUE(Pump([&] { return second.OtherImage->texture != nullptr; }));
    EXPECT_EQ(second.winnerImage->texture, old);
    EXPECT_TRUE(log.Contains("Failed to load image from URL: "));
}

class ReportTest : public BackendViewsTest {
  protected:
    ReportUserManager& Panel(const std::string& apiUrl) {
        // The address, label and reasons are all in place before the frame is run, so the manager
        // has them when it first updates. That frame also hides the message label, which the first
        // test checks.
        LinkManager::GetReportuserUrl = apiUrl;
        auto& m = scene().CreateObject("Report").AddComponent<ReportUserManager>();
        m.messageText = &scene().CreateObject("Message").AddComponent<Text>();
        m.reasonToggles = {{"Cheating", false}, {"Spam", false}, {"Bad language", false}};
        Frames(1);
        return m;
    }
    // Both conditions are needed: a hidden label keeps its last text, so the text alone could
    // match a message that is no longer on screen.
    bool Shows(ReportUserManager& m, const std::string& text) {
        return Pump([&] { return m.messageText->text == text && m.messageText->gameObject().activeSelf(); });
    }
};

TEST_F(ReportTest, ReportReachesTheBackendFromThisPlayerAboutTheOpponent) {
    BackendProcess backend;
    UseBackend(backend);
    auto& level = scene().CreateObject("LevelManager").AddComponent<LevelManager>();
    // The reporter's number comes from the LevelManager when the scene has one; the other report
    // tests store it under "number" instead.
    level.PhoneNumber = "0771111111";
    platform::PlayerPrefs::SetString("EndOPNumber", "0772222222");
    auto& m = Panel(LinkManager::GetReportuserUrl);
    EXPECT_FALSE(m.messageText->gameObject().activeSelf());
    m.reasonToggles[0].isOn = m.reasonToggles[2].isOn = true;
    m.SubmitReport();
    ASSERT_TRUE(Shows(m, "Report submitted successfully!"));
    EXPECT_EQ(m.messageText->color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(m.reportingUser, "0771111111");
    EXPECT_EQ(m.reportedUser, "0772222222");
    // The count is read from the backend's own database, so the success message alone cannot make
    // the test pass.
    EXPECT_EQ(carrom::backend::OpenStore(backend.Db())->ReportCount(), 1);
}

TEST_F(ReportTest, AReportAfterASavedMatchStillNamesThatMatchsOpponent) {
    BackendProcess backend;
    UseBackend(backend);
    platform::PlayerPrefs::SetString("number", "0771111111");
    // The upload empties "EndOPNumber", yet the report made afterwards still needs the opponent.
    // RememberOpponent must therefore keep the number where a saved match does not erase it.
    ReportUserManager::RememberOpponent("0772222222");
    auto& saver = Saver();
    Frames(1);
    engine::LogCapture log;
    saver.SaveMatchData(std::string("room-7"), "0771111111", "Nimal", 900, "lost", "0772222222", 0, 25);
    ASSERT_TRUE(Pump([&] { return log.Contains("Match data saved successfully: "); }));
    EXPECT_EQ(platform::PlayerPrefs::GetString("EndOPNumber", "unset"), "");  // the upload still clears it
    auto& m = Panel(LinkManager::GetReportuserUrl);
    m.reasonToggles[0].isOn = true;
    m.SubmitReport();
    ASSERT_TRUE(Shows(m, "Report submitted successfully!"));
    EXPECT_EQ(m.reportedUser, "0772222222");
    // The next match's opponent replaces it.
    ReportUserManager::RememberOpponent("0773333333");
    EXPECT_EQ(ReportUserManager::LastOpponent(), "0773333333");
}

TEST_F(ReportTest, AnswersAndFailuresShowTheirMessages) {
    LocalHttpServer server;
    std::string lastBody;
    server.server.Post("/spaced", [&](const httplib::Request& req, httplib::Response& res) {
        lastBody = req.body;
        // The space after the colon is the point of this answer: its status is success, but
        // acceptance needs the exact characters, so the player is told that the report failed.
        res.set_content(R"({"status": "success"})", "application/json");
    });
    server.Start();
    platform::PlayerPrefs::SetString("number", "0771111111");  // no LevelManager: the stored number
    auto& m = Panel(server.Url("/spaced"));

    // With no opponent on record there is nobody to report: refused, whatever is ticked.
    m.reasonToggles[1].isOn = true;
    // A reason is already ticked, so the refusal can only come from the missing opponent. It
    // happens inside the call: no frame is pumped before the message and the empty queue are
    // checked.
    m.SubmitReport();
    EXPECT_EQ(m.messageText->text, LocalizationManager::Text("report_no_opponent"));
    EXPECT_EQ(m.messageText->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(platform::HttpClient::Instance().InFlight(), 0u);
    EXPECT_TRUE(lastBody.empty());

    ReportUserManager::RememberOpponent("0772222222");
    // Now the opponent is known and no reason is ticked, which isolates the second refusal. It is
    // also immediate and sends nothing.
    m.reasonToggles[1].isOn = false;
    m.SubmitReport();
    EXPECT_EQ(m.messageText->text, "Error: Please select at least one reason!");
    EXPECT_EQ(m.messageText->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(platform::HttpClient::Instance().InFlight(), 0u);

    m.reasonToggles[1].isOn = true;
    m.SubmitReport();
    ASSERT_TRUE(Shows(m, "Failed to submit report!"));
    // The handler fills lastBody on the server's thread; reading it here is in order because the
    // message shown above depends on the answer, which was sent after the body was stored.
    EXPECT_EQ(lastBody, R"({"reportingUser":"0771111111","reportedUser":"0772222222","Reason":"Spam"})");

    // Nothing listens on a free port, so the request fails without any answer. That gives the
    // network message, not the one for a refused report.
    m.apiUrl = "http://127.0.0.1:" + std::to_string(carrom::testing::FreeLoopbackPort()) + "/none";
    m.SubmitReport();
    ASSERT_TRUE(Shows(m, "Network error! Please try again."));
}

// Each message starts its own five-second timer, and a newer message does not cancel the older
// timer. At 60 frames a second the second message appears at frame 180 and is still visible at
// frame 295. The first timer ends at frame 300, so by frame 305 the label is hidden, long before
// the second timer would end at frame 480.
TEST_F(ReportTest, EveryMessageHidesFiveSecondsAfterItsOwnStart) {
    auto& m = Panel("http://127.0.0.1:1/none");
    m.ShowMessage("first", 1, 0, 0, 1);
    Frames(180);  // 3 s
    m.ShowMessage("second", 0, 1, 0, 1);
    Frames(115);
    EXPECT_TRUE(m.messageText->gameObject().activeSelf());
    Frames(10);  // the first timer fires at 5 s and hides the second message
    EXPECT_FALSE(m.messageText->gameObject().activeSelf());
    // Hiding only deactivates the object; the text stays in the label.
    EXPECT_EQ(m.messageText->text, "second");
}

}  // namespace
}  // namespace game
