// The connectivity watch: what a loss and a return do in each scene, and where the notice's
// button leads.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/startup/NetworkChecker.h"
#include "tests/game/startup/StartupFixture.h"

namespace game {
namespace {

using platform::Reachability;

// Drives the watch in two ways: by calling CheckNetworkStatus() for an immediate result, or by
// running frames until its own timed poll comes round.
class ConnectivityTest : public StartupFixture {
  protected:
    // Loads `scene` with the watch running and the network up, as seen by one poll.
    NetworkChecker& Connected(const std::string& name) {
        // The network is switched on only after the scene runs, and one poll is made by hand so
        // that the watch has seen a connection it can lose. The last two frames let through the
        // reload which that first sight causes on the splash. The returned checker outlives scene
        // changes: a test below keeps using it after loading another scene.
        scene().LoadScene(name);
        Frames(2);
        NetworkChecker* checker = NetworkChecker::instance;
        EXPECT_NE(checker, nullptr);
        Reachability::SetOverride(true);
        checker->CheckNetworkStatus();
        Frames(2);
        return *checker;
    }
    // Asks for activeInHierarchy, so a notice whose parent is hidden counts as not shown. Before
    // the watch exists the answer is false.
    bool NoticeShown() {
        auto* c = NetworkChecker::instance;
        return c && c->popupMassage && c->popupMassage->activeInHierarchy();
    }
    // Needs an existing notice. It fires the button's click directly, with no pointer involved,
    // then runs two frames so that a scene change it asks for is complete.
    void PressNoticeButton() {
        NetworkChecker::instance->popupMassage->FindChild("Box/ActionButton")
            ->GetComponent<engine::ui::Button>()
            ->Click();
        Frames(2);
    }
};

TEST_F(ConnectivityTest, FirstPollOnAConnectedDeviceReloadsTheSplashOnce) {
    Reachability::SetOverride(true);
    scene().LoadScene("Chak");
    Frames(2);
    int loads = scene().loadCount();
    // 720 frames are twelve seconds at 60 a second.
    Frames(60 * 12);  // two more polls: the network stays, nothing more happens
    EXPECT_EQ(scene().loadCount(), loads);
    EXPECT_EQ(seen_->Count("exit scene is loaded!"), 1);
    EXPECT_EQ(seen_->Count("Network connection restored."), 1);
    // Two loads in all: the one this test asks for and the one the first poll causes.
    EXPECT_EQ(seen_->Count("Loading scene Chak"), 2);
}

TEST_F(ConnectivityTest, AGameStartedWithoutNetworkShowsNothingUntilItHasBeenSeenAndLost) {
    scene().LoadScene("menu");
    // The fixture starts with the network off, so each poll here finds it missing. Never having
    // been connected, the watch has no loss to report.
    Frames(60 * 12);
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(NetworkChecker::instance->isConnected);
}

TEST_F(ConnectivityTest, LossInEachSceneAndWhereTheButtonLeads) {
    struct Case {
        const char* scene;
        bool notice;
        const char* buttonText;  // English label of the notice's button
        const char* after;       // scene after the button ("" = the game quits)
    };
    const Case cases[] = {
        {"CarromOnline", true, "Back to menu", "menu"},
        {"menu", true, "Restart", "Chak"},
        {"CarromOffline", false, nullptr, nullptr},
        {"CarromHelp", false, nullptr, nullptr},
        {"Chak", true, "Quit", ""},  // last: the game quits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        NetworkChecker& checker = Connected(c.scene);
        ASSERT_EQ(scene().name(), c.scene);
        // Drops the lines of the connection phase and of earlier cases, so the messages below can
        // only come from this loss.
        seen_->Clear();
        Reachability::SetOverride(false);
        // Six seconds, a little more than the gap between two polls.
        Frames(60 * 6);  // the next poll sees the loss
        EXPECT_FALSE(checker.isConnected);
        EXPECT_TRUE(seen_->Contains("Network connection lost!"));
        EXPECT_TRUE(seen_->Contains(std::string("Current Scene: ") + c.scene));
        EXPECT_EQ(NoticeShown(), c.notice);
        // The scenes without a notice carry null texts in the table, so they must not reach the
        // comparisons below.
        if (!c.notice) continue;
        auto* label =
            checker.popupMassage->FindChild("Box/ActionButton/Label")->GetComponent<engine::ui::Text>();
        EXPECT_EQ(label->text, c.buttonText);
        PressNoticeButton();
        EXPECT_FALSE(NoticeShown());
        if (*c.after) {
            EXPECT_EQ(scene().name(), c.after);
            // Leading to another scene must not also end the game.
            EXPECT_FALSE(engine_->quitRequested());
        } else {
            EXPECT_TRUE(seen_->Contains("Exiting the game due to network loss."));
            EXPECT_TRUE(engine_->quitRequested());
        }
    }
}

TEST_F(ConnectivityTest, ReturnHidesTheNoticeAndOnTheSplashStartsItAgain) {
    NetworkChecker& checker = Connected("menu");
    Reachability::SetOverride(false);
    checker.CheckNetworkStatus();
    ASSERT_TRUE(NoticeShown());
    Reachability::SetOverride(true);
    checker.networkcheak();  // the notice's retry button
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(scene().name(), "menu");

    Connected("Chak");
    Reachability::SetOverride(false);
    checker.CheckNetworkStatus();
    ASSERT_TRUE(NoticeShown());
    // Counted after Connected() has been through its own reload, so the difference below is down
    // to the return alone.
    int loads = scene().loadCount();
    Reachability::SetOverride(true);
    checker.CheckNetworkStatus();
    // One frame is enough, because a scene switch happens at the end of the frame that asked for
    // it.
    Frames(1);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(scene().loadCount(), loads + 1);
    EXPECT_EQ(scene().name(), "Chak");
}

}  // namespace
}  // namespace game
