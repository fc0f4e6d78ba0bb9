// Controls of the menu that must answer the player: a tick for a ticked reason, a refusal that
// says why, an offer that looks switched off, a locked card that stays locked, a status line that
// goes when it no longer applies, and a gift that waits for the first visit of a day.
#include "engine/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/backend/ReportUserManager.h"
#include "game/menu/Carousel.h"
#include "game/presentation/MoreGamesHandler.h"
#include "platform/device/RewardedVideo.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/menu/MenuSceneFixture.h"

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
    EXPECT_FALSE(toggle->graphic->enabled() && toggle->graphic->gameObject().activeInHierarchy());
    Tap("ReportPanel/Card/Reason Cheating");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->enabled() && toggle->graphic->gameObject().activeInHierarchy())
        << "the tick shows";
    Tap("ReportPanel/Card/Reason Cheating");
    EXPECT_FALSE(toggle->graphic->enabled());
    Tap("ReportPanel/Card/Reason Spam");

    // No online opponent yet: nothing goes out and the line says why.
    Tap("ReportPanel/Card/Submit");
    EXPECT_EQ(TextOf("ReportPanel/Card/Label report_message"),
              "No recent opponent to report. Play an online match first.");
    EXPECT_EQ(platform::HttpClient::Instance().InFlight(), 0u);
}

TEST_F(MenuAnswersTest, TheLockedMasterStrikeSaysWhyAndDoesNotOpen) {
    ReturningPlayer();
    keys::show_help.Set(1);  // the tutorial was skipped
    OpenMenu();
    ASSERT_TRUE(Shown("MenuPanelHelp/MasterStrikeLocked"));
    Tap("MenuPanelHelp/MasterStrikeLocked");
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
    keys::gems.Set(7);
    OpenMenu();
    Tap("PlayerPanel/Coins/Plus");
    ASSERT_TRUE(Shown("GemExchangePanel"));
    auto alpha = [&](const char* offer) {
        return Object(std::string("GemExchangePanel/Card/") + offer + "/Trade")
            ->GetComponent<engine::ui::CanvasGroup>()
            ->alpha;
    };
    EXPECT_EQ(alpha("Offer 5"), 1.0f);
    EXPECT_LT(alpha("Offer 10"), 0.5f);
    EXPECT_LT(alpha("Offer 25"), 0.5f);
    Tap("GemExchangePanel/Card/Offer 10/Trade");
    EXPECT_TRUE(NoticeSays("You need 3 more gems."));
    EXPECT_EQ(keys::gems.Get(), 7);
    EXPECT_TRUE(Shown("GemExchangePanel"));

    Tap("GemExchangePanel/Card/Offer 5/Trade");
    EXPECT_EQ(keys::gems.Get(), 2);
    Tap("AdRewardedPanel/Card/Ok");
    Tap("PlayerPanel/Coins/Plus");
    EXPECT_LT(alpha("Offer 5"), 0.5f) << "the look follows the balance";
}

TEST_F(MenuAnswersTest, TheEmptyNameLineGoesOnceANameIsTyped) {
    OpenMenu();
    ASSERT_TRUE(Shown("LoginPanel/JsonFulsePannel"));
    Tap("LoginPanel/JsonFulsePannel/Confirm");
    EXPECT_EQ(TextOf("LoginPanel/JsonFulsePannel/Label first_run_status"), "Name cannot be empty.");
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
    EXPECT_EQ(keys::existing_player_v1_5.Get(), 1) << "still due";

    engine::Clock::SetOverride(engine::DateTime{2026, 3, 10, 8, 0, 0});
    OpenMenu();
    EXPECT_TRUE(Shown("RewardPanel"));
    EXPECT_EQ(keys::menu_visit_day.Get(), "2026-03-10");
    Tap("RewardPanel/Card/Collect");
    OpenMenu();
    EXPECT_FALSE(Shown("RewardPanel"));
    engine::Clock::SetOverride(std::nullopt);
}

TEST_F(MenuAnswersTest, WatchAndEarnIsOfferedOnlyWhereThereIsAVideoService) {
    ReturningPlayer();
    for (bool service : {false, true}) {
        platform::RewardedVideo::SetOverride(service);
        OpenMenu();
        EXPECT_EQ(Object("MenuPanel/Banners/Banner menu_banner_video") != nullptr, service);
        auto* banners = Object("MenuPanel/Banners")->GetComponent<Carousel>();
        EXPECT_EQ(banners->Elements.size(), service ? 5u : 4u);
        // The last banner still opens the card game's panel, whatever comes before it.
        banners->onTap.Invoke(static_cast<int>(banners->Elements.size()) - 1);
        Frames(2);
        EXPECT_TRUE(menu->gameObject().scene().FindObjectOfType<MoreGamesHandler>()->panel->activeSelf()) << service;
    }
    platform::RewardedVideo::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace game
