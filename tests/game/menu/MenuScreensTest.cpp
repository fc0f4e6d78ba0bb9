// Every panel of the menu opens from the control a player uses, at phone and tablet-phone sizes.
// With CARROM_SHOTS set to a folder, each state is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/RendererSdl.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/LinkManager.h"
#include "game/backend/MatchDataSaver.h"
#include "game/menu/Carousel2.h"
#include "game/menu/MenuManager.h"
#include "game/offline/OflinePannelOFF.h"
#include "game/presentation/MoreGamesHandler.h"
#include "game/profile/FacebookLogin.h"
#include "game/profile/StoreManager.h"
#include "game/profile/StoredKeys.h"
#include "game/scenes/GameScenes.h"
#include "platform/device/Reachability.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace game {
namespace {

// Drives the real menu scene without a window and checks that panels come up from their controls,
// at two screen sizes and in two languages. SetUp isolates the run from stored settings and live
// servers, then builds the engine; a test seeds a player if it needs one, calls Open to load the
// menu, and works through Click and Expect with slash-separated object paths. Seeding has to come
// before Open, because the first frames already choose what to show from the stored state. Click
// presses a button directly, so whether a touch would reach a control is checked separately by
// raycasts.
struct Size {
    int w, h;
    const char* language;
};

class MenuScreensTest : public ::testing::TestWithParam<Size> {
  protected:
    // The order matters: stored settings and links are process-wide, so both are wiped first and
    // the test's own values written over them, all before a scene loads.
    void SetUp() override {
        engine::Log::SetPrintEnabled(false);
        platform::PlayerPrefs::DeleteAll();
        LinkManager::ResetToDefaults();
        // Every link set here points at this machine, so a run does not depend on a real backend.
        LinkManager::SetDirectoryUrl("http://127.0.0.1:1/endpoints.json");
        for (std::string* url : {&LinkManager::SaveMAtchDataapiUrl, &LinkManager::PlayerProfileUrl,
                                 &LinkManager::LedarBordRankapiUrl, &LinkManager::getWinnerNextapiUrl,
                                 &LinkManager::getPreviousWinners})
            *url = "http://127.0.0.1:1/none";
        MatchDataSaver::ForgetAddress();
        const Size s = GetParam();
        // Nothing is drawn between the pictures: software drawing of every frame is slow.
        frontend_ = std::make_unique<engine::HeadlessFrontend>(s.w, s.h);
        engine_ = std::make_unique<engine::Engine>(*frontend_);
        RegisterGameScenes();
        platform::Reachability::SetOverride(true);
        // Has to follow DeleteAll, which would wipe it, and precede Open, so that the menu is
        // built in this language.
        platform::PlayerPrefs::SetString("Language", s.language);
        if (const char* dir = std::getenv("CARROM_SHOTS")) {
            // Each size and language gets its own folder, such as 540x960_en, because the state
            // names repeat in every run and would overwrite each other.
            shots_ =
                std::string(dir) + "/" + std::to_string(s.w) + "x" + std::to_string(s.h) + "_" + s.language;
            std::filesystem::create_directories(shots_);
        }
    }
    // The engine goes first, while the settings and links its scene was using are still in place;
    // the process-wide overrides are undone afterwards for the next test.
    void TearDown() override {
        engine_.reset();
        platform::Reachability::SetOverride(std::nullopt);
        platform::PlayerPrefs::DeleteAll();
        LinkManager::ResetToDefaults();
        engine::Log::SetPrintEnabled(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step();
    }
    // The three pointers are null until this has run, and they belong to the menu scene, so they
    // are of no use once another scene has replaced it.
    void Open() {
        engine_->scene().LoadScene("menu");
        Frames(3);
        menu = MenuManager::Instance;
        login = engine_->scene().FindObjectOfType<FacebookLogin>();
        store = StoreManager::instance;
    }
    // Splits at the first slash: "OfflinePanel/Card/Start" looks up "OfflinePanel" in the whole
    // scene, even when inactive, then "Card/Start" below it. Returns null if either part is
    // missing, and the root itself if there is no slash.
    engine::GameObject* Object(const std::string& path) {
        auto slash = path.find('/');
        engine::GameObject* root = engine_->scene().FindIncludingInactive(path.substr(0, slash));
        return !root || slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1));
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so later clicks still
    // run and may report follow-on failures.
    void Click(const std::string& path) {
        auto* o = Object(path);
        ASSERT_NE(o, nullptr) << path;
        // A button inside a closed panel fails here, which is why the steps must open panels from
        // the outside in and close them from the inside out.
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        o->GetComponent<engine::ui::Button>()->Click();
        Frames(2);
    }
    // Expects the panel up and, when asked, writes the screen.
    void Expect(const std::string& state, const std::string& panel) {
        Frames(20);  // pop-ins settle
        auto* o = Object(panel);
        ASSERT_NE(o, nullptr) << state;
        // Only an expectation, so a panel that exists but is hidden still gets its picture, which
        // helps to see what was up instead.
        EXPECT_TRUE(o->activeInHierarchy()) << state;
        if (!shots_.empty()) {
            const Size s = GetParam();
            // The renderer exists for a single frame: attach, step once so that something is
            // drawn, save, detach. Saving must come before the detach. A run with pictures
            // therefore advances one frame more per state than a run without.
            frontend_->SetRenderer(engine::RendererSdl::CreateOffscreen(s.w, s.h));
            engine_->Step();
            frontend_->renderer()->SavePng(shots_ + "/" + state + ".png");
            frontend_->SetRenderer(nullptr);
        }
    }
    // Whether a tap at the centre of the panel's card lands on the panel.
    bool OnTop(const std::string& panel) {
        auto* rt = Object(panel + "/Card")->GetComponent<engine::ui::RectTransform>();
        // The rectangle is in canvas units and the raycast takes screen pixels, hence the scale
        // factor.
        engine::ui::Graphic* hit =
            engine::ui::EventSystem::RaycastTop(rt->canvasRect().center() * rt->canvas()->scaleFactor());
        // The topmost graphic is often a label or icon deep inside the card, so the walk goes up
        // through the parents until it meets the panel or runs out.
        for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == Object(panel)) return true;
        return false;
    }
    void Returning() {
        SeedReturningPlayer(12500);
        keys::xp.Set(320);
    }
    // Declared before the engine, which is built on it, so that it is also destroyed after it.
    std::unique_ptr<engine::HeadlessFrontend> frontend_;
    std::unique_ptr<engine::Engine> engine_;
    std::string shots_;
    MenuManager* menu = nullptr;
    FacebookLogin* login = nullptr;
    StoreManager* store = nullptr;
};

// No player is seeded, so the login panel comes up by itself. Confirming an empty name must keep
// that panel open, since the second Confirm click needs its button still active.
TEST_P(MenuScreensTest, FirstRunScreens) {
    Open();
    Expect("01_first_run", "LoginPanel/JsonFulsePannel");
    Click("LoginPanel/JsonFulsePannel/Confirm");
    Expect("02_first_run_empty_name", "LoginPanel/JsonFulsePannel/Label first_run_status");
    login->JsonName->SetText("Ann");
    Click("LoginPanel/JsonFulsePannel/Confirm");
    Expect("03_menu_before_tutorial", "MenuPanelHelp");
}

TEST_P(MenuScreensTest, EveryPanelOpensFromItsControl) {
    Returning();
    Open();
    Expect("04_menu", "MenuPanel");
    // One stop of the tour. An empty close leaves the panel open because the next step starts from
    // inside it.
    struct Step {
        const char* state;
        std::function<void()> open;
        const char* panel;
        std::function<void()> close;
    };
    const Step steps[] = {
        {"05_city_tables", [&] { Click("MenuPanel/PlayOnline"); }, "BetPanel",
         [&] { Click("BetPanel/Back"); }},
        {"06_private_game", [&] { Click("MenuPanel/PlayFriends"); }, "PrivateGamePanel", {}},
        {"07_join_room", [&] { Click("PrivateGamePanel/Card/JoinPanel/JoinRoom"); }, "RoomIdPanel",
         [&] {
             // Closes two panels, as the private game panel was left open by the step before.
             Click("RoomIdPanel/Card/Close");
             Click("PrivateGamePanel/Card/Close");
         }},
        {"08_offline_choice", [&] { Click("MenuPanel/PlayOffline"); }, "OfflinePanel", {}},
        {"09_offline_computer", [&] { Click("OfflinePanel/Card/VsComputer"); },
         "OfflinePanel/Card/ComputerLevel",
         [&] {
             // Close comes last: once the card is hidden, a click on anything in it would fail.
             Click("OfflinePanel/Card/PassAndPlay");
             Click("OfflinePanel/Card/Close");
         }},
        {"10_gem_exchange", [&] { Click("PlayerPanel/Coins/Plus"); }, "GemExchangePanel", {}},
        {"11_gems_traded", [&] { Click("GemExchangePanel/Card/Offer 5/Trade"); }, "AdRewardedPanel",
         [&] { Click("AdRewardedPanel/Card/Ok"); }},
        {"12_store", [&] { Click("MenuPanel/BottomBar/Nav menu_nav_store"); }, "StorePanel", {}},
        {"13_store_confirm", [&] { Click("StorePanel/Body/Scroll/Content/Striker Sunburst"); },
         "BuyConfirmDialog", [&] { Click("BuyConfirmDialog/Card/No"); }},
        {"14_store_short", [&] { Click("StorePanel/Body/Scroll/Content/Striker Diamond"); },
         "StoreNoCoinsPanel",
         [&] {
             // The store has been open since step 12, so it is left here, after the last step that
             // buys from it.
             Click("StoreNoCoinsPanel/Card/Ok");
             Click("StorePanel/TitleBar/Back");
         }},
        {"15_leaderboard", [&] { Click("MenuPanel/BottomBar/Nav menu_nav_ranks"); }, "LeaderBoardPanel", {}},
        {"16_winners", [&] { Click("LeaderBoardPanel/TitleBar/Winners"); }, "WinnersPage",
         [&] {
             // The winners page was opened from the leaderboard, which is still up behind it.
             Click("WinnersPage/TitleBar/Back");
             Click("LeaderBoardPanel/TitleBar/Back");
         }},
        {"17_invite", [&] { Click("MenuPanel/BottomBar/Nav menu_nav_invite"); }, "InvitePanel",
         [&] { Click("InvitePanel/Card/Close"); }},
        {"18_settings", [&] { Click("MenuPanel/BottomBar/Nav menu_nav_settings"); }, "SettingsPanel", {}},
        {"19_report", [&] { Click("SettingsPanel/Body/settings_report"); }, "ReportPanel",
         [&] { Click("ReportPanel/Card/Close"); }},
        {"20_delete_profile", [&] { Click("SettingsPanel/Body/settings_delete"); }, "DeleteProfilePanel",
         [&] {
             // Settings stayed open through the report and delete steps; this returns to the menu
             // for the profile steps.
             Click("DeleteProfilePanel/Card/Keep");
             Click("SettingsPanel/TitleBar/Back");
         }},
        {"21_profile_editor", [&] { Click("PlayerPanel/ProfileButton"); }, "EditProfilePanel", {}},
        {"21b_profile_editor_typing",
         [&] { Object("EditProfilePanel/Card/PlayerNameInput")->GetComponent<engine::ui::InputField>()->ActivateInputField(); },
         "EditProfilePanel", [&] { Click("EditProfilePanel/Card/Close"); }},
        {"22_watch_video", [&] { menu->watchAdClicked(); }, "WatchAdPanel",
         [&] { Click("WatchAdPanel/Card/Ok"); }},
        {"23_level_up",
         [&] {
             // Both values are stored before the call, which is what brings the panel up.
             keys::level_up.Set(1);
             keys::level.Set(3);
             menu->CanShowLevelUp();
         },
         "LevelUpPanel", [&] { Click("LevelUpPanel/Card/Collect"); }},
        {"24_rate_us", [&] { menu->rateUsPanel->SetActive(true); }, "RateUsPanel",
         [&] { Click("RateUsPanel/Card/Later"); }},
        {"25_quit", [&] { frontend_->PressBack(); }, "QuitPanel", [&] { Click("QuitPanel/Card/Stay"); }},
        {"26_no_coins", [&] { menu->OnPlayGameClicked(City::ELLA); }, "NoCoinsPanel",
         [&] { Click("NoCoinsPanel/Card/Ok"); }},
        {"27_notice_soon", [&] { menu->LoadScene("CarromTournament"); }, "Notice", {}},
        {"27_more_games", [&] { engine_->scene().FindObjectOfType<MoreGamesHandler>()->ShowMoreGames(); },
         "MoreGamesPanel", [&] { Click("MoreGamesPanel/Box/Card/Close"); }},
        {"28_force_update", [&] { menu->MarketAndroidVersion = 2; }, "ForceUpdatePanel", {}},
    };
    // The steps share one scene and run in table order, so moving or removing one can leave the
    // next without the control it clicks.
    for (const Step& s : steps) {
        s.open();
        Expect(s.state, s.panel);
        // A dialog opens over whatever it was opened from.
        if (Object(std::string(s.panel) + "/Card")) {
            EXPECT_TRUE(OnTop(s.panel)) << s.state;
        }
        // Calling an empty std::function throws, so the test for one is required.
        if (s.close) s.close();
        Frames(2);
    }
}

TEST_P(MenuScreensTest, MatchAgainstTheComputerFromTheMenu) {
    Returning();
    Open();
    Click("MenuPanel/PlayOffline");
    // The level buttons sit in a section that this choice reveals, so it must precede the level
    // click.
    Click("OfflinePanel/Card/VsComputer");
    Click("OfflinePanel/Card/ComputerLevel/Level Medium");
    Click("OfflinePanel/Card/Start");
    // Gives the match scene time to replace the menu before anything is looked up in it.
    Frames(3);
    Expect("30_match_vs_computer", "OfflineGameManager");
    engine_->scene().FindObjectOfType<OflinePannelOFF>()->StartGameOffline();
    Expect("31_match_vs_computer_started", "OfflineGameManager");
}

// Each city table has its quick pick in the stake row, all on the screen, each taking the tap at
// its centre and bringing its table to the front.
TEST_P(MenuScreensTest, EveryStakeOfTheCityTablesIsOnScreen) {
    Returning();
    Open();
    Click("MenuPanel/PlayOnline");
    const Size size = GetParam();
    auto* cards = Object("BetPanel/Cities")->GetComponent<Carousel2>();
    // Counts along with the city list, whose order must therefore match the order of the tables in
    // the carousel.
    int index = 0;
    for (const char* city : {"COLOMBO", "DAMBULLA", "GALLE", "JAFFNA", "KANDY", "ELLA"}) {
        const std::string chip = std::string("BetPanel/Pick ") + city;
        auto* o = Object(chip);
        ASSERT_NE(o, nullptr) << city;
        auto* rt = o->GetComponent<engine::ui::RectTransform>();
        const float scale = rt->canvas()->scaleFactor();
        // Canvas units again: both edges are scaled to pixels before being compared with the
        // screen width, for example 540. Only left and right are checked.
        const engine::Rect r = rt->canvasRect();
        EXPECT_GE(r.x * scale, 0) << city;
        EXPECT_LE((r.x + r.width) * scale, static_cast<float>(size.w)) << city;
        engine::ui::Graphic* hit = engine::ui::EventSystem::RaycastTop(r.center() * scale);
        bool onChip = false;
        for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            onChip = onChip || &t->gameObject() == o;
        EXPECT_TRUE(onChip) << city;
        // The raycast above proved that a touch would land here; this press then works on the
        // button itself.
        Click(chip);
        // Lets the carousel finish moving before its index is read.
        Frames(30);
        EXPECT_EQ(cards->CurrentIndex(), index) << city;
        EXPECT_TRUE(Object(chip + "/Selected")->activeSelf()) << city;
        ++index;
    }
    Expect("05_city_tables_last_stake", "BetPanel");
}

TEST_P(MenuScreensTest, ExistingPlayerGift) {
    Returning();
    // Removed after the seeding and before the menu loads, so the player has a save but lacks this
    // mark; the gift must then appear without a click.
    platform::PlayerPrefs::DeleteKey("existing_player_v1.5");
    Open();
    Expect("29_welcome_gift", "RewardPanel");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreensTest,
                         ::testing::Values(Size{540, 960, "en"}, Size{1080, 1920, "en"},
                                           Size{540, 960, "si"}),
                         [](const auto& info) {
                             // Gives names such as 1080x1920_en. GoogleTest requires them to be
                             // unique and made of letters, digits and underscores; 540x960 occurs
                             // twice, so the language has to be part of the name.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "_" +
                                    info.param.language;
                         });

}  // namespace
}  // namespace game
