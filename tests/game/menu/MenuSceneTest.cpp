// The "menu" scene as a player uses it: first run, balances, the ways to play, level-up, the
// leaderboard against a real carrom-backend, settings that persist.
#include <httplib.h>

#include <filesystem>
#include <map>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/backend/DeviceKey.h"
#include "game/menu/Carousel.h"
#include "game/menu/Carousel2.h"
#include "game/menu/CreateProfile.h"
#include "game/profile/LeaderBoardManager.h"
#include "game/profile/PlayerNumber.h"
#include "game/text/LocalizationManager.h"
#include "game/text/TextLocalizer.h"
#include "platform/device/UrlOpener.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/menu/MenuSceneFixture.h"
#include "tests/services/backend/BackendProcess.h"

namespace game {
namespace {

using carrom::testing::BackendProcess;
using engine::GameObject;
using engine::ui::Text;
using nlohmann::json;

// Asks the backend directly over its own HTTP client, so the answer does not depend on the game's
// web code. No connection or a status other than 200 gives a null json, which callers read as
// "player not known yet". Parsing runs with exceptions off, so a broken body does not throw.
json Profile(const BackendProcess& b, const std::string& phone) {
    httplib::Client c("127.0.0.1", b.Port());
    auto r = c.Get(("/games/carrom/api/v4/getPlayerProfile3.php?phoneNumber=" + phone).c_str());
    return r && r->status == 200 ? json::parse(r->body, nullptr, false) : json();
}

class MenuSceneTest : public MenuSceneFixture {
  protected:
    std::string TextOf(const std::string& path) {
        auto* o = Object(path);
        auto* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
        return t ? t->text : "<none>";
    }
};

// No profile is seeded here, so the menu opens on the name page. Both backend addresses are set
// before OpenMenu() and replace the dead ones from SetUp(), because the services start with the
// scene.
TEST_F(MenuSceneTest, FirstStartWithAnnStoresTheProfileAndPushesItFiveSecondsLater) {
    BackendProcess backend;
    LinkManager::SetDirectoryUrl(backend.Url() + "/games/lk/carrom/v1/backend/endpoints.json");
    LinkManager::SaveMAtchDataapiUrl = backend.Url() + "/games/carrom/api/v4/save_match_data.php";
    OpenMenu();
    ASSERT_TRUE(Pump([] { return LinkManager::Instance && LinkManager::Instance->apiLoaded; }));
    EXPECT_TRUE(Shown("LoginPanel/JsonFulsePannel"));

    // Confirming with nothing typed must show the message and store nothing. The missing name key
    // is what still marks the player as new.
    Tap("LoginPanel/JsonFulsePannel/Confirm");
    EXPECT_EQ(TextOf("LoginPanel/JsonFulsePannel/Label first_run_status"), "Name cannot be empty.");
    EXPECT_FALSE(keys::name.Has());

    // The field keeps letters and digits only, and its page rises over the on-screen keyboard
    // until the confirming tap is over.
    auto* page = Object("LoginPanel/JsonFulsePannel")->GetComponent<engine::ui::RectTransform>();
    // Taken before the field is tapped, because the page moves as soon as typing starts. The later
    // checks are relative to it: 450 higher while typing, then exactly back.
    const float restY = page->anchoredPosition.y;
    Tap("LoginPanel/JsonFulsePannel/JsonName");
    // The "!", the space and the emoji are all dropped, which leaves "Ann" to be stored.
    frontend_.TypeText("Ann! 🙂");
    Frames(2);
    EXPECT_EQ(page->anchoredPosition.y, restY + 450);
    Tap("LoginPanel/JsonFulsePannel/Confirm");
    EXPECT_EQ(page->anchoredPosition.y, restY);
    EXPECT_EQ(keys::name.Get(), "Ann");
    // The player never enters a number, the game makes one up. Only its shape can be checked: ten
    // characters, a known prefix, digits throughout.
    const std::string number = keys::number.Get();
    ASSERT_EQ(number.size(), 10u);
    // rfind(p, 0) can match only at position 0, so comparing it with 0 is a "starts with" test.
    EXPECT_NE(std::find_if(kPlayerNumberPrefixes.begin(), kPlayerNumberPrefixes.end(),
                           [&](const char* p) { return number.rfind(p, 0) == 0; }),
              kPlayerNumberPrefixes.end())
        << number;
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos);
    // The -1 is a fallback that no correct run stores. With 0 as the fallback, a key that was
    // never written would look the same as avatar 0.
    EXPECT_EQ(keys::avatar.Get(-1), 0);
    EXPECT_EQ(keys::coins.Get(-1), 5000);
    EXPECT_TRUE(keys::FristTimeUser.Has());
    EXPECT_EQ(keys::FristTimeUser.Get(-1), 0);
    EXPECT_EQ(LevelManager::instance->PhoneNumber, number);
    EXPECT_FALSE(Shown("LoginPanel"));
    EXPECT_TRUE(Shown("MenuPanelHelp"));  // the tutorial is not done yet
    EXPECT_EQ(TextOf("PlayerPanel/Label menu_player_name"), "Ann");

    // The push leaves five seconds after the setup, and the backend then knows the player.
    Frames(270);
    // The tap ran 3 frames after the release, so this is frame 273 and nothing may have been sent.
    // The 40 frames below bring it to 313, and the push has to start in between or soon after.
    // Both the log and the backend are asked, so neither a failed nor an early push goes
    // unnoticed.
    EXPECT_FALSE(seen_->Contains("Sending data to: "));
    EXPECT_TRUE(Profile(backend, number).is_null())
        << Profile(backend, number).dump() << " at " << engine::Time::time();
    Frames(40);
    // Each poll is a fresh request and keeps only a yes or no, so the profile is fetched once more
    // below to read its fields.
    ASSERT_TRUE(Pump([&] { return !Profile(backend, number).is_null(); }));
    json p = Profile(backend, number)["data"];
    EXPECT_EQ(p["PlayerName"], "Ann");
    EXPECT_EQ(p["Coins"], 5000);
    EXPECT_EQ(p["avatarIndex"], 0);
    EXPECT_EQ(p["xp"], 0);
}

// The backend's record differs from the local seed in name and coins (7300 against 5000). Finding
// the backend's values in the stored keys therefore proves that they were downloaded.
TEST_F(MenuSceneTest, ReturningPlayersProfileComesFromTheBackendTheDirectoryNames) {
    BackendProcess backend;
    {
        httplib::Client c("127.0.0.1", backend.Port());
        // Writes the record straight to the backend with the device authorization header, before
        // the game runs. The braces close this client once the record is in.
        auto r = c.Post("/games/carrom/api/v4/save_match_data.php", {{"Authorization", DeviceAuthorization()}},
                        json{{"MatchId", "Frist User"}, {"PhoneNumber", "0771234567"}, {"PlayerName", "Nimal"},
                             {"Coins", 7300}, {"Result", "draw"}, {"Opponent", "FrisUser"}, {"avatarIndex", 2},
                             {"xp", 500}}
                            .dump(),
                        "application/json");
        ASSERT_TRUE(r && r->status == 200);
    }
    // The profile address known when the services start is not the backend's.
    LinkManager::SetDirectoryUrl(backend.Url() + "/games/lk/carrom/v1/backend/endpoints.json");
    ReturningPlayer();
    OpenMenu();
    ASSERT_TRUE(Pump([] { return LinkManager::Instance && LinkManager::Instance->apiLoaded; }));
    // The first menu started while the profile address was still the dead one from SetUp(). By
    // this second load the directory has been read, so the profile request can go to the address
    // it named.
    scene().LoadScene("menu");
    Frames(3);
    ASSERT_TRUE(Pump([] { return keys::name.Get() == "Nimal"; }));
    EXPECT_EQ(keys::coins.Get(), 7300);
    EXPECT_EQ(keys::xp.Get(), 500);
    EXPECT_EQ(TextOf("PlayerPanel/Label menu_player_name"), "Nimal");
}

TEST_F(MenuSceneTest, ReturningPlayerGetsTheOneTimeRewardOnceAndSeesTheStartingGems) {
    ReturningPlayer(5000);
    keys::existing_player_v1_5.Set(1);
    platform::PlayerPrefs::DeleteKey("existing_player_v1.5");
    OpenMenu();
    EXPECT_FALSE(Shown("LoginPanel"));
    EXPECT_TRUE(Shown("MenuPanel"));
    ASSERT_TRUE(Shown("RewardPanel"));
    EXPECT_EQ(TextOf("RewardPanel/Card/Amount/Label gift_amount"), "1000");
    // With no gems stored, the label shows the 15 starting gems. The next check makes sure that
    // showing them does not write the key.
    EXPECT_EQ(TextOf("PlayerPanel/Gems/Label GemsAmount"), "15");
    EXPECT_FALSE(keys::gems.Has());
    Tap("RewardPanel/Card/Collect");
    EXPECT_EQ(keys::coins.Get(), 6000);
    EXPECT_FALSE(Shown("RewardPanel"));
    EXPECT_EQ(TextOf("PlayerPanel/Coins/Label CoinsAmount"), "6000");

    // Building the menu again shows that collecting was recorded in the stored keys. A panel that
    // was merely hidden would come back here and could pay a second time.
    scene().LoadScene("menu");
    Frames(3);
    EXPECT_FALSE(Shown("RewardPanel"));
    EXPECT_EQ(keys::coins.Get(), 6000);
}

TEST_F(MenuSceneTest, ProfileEditorKeepsAnEmptyNameOutButPushesEitherWay) {
    ReturningPlayer();
    OpenMenu();
    Tap("PlayerPanel/ProfileButton");
    ASSERT_TRUE(Shown("EditProfilePanel"));
    // Picked once, before the refused save, and never again. The stored avatar must still come out
    // as 3 after the second save.
    Tap("EditProfilePanel/Card/Avatar 3");
    auto* field = Object("EditProfilePanel/Card/PlayerNameInput")->GetComponent<engine::ui::InputField>();
    // Emptied directly, because typing only adds characters. It also means that "Bea" typed
    // further down is the whole name and not an addition to the old one.
    field->SetText("");
    // Starts after the menu has opened, so the counts cover just the saves below. The count runs
    // on: 1 after the refused name, 2 after the accepted one. The log is the evidence because
    // nothing answers at the save address in this test.
    engine::LogCapture log;
    Tap("EditProfilePanel/Card/Save");
    EXPECT_TRUE(Shown("EditProfilePanel")) << scene().name();
    EXPECT_EQ(keys::name.Get(), "Ann");
    EXPECT_EQ(log.Count("MatchId: Frist User"), 1);

    // Typed through the keyboard: the field sits above it, so the dialog stays where it is.
    auto* card = Object("EditProfilePanel/Card")->GetComponent<engine::ui::RectTransform>();
    const engine::Vector2 rest = card->anchoredPosition;
    Tap("EditProfilePanel/Card/PlayerNameInput");
    frontend_.TypeText("Bea");
    Frames(2);
    EXPECT_EQ(card->anchoredPosition.y, rest.y);
    Tap("EditProfilePanel/Card/Save");
    EXPECT_FALSE(Shown("EditProfilePanel"));
    EXPECT_EQ(keys::name.Get(), "Bea");
    EXPECT_EQ(keys::avatar.Get(), 3);
    EXPECT_EQ(log.Count("MatchId: Frist User"), 2);
    EXPECT_EQ(TextOf("PlayerPanel/Label menu_player_name"), "Bea");
}

// The balance of 2500 is chosen to sit on the edge: Jaffna at 5000 is out of reach by 2500, while
// Galle at 2500 takes all of it and must still be allowed.
TEST_F(MenuSceneTest, CityTablesTakeTheStakeTheBalanceCovers) {
    engine::Scene::Register("CarromOnline", [](engine::Scene& s) { s.CreateObject("OnlineStub"); });
    ReturningPlayer(2500);
    OpenMenu();
    Tap("MenuPanel/PlayOnline");
    ASSERT_TRUE(Shown("BetPanel"));
    EXPECT_FALSE(Shown("MenuPanel"));

    menu->OnPlayGameClicked(City::JAFFNA);
    ASSERT_TRUE(Shown("NoCoinsPanel"));
    EXPECT_EQ(menu->noCoinsDetail->text, "You need 2500 more coins.");
    // City and stake are already set although the table was refused. Code that reads them cannot
    // take them as proof that a match has begun.
    EXPECT_EQ(LevelManager::instance->city, City::JAFFNA);
    EXPECT_EQ(LevelManager::instance->gameBet, Bet::BET_5K);
    // A scene change may take effect a frame later, so the name is checked only after two frames
    // have passed.
    Frames(2);
    EXPECT_EQ(scene().name(), "menu");
    Tap("NoCoinsPanel/Card/Ok");
    EXPECT_FALSE(Shown("NoCoinsPanel"));

    menu->OnPlayGameClicked(City::GALLE);
    Frames(2);
    EXPECT_EQ(scene().name(), "CarromOnline");
    EXPECT_EQ(LevelManager::instance->gameMode, GameMode::MULTIPLAYER);
    EXPECT_EQ(LevelManager::instance->gameBet, Bet::BET_2500);
}

TEST_F(MenuSceneTest, PrivateRoomIsCreatedOrJoinedByItsCode) {
    engine::Scene::Register("CarromOnline", [](engine::Scene& s) { s.CreateObject("OnlineStub"); });
    ReturningPlayer();
    OpenMenu();
    Tap("MenuPanel/PlayFriends");
    Tap("PrivateGamePanel/Card/CreateRoom");
    EXPECT_EQ(scene().name(), "CarromOnline");
    EXPECT_EQ(LevelManager::instance->gameMode, GameMode::CREATE_ROOM);

    // The menu scene was replaced by the online one, so its objects are gone. Opening it again
    // also refreshes the fixture's pointers.
    OpenMenu();
    Tap("MenuPanel/PlayFriends");
    Tap("PrivateGamePanel/Card/JoinPanel/JoinRoom");
    Tap("RoomIdPanel/Card/Join");  // no code yet: nothing happens
    EXPECT_EQ(scene().name(), "menu");
    Tap("RoomIdPanel/Card/RoomNameField");
    // The letter must be dropped before the length is counted. "12a34" then gives "1234", whereas
    // a limit applied first would cut it to "12a3" and leave "123".
    frontend_.TypeText("12a34");  // digits only, four at most
    Frames(2);
    Tap("RoomIdPanel/Card/Join");
    EXPECT_EQ(scene().name(), "CarromOnline");
    EXPECT_EQ(LevelManager::instance->gameMode, GameMode::JOIN_ROOM);
    EXPECT_EQ(LevelManager::instance->roomName, "1234");
}

TEST_F(MenuSceneTest, ASceneThisBuildLacksLeavesThePlayerInTheMenu) {
    ReturningPlayer();
    OpenMenu();
    engine::LogCapture log;
    // Guards the premise: if a scene of this name is ever registered, the test stops here instead
    // of failing in a confusing way below.
    ASSERT_FALSE(engine::Scene::IsRegistered("CarromTournament"));
    EXPECT_FALSE(menu->LoadScene("CarromTournament"));
    Frames(2);
    EXPECT_EQ(scene().name(), "menu");
    EXPECT_TRUE(log.Contains("Scene \"CarromTournament\" is not in this build yet; staying in the menu."));
    EXPECT_TRUE(Shown("Notice"));
    // Nothing is tapped here, so the notice has to go away by itself within these frames.
    Frames(150);
    EXPECT_FALSE(Shown("Notice"));
}

// The three keys below are what a match leaves behind after a level gain. The menu finds level_up
// at 1 when it opens, shows the panel and clears the flag straight away.
TEST_F(MenuSceneTest, LevelUpIsShownOnceAndPaysOnce) {
    ReturningPlayer(5000);
    keys::xp.Set(300);
    keys::level.Set(2);
    keys::level_up.Set(1);
    OpenMenu();
    ASSERT_TRUE(Shown("LevelUpPanel"));
    EXPECT_EQ(keys::level_up.Get(), 0);  // already cleared: quitting now forfeits the reward
    EXPECT_EQ(menu->levelNumber->text, "2");
    Tap("LevelUpPanel/Card/Collect");
    EXPECT_EQ(keys::coins.Get(), 6000);
    EXPECT_FALSE(Shown("LevelUpPanel"));
    // A direct call, as a second quick tap on the button would make. The first collect took 5000
    // to 6000, and this one must add nothing.
    menu->CollectLevelUpCoins();
    EXPECT_EQ(keys::coins.Get(), 6000);

    // A gain over a threshold from a match shows the panel again while the menu is open.
    LeaderBoardManager::instance->UpdatePlayerPoints(200);
    // The stored 300 xp and the gain of 200 make 500, enough for level 3. No scene load comes
    // between, so the open menu must react to the gain itself.
    EXPECT_TRUE(Shown("LevelUpPanel"));
    EXPECT_EQ(menu->levelNumber->text, "3");
}

TEST_F(MenuSceneTest, MasterStrikeIsReadyOneDayAndOneMillisecondAfterTheLastStart) {
    // Times are whole ticks, so the limit can be tested exactly: one tick before start + wait is
    // too early, and start + wait itself is ready.
    const int64_t start = engine::DateTime{2024, 3, 1, 10, 0, 0}.Ticks();
    const int64_t wait = MenuManager::kMasterStrikeWaitTicks;
    struct Case {
        const char* name;
        int showHelp;
        // Empty means that the key is absent, which is how a player who never played this mode
        // looks.
        std::optional<int64_t> stored;
        int64_t now;
        bool ready;
    };
    const Case cases[] = {
        {"Ann", 0, start, start + wait - 1, false}, {"Ann", 0, start, start + wait, true},
        {"Ann", 0, std::nullopt, start, true},   // never played
        {"", 0, std::nullopt, start, false},     // no profile yet
        {"Ann", 1, std::nullopt, start, false},  // tutorial not done
    };
    for (const auto& c : cases) {
        // Each case starts from an empty store. Otherwise a name or a start time from the case
        // before would stand in for one that this case leaves out.
        platform::PlayerPrefs::DeleteAll();
        if (*c.name) keys::name.Set(c.name);
        keys::show_help.Set(c.showHelp);
        if (c.stored) keys::master_strike_time.Set(std::to_string(*c.stored));
        engine::Clock::SetOverride(engine::DateTime::FromTicks(c.now));
        EXPECT_EQ(MenuManager::IsMasterStrikeReady(), c.ready) << c.name << c.showHelp << (c.now - start);
    }
    // The override belongs to the whole process. Left in place, it would freeze the clock for the
    // tests that follow.
    engine::Clock::SetOverride(std::nullopt);
}

TEST_F(MenuSceneTest, CityCardsSnapBackFromAShortDragAndMoveOneForALongOne) {
    ReturningPlayer(100);
    OpenMenu();
    menu->OnMultiplyerClicked();
    Frames(3);
    auto* cards = scene().FindObjectOfType<Carousel2>();
    ASSERT_NE(cards, nullptr);
    const engine::Vector2 at = ScreenCentre(*Object("BetPanel/City COLOMBO"));
    // Pulls the finger left by dx in four equal steps, for 20 that is 5, 10, 15 and 20, then
    // optionally jumps to a farther point before the release. The 40 frames let the cards come to
    // rest before the index is read.
    auto drag = [&](float dx, float further) {
        frontend_.PointerDown(at);
        for (int i = 1; i <= 4; ++i) frontend_.PointerMove({at.x - dx * i / 4, at.y});
        if (further) frontend_.PointerMove({at.x - further, at.y});
        frontend_.PointerUp();
        Frames(40);
    };
    drag(20, 0);
    EXPECT_EQ(cards->CurrentIndex(), 0);
    EXPECT_FALSE(Shown("NoCoinsPanel"));  // a drag is no tap
    // The finger ends 300 to the left, yet the row moves from card 0 to card 1 only. A longer pull
    // does not skip cards.
    drag(31, 300);
    EXPECT_EQ(cards->CurrentIndex(), 1);
    // A tap on the card in front plays that table.
    Tap("BetPanel/City DAMBULLA");
    EXPECT_TRUE(Shown("NoCoinsPanel"));
    // This table costs 500 and the balance is 100, hence 400 more.
    EXPECT_EQ(menu->noCoinsDetail->text, "You need 400 more coins.");
}

TEST_F(MenuSceneTest, GemsTradeForCoinsOnlyWhileThereAreEnough) {
    ReturningPlayer(5000);
    OpenMenu();
    Tap("PlayerPanel/Coins/Plus");
    // Ten gems buy 1000 coins: 15 - 10 leaves 5 gems, and 5000 coins become 6000. The trade works
    // although the starting gems were never stored.
    Tap("GemExchangePanel/Card/Offer 10/Trade");  // 15 starting gems cover it
    EXPECT_EQ(keys::gems.Get(), 5);
    EXPECT_EQ(keys::coins.Get(), 6000);
    EXPECT_FALSE(Shown("GemExchangePanel"));
    ASSERT_TRUE(Shown("AdRewardedPanel"));
    EXPECT_EQ(menu->rewardMessage->text, "You have received 1000 coins.");
    EXPECT_EQ(TextOf("PlayerPanel/Gems/Label GemsAmount"), "5");
    // The message has to be closed here, or the last check could not tell whether the refused
    // trade had opened it again.
    Tap("AdRewardedPanel/Card/Ok");
    Tap("PlayerPanel/Coins/Plus");
    Tap("GemExchangePanel/Card/Offer 10/Trade");  // 5 left: nothing happens
    EXPECT_EQ(keys::gems.Get(), 5);
    EXPECT_EQ(keys::coins.Get(), 6000);
    EXPECT_FALSE(Shown("AdRewardedPanel"));
}

TEST_F(MenuSceneTest, DeletingTheProfileStartsOverAsANewPlayer) {
    ReturningPlayer(8000);
    // Strikers are seeded as well, so that deletion has more than the basic profile to remove.
    keys::strikers.Set("0:4");
    keys::striker.Set(4);
    OpenMenu();
    menu->ShowSettings();
    Frames(2);
    Tap("SettingsPanel/Body/settings_delete");
    Tap("DeleteProfilePanel/Card/Keep");
    EXPECT_EQ(keys::name.Get(), "Ann");
    Tap("SettingsPanel/Body/settings_delete");
    Tap("DeleteProfilePanel/Card/Delete");
    Frames(2);
    EXPECT_EQ(scene().name(), "Chak");
    // Looks for the keys themselves and not their values, since reading a missing key could return
    // a default that looks like stored data.
    for (const char* key : {"name", "number", "coins", "strikers", "striker"})
        EXPECT_FALSE(platform::PlayerPrefs::HasKey(key)) << key;
}

TEST_F(MenuSceneTest, IntroPagesTurnOneASwipeAndStopAtBothEnds) {
    OpenMenu();
    auto* pager = scene().FindObjectOfType<CreateProfile>();
    ASSERT_NE(pager, nullptr);
    const engine::Vector2 at = ScreenCentre(*Object("LoginPanel/CartoonWindow"));
    auto swipe = [&](float dx) {  // a frame between the finger's steps, as on a device
        frontend_.PointerDown(at);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            frontend_.PointerMove({at.x + dx * i / 4, at.y});
            Frames(1);
        }
        frontend_.PointerUp();
        Frames(30);
        return pager->CurrentIndex();
    };
    EXPECT_EQ(swipe(200), 0);  // nothing before the first page
    EXPECT_EQ(swipe(-20), 0);  // too short
    // A finger moving left (negative dx) goes on a page and one moving right goes back. There are
    // three pages, so index 2 is the end.
    EXPECT_EQ(swipe(-400), 1);
    EXPECT_EQ(swipe(-400), 2);
    EXPECT_EQ(swipe(-400), 2);  // the last page stays
    EXPECT_EQ(swipe(200), 1);
    // The lit dot follows the page.
    EXPECT_GT(pager->pageDots[1]->color().a, pager->pageDots[0]->color().a);
}

TEST_F(MenuSceneTest, LeaderboardShowsTheRowsTheBackendServed) {
    BackendProcess backend;
    // Thirty players are more than the list shows, so the count of 20 below also checks the size
    // of a page.
    ASSERT_EQ(backend.Admin({"seed-players", "30"}), 0);
    LinkManager::LedarBordRankapiUrl = backend.Url() + "/games/carrom/api/v5/getRank.php";
    ReturningPlayer();
    OpenMenu();
    Tap("MenuPanel/BottomBar/Nav menu_nav_ranks");
    ASSERT_TRUE(Shown("LeaderBoardPanel"));
    GameObject* rows = Object("LeaderBoardPanel/Body/List/Content");
    ASSERT_NE(rows, nullptr);
    // Destroyed rows can stay among the children until the frame ends. Counting only those not
    // marked for destruction lets the test see the list empty right after the click, before
    // another frame runs.
    auto live = [&] {
        int n = 0;
        for (auto* t : rows->transform().children()) n += !t->gameObject().isPendingDestroy();
        return n;
    };
    ASSERT_TRUE(Pump([&] { return live() == 20; }));
    auto texts = rows->GetChild(0)->GetComponentsInChildren<Text>();
    EXPECT_EQ(texts[0]->text, "");  // a medal, not a number
    EXPECT_EQ(texts[2]->text.rfind("Seed ", 0), 0u) << texts[2]->text;
    // Index 4 is the fifth place. It carries its number as text, unlike the first row with its
    // medal.
    EXPECT_EQ(rows->GetChild(4)->GetComponentsInChildren<Text>()[0]->text, "5");
    EXPECT_EQ(TextOf("LeaderBoardPanel/Body/OwnRank/Label board_own_name"), "Ann");

    // Another tab empties the list at once and fetches it again.
    Object("LeaderBoardPanel/Body/Tabs/Tab Today")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(live(), 0);
    ASSERT_TRUE(Pump([&] { return live() == 20; }));
}

TEST_F(MenuSceneTest, SettingsSurviveARestart) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("carrom-menu-settings-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // The store is opened before the player is seeded, so the seed and the switches all land in
    // this directory.
    platform::PlayerPrefs::Open(dir.string());
    ReturningPlayer();
    OpenMenu();
    menu->ShowSettings();
    Frames(2);
    for (const char* row : {"Row settings_sound", "Row settings_music", "Row settings_chat",
                            "Row settings_vibration", "Row settings_custom"})
        Tap(std::string("SettingsPanel/Body/Switches/") + row);
    // A restart: the store is read back from its file and the menu built again.
    platform::PlayerPrefs::Open(dir.string());
    // One tap flips each switch: the first four go from on to off, and custom messages from off to
    // on. The test calls no Save() of its own before reopening the store.
    EXPECT_EQ(keys::audio.Get(), 0);
    EXPECT_EQ(keys::audioBG.Get(), 0);
    EXPECT_EQ(keys::ChatStatus.Get(), 0);
    EXPECT_EQ(keys::vibrate.Get(), 0);
    EXPECT_EQ(keys::show_custom_message.Get(), 1);
    scene().LoadScene("menu");
    Frames(3);
    // Goes through MenuManager::Instance because LoadScene() built a new menu. The fixture's menu
    // pointer is set only in OpenMenu() and still refers to the old one.
    EXPECT_EQ(MenuManager::Instance->audioToggle->sprite.name, "switchOff");
    EXPECT_EQ(MenuManager::Instance->vibrationToggle->sprite.name, "switchOff");
    EXPECT_EQ(MenuManager::Instance->messageToggle->sprite.name, "switchOn");
    // Emptied and saved while the directory still exists, and only then removed, so that the save
    // does not write to a path that is gone.
    platform::PlayerPrefs::DeleteAll();
    platform::PlayerPrefs::Save();
    std::filesystem::remove_all(dir);
}

// The language is chosen on the settings page, over the home page and the closed dialogs: when
// the player goes back, what was hidden during the switch must read in the new language too.
TEST_F(MenuSceneTest, ALanguageChosenInSettingsReachesEveryPanelAtOnce) {
    ReturningPlayer();
    platform::PlayerPrefs::SetString(LocalizationManager::kLanguageKey, "en");
    OpenMenu();
    // Collects the current text of every label that carries this id, hidden panels included. One
    // id can sit on several labels, and all of them must agree.
    auto labelsOf = [&](const std::string& id) {
        std::vector<std::string> texts;
        for (TextLocalizer* l : scene().FindObjectsOfTypeAll<TextLocalizer>())
            if (l->textID == id && l->textMeshPro) texts.push_back(l->textMeshPro->text);
        return texts;
    };
    const std::vector<std::string> ids{"menu_offline", "menu_nav_settings", "offline_choice_title",
                                       "menu_multiplayer"};
    std::map<std::string, std::string> english;
    // Text() answers in the current language, so the English wording has to be noted before the
    // switch.
    for (const auto& id : ids) english[id] = LocalizationManager::Text(id);

    Tap("MenuPanel/Nav menu_nav_settings");
    Tap("SettingsPanel/Body/Language");
    ASSERT_TRUE(Shown("LanguagePannel"));
    Tap("LanguagePannel/SinhalaButton");
    Tap("LanguagePannel/CloseButton");
    Tap("SettingsPanel/TitleBar/Back");
    ASSERT_EQ(LocalizationManager::Instance->GetCurrentLanguage(), "si");
    for (const auto& id : ids) {
        const std::string sinhala = LocalizationManager::Text(id);
        // If a translation were the same as the English, the comparison below could not tell a
        // switched label from an untouched one.
        ASSERT_NE(sinhala, english[id]) << id;
        const auto texts = labelsOf(id);
        // With no label found, the loop below would pass without having checked anything.
        ASSERT_FALSE(texts.empty()) << id;
        for (const auto& t : texts) EXPECT_EQ(t, sinhala) << id;
    }
    // A title the menu writes when its page opens.
    Tap("MenuPanel/PlayOnline");
    EXPECT_EQ(menu->screenTitle->text, LocalizationManager::Text("menu_multiplayer"));
    // The font has to change along with the words, as the new script needs one that contains its
    // letters.
    EXPECT_EQ(menu->screenTitle->fontFamily, LocalizationManager::Instance->GetFontForCurrentLanguage());

    // And back again.
    menu->GoBackToMenu();
    Frames(2);
    menu->Selectlangue();
    Frames(2);
    Tap("LanguagePannel/EnglishButton");
    Tap("LanguagePannel/CloseButton");
    for (const auto& id : ids)
        for (const auto& t : labelsOf(id)) EXPECT_EQ(t, english[id]) << id;
    platform::PlayerPrefs::SetString(LocalizationManager::kLanguageKey, "en");
}

TEST_F(MenuSceneTest, OfflineChoiceIsRememberedAndTheMatchShowsTheEquippedStriker) {
    ReturningPlayer();
    keys::strikers.Set("0:3");
    keys::striker.Set(3);
    OpenMenu();
    Tap("MenuPanel/PlayOffline");
    ASSERT_TRUE(Shown("OfflinePanel"));
    EXPECT_FALSE(Shown("OfflinePanel/Card/ComputerLevel"));  // Pass & Play by default
    Tap("OfflinePanel/Card/VsComputer");
    ASSERT_TRUE(Shown("OfflinePanel/Card/ComputerLevel"));
    Tap("OfflinePanel/Card/ComputerLevel/Level Hard");
    Tap("OfflinePanel/Card/Start");
    Frames(2);
    ASSERT_EQ(scene().name(), "CarromOffline");
    EXPECT_TRUE(LevelManager::instance->vsComputer);
    // Hard is the third level, counted from 0.
    EXPECT_EQ(LevelManager::instance->computerLevel, 2);
    EXPECT_EQ(LevelManager::instance->gameMode, GameMode::OFFLINE_MODE);
    auto* ball = scene().Find("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetComponent<engine::SpriteRenderer>()->sprite.name, "striker Orchid");
    // The equipped striker goes on "Ball" alone, while the one at the top keeps the classic look.
    EXPECT_EQ(scene().Find("Ball Top")->GetComponent<engine::SpriteRenderer>()->sprite.name, "striker Classic");

    scene().LoadScene("menu");
    Frames(3);
    EXPECT_TRUE(LevelManager::instance->vsComputer);
    // The choice must be in the stored keys too. LevelManager alone would hold it only while the
    // game runs.
    EXPECT_EQ(keys::offline_opponent.Get(), 1);
    EXPECT_EQ(keys::computer_level.Get(), 2);
}

TEST_F(MenuSceneTest, MoreGamesBannerOpensTheCardGameHereAndTheOthersInTheStore) {
    std::vector<std::string> opened;
    // Store links land in this list instead of opening a browser. The launcher holds a reference
    // to the local list, so it must be taken out again before the test returns.
    platform::UrlOpener::SetLauncher([&](const std::string& url) { opened.push_back(url); });
    ReturningPlayer();
    OpenMenu();
    auto* banners = Object("MenuPanel/Banners")->GetComponent<Carousel>();
    const engine::Vector2 at = ScreenCentre(*Object("MenuPanel/Banners"));
    // Swipes on until the last banner is in front. The ASSERT inside also ends the loop if a swipe
    // fails to move, which would otherwise repeat forever.
    while (banners->CurrentIndex() + 1 < static_cast<int>(banners->Elements.size())) {
        const int before = banners->CurrentIndex();
        frontend_.PointerDown(at);
        frontend_.PointerMove({at.x - 200, at.y});
        frontend_.PointerUp();
        Frames(30);
        ASSERT_EQ(banners->CurrentIndex(), before + 1);
    }
    Tap("MenuPanel/Banners");
    ASSERT_TRUE(Shown("MoreGamesPanel"));
    // A swipe on the panel over the banners leaves them where they are.
    frontend_.PointerDown(at);
    Frames(1);
    // Moves right by 60 a step, 240 in all. From the last banner that is the one direction that
    // could turn a page, so an unchanged index shows that the panel kept the swipe to itself.
    for (int i = 1; i <= 4; ++i) {
        frontend_.PointerMove({at.x + 60.0f * i, at.y});
        Frames(1);
    }
    frontend_.PointerUp();
    Frames(30);
    EXPECT_EQ(banners->CurrentIndex(), static_cast<int>(banners->Elements.size()) - 1);
    Tap("MoreGamesPanel/Box/Card/lk.tovenmar.ludo");
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=lk.tovenmar.ludo"});
    Tap("MoreGamesPanel/Box/Card/lk.tovenmar.cards");
    Frames(2);
    EXPECT_EQ(scene().name(), "offline");
    // Still one link: the card game is a scene of this program and must not go through the store.
    EXPECT_EQ(opened.size(), 1u);
    platform::UrlOpener::SetLauncher(nullptr);
}

TEST_F(MenuSceneTest, RatePromptArmedByAMatchShowsOnceADay) {
    ReturningPlayer();
    OpenMenu();
    EXPECT_FALSE(Shown("RateUsPanel"));
    // Arms the prompt as a finished match would. It is shown not here but when the menu is next
    // built, hence the reload.
    LevelManager::instance->showRateUs();
    scene().LoadScene("menu");
    Frames(3);
    ASSERT_TRUE(Shown("RateUsPanel"));
    Tap("RateUsPanel/Card/Later");
    EXPECT_FALSE(Shown("RateUsPanel"));
    scene().LoadScene("menu");
    Frames(3);
    EXPECT_FALSE(Shown("RateUsPanel"));  // the same day of the month
}

}  // namespace
}  // namespace game
