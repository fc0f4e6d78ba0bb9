// The splash: stored defaults, the directory wait, the choice of the next scene, the loading
// sequence with its log lines, sound and particles, and the version texts.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/AudioManager.h"
#include "tests/game/backend/ClientFixture.h"
#include "tests/game/startup/StartupFixture.h"
#include "tests/platform/http/LocalHttpServer.h"
#include "tests/services/backend/BackendProcess.h"

namespace game {
namespace {

using platform::PlayerPrefs;

class SplashTest : public StartupFixture {};

TEST_F(SplashTest, FirstLaunchSetsItsDefaultsAndGoesToTheTutorialAfterTheLoadingSequence) {
    // Served before the splash starts, so that its first request is answered and the wait stays
    // short.
    ServeDirectory(1);
    StartSplash();
    // Read with a fallback of -1, which tells a key that was never written from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("ChatStatus", -1), 1);
    // Catches the splash while it is still loading, since the checks below need the live object.
    // Splash() is null outside this scene, hence the test before the call.
    ASSERT_TRUE(Pump([&] { return Splash() && Splash()->state() == LogChek::State::Loading; }));
    EXPECT_EQ(PlayerPrefs::GetInt("FristTimeUser", -1), 1);
    // Mirrors the rateStatus of 1 served above. The returning player's test serves 0 and expects 0
    // here.
    EXPECT_EQ(PlayerPrefs::GetInt("can_show_rate_us_Frist", -1), 1);
    EXPECT_EQ(Splash()->sceneToLoad, "CarromHelp");
    // The next scene is loaded in the background but held back until the bar has filled and the
    // pause is over.
    EXPECT_FALSE(Splash()->loadOperation()->allowSceneActivation);

    // Two seconds of filling, then the end sound and a one second pause before the switch.
    double loadingFrom = engine::Time::time();
    // Forgets earlier sounds, so that the count below covers the loading sequence only.
    engine::AudioRecorder::Clear();
    ASSERT_TRUE(InScene("CarromHelp"));
    // With a two second fill and a one second pause, the switch may come no sooner than three
    // seconds after loading was first seen.
    EXPECT_GE(engine::Time::time() - loadingFrom,
              LogChek::kLoadingFillSeconds + LogChek::kPauseAfterFillSeconds);
    EXPECT_EQ(engine::AudioRecorder::Count(std::string(AudioManager::PLAY_LODAREND)), 1);

    // Collects the three step lines in the order they were logged. Comparing the whole list
    // catches a missing, repeated or swapped line in one check.
    std::vector<std::string> order;
    for (const auto& [level, line] : seen_->Lines())
        for (const char* step :
             {"API loaded successfully. Starting the game...",
              "Loading Bar Fill Complete. Waiting for Scene to Load...", "Scene Loaded. Activating Scene..."})
            if (line == step) order.push_back(line);
    EXPECT_EQ(order, (std::vector<std::string>{"API loaded successfully. Starting the game...",
                                               "Loading Bar Fill Complete. Waiting for Scene to Load...",
                                               "Scene Loaded. Activating Scene..."}));
}

TEST_F(SplashTest, ReturningPlayerGoesToTheMenuAndStoredChoicesStay) {
    // This key marks the tutorial as done, and with it the splash chooses the menu over
    // CarromHelp.
    PlayerPrefs::SetInt("Chak_FristJson", 1);
    // The opposite of the default of 1, so a splash that overwrote stored choices would be caught.
    PlayerPrefs::SetInt("ChatStatus", 0);
    ServeDirectory(0);
    StartSplash();
    ASSERT_TRUE(InScene("menu"));
    EXPECT_EQ(PlayerPrefs::GetInt("ChatStatus", -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("FristTimeUser"));
    EXPECT_EQ(PlayerPrefs::GetInt("can_show_rate_us_Frist", -1), 0);
}

TEST_F(SplashTest, WaitsForTheDirectoryAsLongAsItTakesAndGoesOnWhenTheBackendComesUp) {
    // A port with nothing listening on it yet, so the first requests fail until the test starts a
    // server there.
    int port = carrom::testing::FreeLoopbackPort();
    LinkManager::SetDirectoryUrl("http://127.0.0.1:" + std::to_string(port) + "/" +
                                 LinkManager::kDirectoryPath);
    StartSplash();
    // Well past the loading time: still waiting, nothing loading, the bar empty.
    for (int i = 0; i < 600; ++i) Frames(1);
    ASSERT_NE(Splash(), nullptr);
    EXPECT_EQ(Splash()->state(), LogChek::State::WaitingForDirectory);
    EXPECT_EQ(Splash()->loadOperation(), nullptr);
    EXPECT_EQ(Splash()->loadingBar->fillAmount, 0);
    EXPECT_EQ(scene().name(), "Chak");
    EXPECT_TRUE(seen_->Contains("Waiting for the endpoint directory at " + LinkManager::DirectoryUrl()));

    // The local backend starts on that port; the directory object's next try finds it.
    directory_.Get(
        "/" + std::string(LinkManager::kDirectoryPath),
        [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    // Another process may have taken the port during the wait, and then the test has to stop here.
    ASSERT_TRUE(directory_.bind_to_port("127.0.0.1", port));
    // Kept in the fixture's member, because its destructor stops the server and joins this thread.
    thread_ = std::thread([this] { directory_.listen_after_bind(); });
    // The long limit leaves room for the directory object's pause before its next try and for the
    // loading sequence after it.
    EXPECT_TRUE(InScene("CarromHelp", 60));
}

// Counts the lines that begin with `start`, for messages that end in something variable such as an
// address or a time. rfind with position 0 can match only at the front, and each match adds 1.
int CountLines(const engine::LogCapture& log, const std::string& start) {
    int n = 0;
    for (const auto& [level, line] : log.Lines()) n += line.rfind(start, 0) == 0;
    return n;
}

TEST_F(SplashTest, WithoutABackendTheWaitIsLoggedOnceAndThenOnceAMinute) {
    StartSplash();
    // Two and a half minutes of waiting and retrying.
    for (int i = 0; i < 60 * 150; ++i) Frames(1);
    EXPECT_EQ(Splash()->state(), LogChek::State::WaitingForDirectory);
    EXPECT_EQ(CountLines(*seen_, "API not loaded. Cannot start game."), 0);
    EXPECT_EQ(CountLines(*seen_, "Waiting for the endpoint directory at "), 1);
    // The reminders fall at about 60 and 120 seconds; a third would come only at 180.
    EXPECT_EQ(CountLines(*seen_, "Still waiting for the endpoint directory after "), 2);
    // The directory object tried many times, but says so at most once a minute.
    ASSERT_NE(LinkManager::Instance, nullptr);
    EXPECT_GE(LinkManager::Instance->downloadsStarted(), 6);
    const int failures = CountLines(*seen_, "Failed to load API endpoints: ");
    EXPECT_GE(failures, 1);
    // With at least a minute between them, 150 seconds have room for three: one near the start,
    // one a minute later and one after two.
    EXPECT_LE(failures, 3);
    // A bound on the whole log, so that any other message repeated on each retry or frame would
    // show up here too.
    EXPECT_LE(seen_->Lines().size(), 40u);
}

// A player's state at launch and the scene that has to follow from it. PrintTo makes gtest show
// the case's name in its output in place of the raw bytes.
struct OfflineStart {
    const char* name;
    bool tutorialDone;
    const char* next;
    friend void PrintTo(const OfflineStart& c, std::ostream* os) { *os << c.name; }
};

// StartupFixture already brings gtest's Test base along, so the parameter is added through
// WithParamInterface. TestWithParam would bring in that base a second time.
class SplashOfflineTest : public StartupFixture, public ::testing::WithParamInterface<OfflineStart> {};

TEST_P(SplashOfflineTest, AfterFiveSecondsPlayOfflineOpensTheNextSceneAndTheDirectoryIsStillAwaited) {
    // Stored before the splash starts, as it decides which scene comes next.
    if (GetParam().tutorialDone) PlayerPrefs::SetInt("Chak_FristJson", 1);
    StartSplash();
    // Valid only while the splash scene is up, so nothing below the switch to the next scene may
    // use it.
    LogChek& splash = *Splash();
    ASSERT_NE(splash.offlineOffer, nullptr);
    // Four seconds, still short of the five after which the offer appears. The two more seconds
    // below bring the wait to six.
    for (int i = 0; i < 60 * 4; ++i) Frames(1);
    EXPECT_FALSE(splash.offlineOffer->activeSelf()) << "a short wait is a slow network";
    for (int i = 0; i < 60 * 2; ++i) Frames(1);
    ASSERT_TRUE(splash.offlineOffer->activeInHierarchy());
    EXPECT_FALSE(splash.loadingTrack->activeSelf()) << "the offer takes the empty bar's place";
    auto* button = splash.offlineOffer->FindChild("PlayOffline");
    ASSERT_NE(button, nullptr);
    // TapUi sends a real pointer press through the canvas and returns false for a hidden button,
    // so this also shows that the offer can be reached by touch.
    ASSERT_TRUE(TapUi(*button));
    ASSERT_TRUE(InScene(GetParam().next, 5));
    EXPECT_TRUE(LinkManager::playingWithoutDirectory);
    // Leaving the splash doesn't end the wait: online play stays closed until the directory
    // arrives.
    EXPECT_TRUE(LinkManager::OnlineWaitsForDirectory());
    // Only a first launch stores the key. For a returning player it is absent and reads as the
    // fallback 0.
    EXPECT_EQ(PlayerPrefs::GetInt("FristTimeUser", 0), GetParam().tutorialDone ? 0 : 1);
    EXPECT_GT(LinkManager::Instance->downloadsStarted(), 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, SplashOfflineTest,
                         ::testing::Values(OfflineStart{"FirstLaunch", false, "CarromHelp"},
                                           OfflineStart{"Returning", true, "menu"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashTest, ParticlesBurstFivePerTemplateInsideTheAnchors) {
    StartSplash();
    LogChek& splash = *Splash();
    // Systems already in the scene are taken off below, so only the burst is counted.
    int before = static_cast<int>(scene().FindObjectsOfType<engine::ParticleSystem>().size());
    splash.SpawnParticle();
    auto systems = scene().FindObjectsOfType<engine::ParticleSystem>();
    // Two templates with five particles each make ten.
    ASSERT_EQ(static_cast<int>(systems.size()) - before, 2 * LogChek::kParticlesPerTemplate);
    int hits = 0, circles = 0;
    // Passing the same anchor as both ends leaves the random range a single point. That yields the
    // anchor's own position, in the same coordinates the spawned particles use.
    engine::Vector3 a = splash.GetRandomPositionBetween(*splash.Pos1, *splash.Pos1);
    engine::Vector3 b = splash.GetRandomPositionBetween(*splash.Pos2, *splash.Pos2);
    for (auto* ps : systems) {
        engine::GameObject& obj = ps->gameObject();
        hits += obj.name == "Hit_particle";
        circles += obj.name == "Curcle_particle";
        EXPECT_EQ(&obj.transform().parent()->gameObject(), splash.canvas);
        engine::Vector3 p = obj.transform().position();
        // Neither anchor has to be the lower or the left one, so the bounds are sorted for each
        // axis. The 1e-4 allows for float rounding.
        EXPECT_GE(p.x, std::min(a.x, b.x) - 1e-4f);
        EXPECT_LE(p.x, std::max(a.x, b.x) + 1e-4f);
        EXPECT_GE(p.y, std::min(a.y, b.y) - 1e-4f);
        EXPECT_LE(p.y, std::max(a.y, b.y) + 1e-4f);
    }
    EXPECT_EQ(hits, LogChek::kParticlesPerTemplate);
    EXPECT_EQ(circles, LogChek::kParticlesPerTemplate);

    // One missing template is enough to refuse the whole burst: the message is logged and the
    // number of systems stays as it was.
    splash.Curcle_particlePrefab = nullptr;
    seen_->Clear();
    splash.SpawnParticle();
    EXPECT_TRUE(seen_->Contains("Particle Prefabs or Positions are not assigned!"));
    EXPECT_EQ(scene().FindObjectsOfType<engine::ParticleSystem>().size(), systems.size());
}

TEST_F(SplashTest, VersionLabelShowsTheNumberOrTheRawTextWhenItIsNotOne) {
    struct Case {
        const char* version;
        const char* shown;
    };
    // A text that reads as a number is shown in its shortest form, so 1.10 becomes 1.1 and 1.0
    // becomes 1. Anything else is shown unchanged, as with 1.6.2 or 1.6-beta; .5 also keeps its
    // form and gains no leading zero.
    const Case cases[] = {{"1.6", "Version: 1.6"},     {"1.0", "Version: 1"},
                          {"2", "Version: 2"},         {"1.10", "Version: 1.1"},
                          {"1.6.2", "Version: 1.6.2"}, {"1.6-beta", "Version: 1.6-beta"},
                          {".5", "Version: .5"},       {"", "Version: "}};
    for (const Case& c : cases) EXPECT_EQ(LogChek::VersionLabel(c.version), c.shown) << c.version;

    // Set before the splash starts, because that is when the label is written. The fixture puts
    // the version back afterwards.
    platform::AppInfo::SetVersion("2.0");
    StartSplash();
    EXPECT_EQ(Splash()->VertionNumber->text, "Version: 2");
}

TEST_F(SplashTest, NotificationPermissionIsAskedOnlyWhenNotGranted) {
    platform::Notifications::SetGrantedForTests(true);
    StartSplash();
    EXPECT_EQ(platform::Notifications::requestCount(), 0);
    platform::Notifications::SetGrantedForTests(false);
    // The splash is loaded afresh, so the permission is looked at again, and this time the missing
    // grant leads to one request.
    StartSplash();
    EXPECT_EQ(platform::Notifications::requestCount(), 1);
    EXPECT_TRUE(seen_->Contains("Push: no push service on this platform"));
}

// ---- the store version probe ----

TEST(PlayStoreVersion, ConvertVersionToFloat) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {{"1.2.3", 1.2f}, {"1.5", 1.5f}, {"12", 0},        {"", 0},
                          {"a.b", 0},      {"1.x.3", 0},  {"3.0.9.9", 3.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PlayStoreVersionChecker::ConvertVersionToFloat(c.text), c.value) << c.text;
}

// Built on ClientFixture, without the splash set-up, so it has to put the store address back
// itself.
class VersionProbeTest : public ClientFixture {
  protected:
    void TearDown() override {
        ClientFixture::TearDown();
        PlayStoreVersionChecker::SetStoreUrl(LaunchOptions().storeUrl);
    }
};

TEST_F(VersionProbeTest, ReadsTheLocalStorePageAndLogsEachOutcome) {
    carrom::testing::LocalHttpServer store;
    // The 20M comes before the label to show that the version is found by its label and not as the
    // first number on the page. The blanks around 1.7.2 must be gone from the logged text.
    store.server.Get("/listed", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<p>Size 20M</p><p>Current Version <b>  1.7.2 </b></p>", "text/html");
    });
    store.server.Get("/bare", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>no version here</html>", "text/html");
    });
    store.Start();
    // A page and the lines its probe must log. The last line matters most, because the loop waits
    // for it.
    struct Case {
        std::string path;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"/listed", {"Play Store Version: 1.7.2", "Converted Play Store Version (Float): 1.7"}},
        {"/bare", {"Failed to find version info on Play Store page."}},
        {"/missing", {"Error fetching Play Store version: HTTP/1.1 404 Not Found"}},
    };
    for (const Case& c : cases) {
        // The address has to be in place before the component is added, since the component
        // fetches the page on its own.
        PlayStoreVersionChecker::SetStoreUrl(store.Url(c.path));
        seen_->Clear();
        scene().CreateObject("Probe").AddComponent<PlayStoreVersionChecker>();
        // Waits for the final line only. The lines before it are logged earlier, so they can all
        // be checked at once afterwards.
        ASSERT_TRUE(Pump([&] { return seen_->Contains(c.lines.back()); })) << c.path;
        for (const std::string& line : c.lines) EXPECT_TRUE(seen_->Contains(line)) << c.path << ": " << line;
    }
}

}  // namespace
}  // namespace game
