// Controls of the menu that must answer the player: a tick for a ticked reason, a refusal that
// says why, an offer that looks switched off, a locked card that stays locked, a status line that
// goes when it no longer applies, and a gift that waits for the first visit of a day.
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/backend/LedarBordUI.h"
#include "game/backend/PreviousWinnersManager.h"
#include "game/backend/ReportUserManager.h"
#include "game/menu/Carousel.h"
#include "game/online/RejoinRecord.h"
#include "game/profile/LeaderBoardManager.h"
#include "game/presentation/MoreGamesHandler.h"
#include "game/scenes/SceneKit.h"
#include "game/text/LocalizationManager.h"
#include "platform/device/RewardedVideo.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/SceneTestKit.h"
#include "tests/platform/http/LocalHttpServer.h"
#include "tests/game/menu/MenuSceneFixture.h"
#include "tests/services/backend/BackendProcess.h"

namespace game {
namespace {

using engine::GameObject;
using engine::ui::Text;

class MenuAnswersTest : public MenuSceneFixture {
  protected:
    std::string TextOf(const std::string& path) {
        auto* o = Object(path);
        auto* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
        return t ? t->text : "<none>";
    }
    // The notice must be visible too, since a hidden one may still hold the text of an earlier
    // refusal.
    bool NoticeSays(const std::string& text) { return Shown("Notice") && menu->notice->text == text; }
};

TEST_F(MenuAnswersTest, AReasonShowsItsTickAndAReportNamingNobodyIsRefused) {
    ReturningPlayer();
    OpenMenu();
    Object("ReportPanel")->SetActive(true);
    Frames(2);
    GameObject* row = Object("ReportPanel/Card/Reason Cheating");
    ASSERT_NE(row, nullptr);
    auto* toggle = row->GetComponent<engine::ui::Toggle>();
    ASSERT_NE(toggle->graphic, nullptr);
    // A tick can be hidden in two ways, by its own switch or by an inactive object above it, so
    // both are looked at.
    EXPECT_FALSE(toggle->graphic->enabled() && toggle->graphic->gameObject().activeInHierarchy());
    Tap("ReportPanel/Card/Reason Cheating");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->enabled() && toggle->graphic->gameObject().activeInHierarchy())
        << "the tick shows";
    // The second tap on the same reason takes the tick away again.
    Tap("ReportPanel/Card/Reason Cheating");
    EXPECT_FALSE(toggle->graphic->enabled());
    // A reason is chosen before Submit, so the refusal below can only be about the missing
    // opponent.
    Tap("ReportPanel/Card/Reason Spam");

    // No online opponent yet: nothing goes out and the line says why.
    Tap("ReportPanel/Card/Submit");
    EXPECT_EQ(TextOf("ReportPanel/Card/Label report_message"),
              "No recent opponent to report. Play an online match first.");
    // The refusal must come before any request is made, not as the answer to one.
    EXPECT_EQ(platform::HttpClient::Instance().InFlight(), 0u);
}

TEST_F(MenuAnswersTest, TheLockedMasterStrikeSaysWhyAndDoesNotOpen) {
    ReturningPlayer();
    keys::show_help.Set(1);  // the tutorial was skipped
    OpenMenu();
    ASSERT_TRUE(Shown("MenuPanelHelp/MasterStrikeLocked"));
    Tap("MenuPanelHelp/MasterStrikeLocked");
    // A scene change would need a few frames to show, so the scene's name is read only after them.
    Frames(3);
    EXPECT_EQ(scene().name(), "menu");
    EXPECT_TRUE(NoticeSays("Finish the tutorial to unlock the Master Strike."));
    // The banner that offers it too.
    menu->LaunchMasterStrike();
    Frames(3);
    EXPECT_EQ(scene().name(), "menu");
}

TEST_F(MenuAnswersTest, AnOfferTheGemsDoNotCoverLooksOffAndSaysWhatIsMissing) {
    ReturningPlayer();
    // Seven gems cover the offer for 5 but not those for 10 and 25.
    keys::gems.Set(7);
    OpenMenu();
    Tap("PlayerPanel/Coins/Plus");
    ASSERT_TRUE(Shown("GemExchangePanel"));
    // Looks the offer up at each call, so it can be used again after the panel has been closed and
    // reopened.
    auto alpha = [&](const char* offer) {
        return Object(std::string("GemExchangePanel/Card/") + offer + "/Trade")
            ->GetComponent<engine::ui::CanvasGroup>()
            ->alpha;
    };
    EXPECT_EQ(alpha("Offer 5"), 1.0f);
    EXPECT_LT(alpha("Offer 10"), 0.5f);
    EXPECT_LT(alpha("Offer 25"), 0.5f);
    Tap("GemExchangePanel/Card/Offer 10/Trade");
    // 10 - 7 = 3. The offer looks off but still takes the tap, as it has to say what is missing.
    // Gems and panel stay as they were.
    EXPECT_TRUE(NoticeSays("You need 3 more gems."));
    EXPECT_EQ(keys::gems.Get(), 7);
    EXPECT_TRUE(Shown("GemExchangePanel"));

    Tap("GemExchangePanel/Card/Offer 5/Trade");
    EXPECT_EQ(keys::gems.Get(), 2);
    // The reward panel covers the menu after the trade and has to be closed before Plus can be
    // tapped.
    Tap("AdRewardedPanel/Card/Ok");
    Tap("PlayerPanel/Coins/Plus");
    // 7 - 5 leaves 2 gems, so the offer that was just bought is now out of reach as well.
    EXPECT_LT(alpha("Offer 5"), 0.5f) << "the look follows the balance";
}

TEST_F(MenuAnswersTest, TheEmptyNameLineGoesOnceANameIsTyped) {
    // No ReturningPlayer here: the panel that asks for a name belongs to a player without a
    // profile.
    OpenMenu();
    ASSERT_TRUE(Shown("LoginPanel/JsonFulsePannel"));
    Tap("LoginPanel/JsonFulsePannel/Confirm");
    EXPECT_EQ(TextOf("LoginPanel/JsonFulsePannel/Label first_run_status"), "Name cannot be empty.");
    // The tap gives the field the focus, without which the typed letter would go nowhere.
    Tap("LoginPanel/JsonFulsePannel/JsonName");
    frontend_.TypeText("A");
    Frames(2);
    EXPECT_EQ(TextOf("LoginPanel/JsonFulsePannel/Label first_run_status"), "");
}

TEST_F(MenuAnswersTest, TheWelcomeBackGiftWaitsForTheFirstVisitOfADay) {
    engine::Clock::SetOverride(engine::DateTime{2026, 3, 9, 9, 0, 0});
    ReturningPlayer();
    platform::PlayerPrefs::DeleteKey("existing_player_v1.5");  // due
    keys::menu_visit_day.Set("2026-03-09");                    // the menu was seen this morning
    OpenMenu();  // back from a match
    EXPECT_FALSE(Shown("RewardPanel"));
    // Holding the gift back must not use it up, or the player would never get it.
    EXPECT_EQ(keys::existing_player_v1_5.Get(), 1) << "still due";

    // Only 23 hours after the first opening, but another date: the calendar day counts, not the
    // time that has passed.
    engine::Clock::SetOverride(engine::DateTime{2026, 3, 10, 8, 0, 0});
    OpenMenu();
    EXPECT_TRUE(Shown("RewardPanel"));
    // Opening the menu records the day, so a later opening on the same date is no longer a first
    // visit.
    EXPECT_EQ(keys::menu_visit_day.Get(), "2026-03-10");
    Tap("RewardPanel/Card/Collect");
    OpenMenu();
    EXPECT_FALSE(Shown("RewardPanel"));
    engine::Clock::SetOverride(std::nullopt);
}

TEST_F(MenuAnswersTest, OnlineCardsWaitForTheDirectoryAndOpenInPlaceWhenItArrives) {
    // Nothing listens on this port yet, so the directory cannot be reached until the server below
    // takes the same port.
    const int port = carrom::testing::FreeLoopbackPort();
    LinkManager::SetDirectoryUrl("http://127.0.0.1:" + std::to_string(port) + "/dir.json");
    LinkManager::playingWithoutDirectory = true;  // the player chose PLAY OFFLINE on the splash
    ReturningPlayer();
    OpenMenu();
    auto* group = Object("MenuPanel/PlayOnline")->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // The card is dimmed but still there, and a tap on it is answered with a notice instead of the
    // bet panel.
    EXPECT_LT(group->alpha, 0.5f);
    EXPECT_TRUE(Shown("MenuPanel/PlayOnline Connecting"));
    EXPECT_TRUE(Shown("MenuPanel/PlayFriends Connecting"));
    EXPECT_FALSE(Shown("MenuPanel/PlayOffline Connecting"));
    Tap("MenuPanel/PlayOnline");
    EXPECT_TRUE(NoticeSays("Online play waits for the server."));
    EXPECT_FALSE(Shown("BetPanel"));
    Tap("MenuPanel/PlayFriends");
    EXPECT_FALSE(Shown("PrivateGamePanel"));
    Tap("MenuPanel/PlayOffline");
    EXPECT_TRUE(Shown("OfflinePanel")) << "offline play is there all along";
    // Closed again so that the panel does not cover the cards tapped later.
    Tap("OfflinePanel/Card/Close");

    // The backend comes up; the directory object's next try finds it, and no restart is needed.
    httplib::Server directory;
    directory.Get("/dir.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"rateStatus":1})", "application/json");
    });
    // Bound on this thread, so that a port already taken fails the test before the serving thread
    // exists.
    ASSERT_TRUE(directory.bind_to_port("127.0.0.1", port));
    // listen_after_bind blocks until stop is called and therefore needs a thread of its own.
    std::thread serving([&] { directory.listen_after_bind(); });
    // The result is kept and asserted only after stop and join. A failing ASSERT returns at once,
    // and destroying a thread that was not joined ends the whole test program.
    const bool opened = Pump([&] { return group->alpha == 1.0f; }, 60);
    directory.stop();
    serving.join();
    ASSERT_TRUE(opened);
    EXPECT_FALSE(Shown("MenuPanel/PlayOnline Connecting"));
    EXPECT_FALSE(LinkManager::playingWithoutDirectory);
    EXPECT_EQ(keys::can_show_rate_us_Frist.Get(), 1) << "what the splash would have stored";
    // The same tap that was refused above now opens the panel, in the same scene.
    Tap("MenuPanel/PlayOnline");
    EXPECT_TRUE(Shown("BetPanel"));
}

// A backend whose answers change between two openings of the boards.
class ChangingBoards {
  public:
    // The rank and winners answers carry the number of the call in the name: the first gives
    // "Call1" or "Winner1", the second "Call2" or "Winner2". A test can thus tell a fresh list
    // from the old one. The routes are set before the server starts, and LinkManager gets the
    // addresses last.
    ChangingBoards() {
        server_.server.Get("/rank", [this](const httplib::Request&, httplib::Response& res) {
            const int n = ++rankCalls;
            res.set_content(R"({"status":"success","data":[{"Rank":1,"PhoneNumber":"XXXXXX0001","PlayerName":"Call)" +
                                std::to_string(n) + R"(","WonCount":9,"Coins":100,"avatarIndex":0,"UpdatedAt":""}]})",
                            "application/json");
        });
        server_.server.Get("/profile", [this](const httplib::Request&, httplib::Response& res) {
            ++profileCalls;
            res.set_content(R"({"status":"success","data":{"PhoneNumber":"0771234567","PlayerName":"Ann",)"
                            R"("Coins":5000,"avatarIndex":0,"xp":0,"Rank":61,"WonCount":2}})",
                            "application/json");
        });
        server_.server.Get("/winners", [this](const httplib::Request&, httplib::Response& res) {
            const int n = ++winnersCalls;
            res.set_content(R"({"winners":[{"name":"Winner)" + std::to_string(n) +
                                R"(","image":"","woncount":5,"giftimage":"","month":"May"}]})",
                            "application/json");
        });
        server_.Start();
        LinkManager::LedarBordRankapiUrl = server_.Url("/rank");
        LinkManager::PlayerProfileUrl = server_.Url("/profile");
        LinkManager::getPreviousWinners = server_.Url("/winners");
    }
    // Raised on the server's threads and read by the test, hence atomic.
    std::atomic<int> rankCalls{0}, profileCalls{0}, winnersCalls{0};

  private:
    // Declared after the counters and so destroyed before them, because the handlers still use the
    // counters while the server runs.
    carrom::testing::LocalHttpServer server_;
};

// The changed screens in both languages, kept as PNGs beside the test binary.
TEST_F(MenuAnswersTest, ChangedScreensInBothLanguages) {
    const engine::DateTime now{2026, 3, 9, 20, 0, 0};
    engine::Clock::SetOverride(now);
    for (const char* language : {"en", "si"}) {
        // Thirty frames let panels and movements settle before the picture is taken.
        auto shot = [&](const std::string& name) {
            Frames(30);
            scenetest::SaveFrame(frontend_, *engine_, name + "_" + language + ".png");
        };
        // The language is set again after each opening, so a picture never depends on the one
        // chosen in the round before.
        auto open = [&] {
            OpenMenu();
            LocalizationManager::Instance->SetLanguage(language);
        };
        ReturningPlayer();
        {
            // The server lives only for the two boards. The pictures after this block are taken
            // without it.
            ChangingBoards backend;
            open();
            // Cleared before the board opens, and the picture is taken before waiting for the
            // answers, to catch the state where the rank is not known.
            LeaderBoardManager::instance->PlayerProfileRank = 0;
            Tap("MenuPanel/BottomBar/Nav menu_nav_ranks");
            shot("menu_leaderboard_rank_unknown");
            // The counters rise when a request reaches the server, not when its answer is on
            // screen. The extra half second lets the answers arrive and the rows be built.
            Pump([&] { return backend.profileCalls > 0 && backend.rankCalls > 0; });
            PumpFor(0.5);
            shot("menu_leaderboard");
            Tap("LeaderBoardPanel/TitleBar/Back");
            Tap("MenuPanel/BottomBar/Nav menu_nav_winners");
            Pump([&] { return backend.winnersCalls > 0; });
            PumpFor(0.5);
            shot("menu_winners");
        }
        LinkManager::playingWithoutDirectory = true;
        keys::gems.Set(7);
        open();
        shot("menu_online_waiting");
        Tap("MenuPanel/PlayOnline");
        shot("menu_online_waiting_notice");
        Tap("PlayerPanel/Coins/Plus");
        Tap("GemExchangePanel/Card/Offer 10/Trade");
        shot("menu_gems_short");
        Object("ReportPanel")->SetActive(true);
        Frames(2);
        Tap("ReportPanel/Card/Reason Cheating");
        Tap("ReportPanel/Card/Submit");
        shot("menu_report_refused");
        // Switches to the menu with the tutorial still open. It is set back to 0 below, or the
        // rejoin picture would show this menu too.
        keys::show_help.Set(1);
        open();
        shot("menu_help_online_waiting");
        LinkManager::playingWithoutDirectory = false;
        keys::show_help.Set(0);
        platform::PlayerPrefs::SetString("rejoin_room", "Room_COLOMBO_1234");
        // The room was last seen ten seconds before the fixed clock, recent enough for the menu to
        // ask about it.
        platform::PlayerPrefs::SetString("rejoin_seen", std::to_string(now.AddSeconds(-10).Ticks()));
        open();
        shot("menu_rejoin_question");
        // Without this the question could come up again in the pictures of the next language.
        RejoinRecord::Clear();
    }
    engine::Clock::SetOverride(std::nullopt);
}

TEST_F(MenuAnswersTest, TheLeaderboardIsFetchedAgainAtEachOpeningAndTheOwnRankIsTheBackends) {
    ReturningPlayer();
    platform::PlayerPrefs::DeleteKey("number");  // the backend has never answered for this player
    ChangingBoards backend;
    OpenMenu();
    auto firstName = [&]() -> std::string {
        GameObject* rows = Object("LeaderBoardPanel/Body/List/Content");
        // Destroyed rows stay among the children until the frame ends, so they are skipped and the
        // first live row counts. Its third text is the player's name.
        for (auto* t : rows->transform().children())
            if (!t->gameObject().isPendingDestroy()) return t->gameObject().GetComponentsInChildren<Text>()[2]->text;
        return "";
    };
    auto ownRank = [&] { return TextOf("LeaderBoardPanel/Body/OwnRank/Label board_own_rank"); };
    Tap("MenuPanel/BottomBar/Nav menu_nav_ranks");
    ASSERT_TRUE(Pump([&] { return firstName() == "Call1"; }));
    Frames(40);
    EXPECT_EQ(ownRank(), "-") << "no rank is known yet";
    // Without a stored number there is nobody to ask about, so no profile request may go out at
    // all.
    EXPECT_EQ(backend.profileCalls, 0);

    // Reopened: the list is asked for again behind the loader, and so is the own rank.
    Tap("LeaderBoardPanel/TitleBar/Back");
    // Set while the board is closed, so only the next opening can pick it up and fetch the rank.
    keys::number.Set("0771234567");
    Tap("MenuPanel/BottomBar/Nav menu_nav_ranks");
    GameObject* loader = Object("LeaderBoardPanel/Body")->GetComponent<LedarBordUI>()->loader;
    // Checked right after the tap and before any pumping, while the second answer cannot be on
    // screen yet.
    EXPECT_TRUE(loader->activeInHierarchy()) << "the loader turns meanwhile";
    // "Call2" can only come from a second request. A board that kept its first list would stay at
    // "Call1" and time out.
    ASSERT_TRUE(Pump([&] { return firstName() == "Call2"; }));
    EXPECT_FALSE(loader->activeInHierarchy());
    // Waited for separately, since the profile is another request and may arrive after the list.
    ASSERT_TRUE(Pump([&] { return ownRank() == "61"; })) << "the backend's rank";
}

TEST_F(MenuAnswersTest, WinnersAreFetchedAgainAtEachOpening) {
    ReturningPlayer();
    ChangingBoards backend;
    OpenMenu();
    // As on the leaderboard, rows about to be destroyed are skipped, and so are children without a
    // name text. An empty result means that no live row is there.
    auto firstName = [&]() -> std::string {
        GameObject* rows = Object("WinnersPage/Body/List/Content");
        for (auto* t : rows->transform().children())
            if (!t->gameObject().isPendingDestroy())
                if (auto* n = t->gameObject().FindChild("NameHolder/NameText")) return n->GetComponent<Text>()->text;
        return "";
    };
    Tap("MenuPanel/BottomBar/Nav menu_nav_winners");
    ASSERT_TRUE(Pump([&] { return firstName() == "Winner1"; }));
    Tap("WinnersPage/TitleBar/Back");
    Tap("MenuPanel/BottomBar/Nav menu_nav_winners");
    // Read at once after the reopening: the old winners must be gone before the new ones arrive,
    // and the loader turns in their place.
    EXPECT_EQ(firstName(), "");
    EXPECT_TRUE(Object("WinnersPage/Body")->GetComponent<PreviousWinnersManager>()->loader->activeInHierarchy());
    ASSERT_TRUE(Pump([&] { return firstName() == "Winner2"; }));
}

TEST_F(MenuAnswersTest, WatchAndEarnIsOfferedOnlyWhereThereIsAVideoService) {
    ReturningPlayer();
    for (bool service : {false, true}) {
        // Set before the menu opens, so that the banners are built with this answer.
        platform::RewardedVideo::SetOverride(service);
        OpenMenu();
        EXPECT_EQ(Object("MenuPanel/Banners/Banner menu_banner_video") != nullptr, service);
        // With the video banner there are five elements, without it four, so the index of the last
        // one is 4 or 3.
        auto* banners = Object("MenuPanel/Banners")->GetComponent<Carousel>();
        EXPECT_EQ(banners->Elements.size(), service ? 5u : 4u);
        // The last banner still opens the card game's panel, whatever comes before it.
        banners->onTap.Invoke(static_cast<int>(banners->Elements.size()) - 1);
        Frames(2);
        EXPECT_TRUE(menu->gameObject().scene().FindObjectOfType<MoreGamesHandler>()->panel->activeSelf()) << service;
    }
    // The override is static and would otherwise stay on for the tests that follow.
    platform::RewardedVideo::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace game
