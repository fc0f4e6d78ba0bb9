/*
 * Plays the master strike scene through its fixture, mostly by finger drags, strikes and button
 * taps, then compares the scene's fields, its visible panels and the stored values with what each
 * rule demands. An attempt starts with Play, goes on strike by strike until isOver, and its prize
 * reaches PlayerPrefs only when it is collected, on leaving the scene or at the next start. The
 * start time stored by Play, read against the overridden clock, decides whether the help panel or
 * the countdown shows. PlayAgain and Load bring a new scene, so ms has to point at the current
 * manager before it is read again.
 */
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "game/backend/LinkManager.h"
#include "game/backend/MatchDataSaver.h"
#include "game/profile/PendingPrize.h"
#include "game/profile/StoredKeys.h"
#include "tests/game/masterstrike/MasterStrikeFixture.h"
#include "tests/platform/http/LocalHttpServer.h"

using namespace game;
using platform::PlayerPrefs;

namespace {
// A used strike is known only by the tint of its marker. Each comparison adds 0 or 1, so two
// markers in the used colour return 2.
int UsedMarkers(const MasterStrikeManager& ms) {
    int used = 0;
    for (auto* m : ms.chanceSprites) used += m->color() == ms.chanceUnAvaibale;
    return used;
}
}  // namespace

using MasterStrikeTest = MasterStrikeFixture;

TEST_F(MasterStrikeTest, ThreePiecesStandOnOneSpotOfEachListAndTheStrikerWaitsForTheFreeAttempt) {
    ASSERT_EQ(ms->pucks.size(), 3u);
    // The order matters: pucks[0] must stand on a spot of firstPucks, pucks[1] on one of
    // secondPucks, and so on. A piece on a spot of another list fails.
    const std::vector<engine::Vector3>* lists[3] = {&ms->firstPucks, &ms->secondPucks, &ms->thirdPucks};
    for (size_t i = 0; i < 3; ++i) {
        engine::Vector3 at = ms->pucks[i]->transform().position();
        bool onList = false;
        // Spots are compared in the plane only, so a difference in depth does not count, and one
        // spot within 0.0001 is enough.
        for (engine::Vector3 spot : *lists[i])
            onList |= (engine::Vector2(spot) - engine::Vector2(at)).magnitude() < 1e-4f;
        EXPECT_TRUE(onList) << "piece " << i;
    }
    EXPECT_EQ(ms->chance, 3);
    EXPECT_EQ(ms->helpMessage->text, "Plot all coins using 3 strike");
    EXPECT_TRUE(Shown("HelpPanel"));
    EXPECT_FALSE(Shown("TimerPanel"));
    EXPECT_EQ(ms->initialMaxGemText->text, "10");

    // A pull before the free attempt shoots nothing.
    engine::Vector2 s = ms->playerStriker->transform().position();
    finger().Down(Screen(s));
    // The drag goes down one unit in six equal moves, the last of which (i = 6) reaches the full
    // distance.
    for (int i = 1; i <= 6; ++i) finger().Move(Screen(s + engine::Vector2{0, -1.0f} * (i / 6.0f)));
    finger().Up();
    // Twenty frames give a wrongly accepted pull the time to show up as movement. The start time
    // must be absent too, since only a started attempt may use up the day.
    Frames(20);
    EXPECT_FALSE(motion()->isMoving);
    EXPECT_FALSE(PlayerPrefs::HasKey(MasterStrikeManager::KEY_TIME));
}

// Pieces sunk strike by strike, and what the attempt pays.
struct Attempt {
    const char* name;
    // {2, 1} means two pieces on the first strike and the last one on the second. A 0 is a strike
    // that sinks nothing but is still used.
    std::vector<int> sinks;  // pieces pocketed by each strike
    int strikesUsed;
    const char* message;  // "" when no prize panel shows
    const char* key;
    // Includes what the player holds before the prize: 5000 coins + 7500 = 12500, 5000 + 500 =
    // 5500, and 15 gems + 10 = 25.
    int balance;  // after collecting
    const char* sound;
    // GoogleTest finds this by argument lookup and prints the row's name in a failure instead of
    // its raw bytes.
    friend void PrintTo(const Attempt& a, std::ostream* os) { *os << a.name; }
};

class MasterStrikeAttemptTest : public MasterStrikeFixture, public ::testing::WithParamInterface<Attempt> {};

TEST_P(MasterStrikeAttemptTest, EndsAndPaysByThePiecesPocketed) {
    const Attempt& a = GetParam();
    Play();
    for (int sink : a.sinks) {
        // Asked before each strike, so the attempt may not end early. With {2, 1} it must still be
        // open after two pieces, then closed after the third although one strike is left.
        ASSERT_FALSE(ms->isOver());
        Strike(sink);
    }
    EXPECT_TRUE(ms->isOver());
    EXPECT_EQ(UsedMarkers(*ms), a.strikesUsed);
    EXPECT_FALSE(Shown("OverflowInfoPanel"));
    EXPECT_FALSE(ms->IsPlayerTurn());
    // The row without a prize ends here, so its key, balance and sound are never read. Neither
    // currency may have been written to the store.
    if (std::string(a.message).empty()) {
        EXPECT_FALSE(Shown("RewardedPanel"));
        EXPECT_TRUE(Shown("ResultPanel"));
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        EXPECT_FALSE(PlayerPrefs::HasKey("gems"));
        return;
    }
    ASSERT_TRUE(Shown("RewardedPanel"));
    EXPECT_EQ(ms->rewardMessage->text, a.message);
    EXPECT_EQ(engine::AudioRecorder::Count(a.sound), 1);
    Tap("CollectButton");
    EXPECT_EQ(PlayerPrefs::GetInt(a.key, -1), a.balance);
    EXPECT_EQ(engine::AudioRecorder::Count("coin_collect"), 1);
    EXPECT_TRUE(Shown("ResultPanel"));

    // Once per scene: a later end of a strike shows and pays nothing more.
    ms->StrikeComplete();
    // Called directly, because the prize panel and its button are gone by now. A second payment
    // would raise the balance, for example from 12500 to 20000.
    ms->CollectReward();
    Frames(2);
    EXPECT_FALSE(Shown("RewardedPanel"));
    EXPECT_EQ(PlayerPrefs::GetInt(a.key, -1), a.balance);
}

INSTANTIATE_TEST_SUITE_P(
    Prizes, MasterStrikeAttemptTest,
    ::testing::Values(
        Attempt{"AllThreeInTwoStrikes", {2, 1}, 2, "You have earned 7500 coins", "coins", 12500, "gameover"},
        Attempt{"TwoInThree", {1, 0, 1}, 3, "You have earned 10 gems", "gems", 25, "win"},
        Attempt{"OneInThree", {0, 1, 0}, 3, "You have earned 500 coins", "coins", 5500, "win"},
        Attempt{"None", {0, 0, 0}, 3, "", "coins", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Back leaves for the menu from every state of the scene; a prize on show is collected first.
TEST_F(MasterStrikeTest, BackGoesToTheMenuAndKeepsAPrizeOnShow) {
    struct Case {
        const char* name;
        std::vector<int> sinks;  // strikes played before Back (none: not started)
        int coins;               // stored coins after Back, -1 when none were stored
    };
    for (const Case& c :
         {Case{"help panel", {}, -1}, Case{"mid-attempt", {1}, -1}, Case{"prize panel", {2, 1}, 12500}}) {
        SCOPED_TRACE(c.name);
        // The store is emptied before each load. Otherwise the start time left by the case before
        // would bring up the countdown instead of an open attempt.
        PlayerPrefs::DeleteAll();
        Load();
        // The case without strikes never starts, so Back is pressed on the help panel. {1} leaves
        // two pieces on the board and therefore no prize, while {2, 1} ends with 7500 coins on
        // show.
        if (!c.sinks.empty()) Play();
        for (int sink : c.sinks) Strike(sink);
        frontend_.PressBack();
        Frames(3);
        EXPECT_EQ(engine::Scene::Current().name(), "menu");
        EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), c.coins);
        // A prize paid on the way out must not stay owed as well, or the next start would pay it
        // again.
        EXPECT_EQ(PendingPrize::Owed(keys::coins), 0);
    }
}

// What a kill leaves is what was flushed: the store is read back from its file alone. The start
// that pays also tells the backend, once the endpoint directory gives the upload address.
TEST_F(MasterStrikeTest, APrizeOnShowWhenTheGameIsKilledIsPaidOnceAtTheNextStart) {
    carrom::testing::LocalHttpServer backend;
    // The handlers run on the server's threads, so the count is atomic and the body has a lock.
    std::atomic<int> pushes{0};
    std::mutex bodyLock;
    std::string pushed;
    backend.server.Get("/dir.json", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"SaveMAtchDataapiUrl":")" + backend.Url("/save") + "\"}", "application/json");
    });
    backend.server.Post("/save", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(bodyLock);
        // The body is stored before the count rises, both under the lock. Whoever sees the new
        // count and then takes the lock reads the body that belongs to it.
        pushed = req.body;
        ++pushes;
        res.set_content(R"({"status":"success"})", "application/json");
    });
    backend.Start();
    LinkManager::SetDirectoryUrl(backend.Url("/dir.json"));
    MatchDataSaver::ForgetAddress();
    // Frames at wall-clock pace, so the web answers arrive between them.
    auto pump = [&](const std::function<bool()>& done, int frames = 3000) {
        // The condition is asked before each frame and once more at the end, so one that comes
        // true in the last frame still counts. A condition that is never true simply runs all the
        // frames.
        for (int i = 0; i < frames && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };

    // The process id keeps test runs at the same time out of each other's folder. A leftover
    // folder with the same id is removed before the store opens.
    const auto dir = std::filesystem::temp_directory_path() / ("carrom-ms-kill-" + std::to_string(getpid()));
    const auto file = dir / "prefs.json", atKill = dir / "at-kill.json";
    std::filesystem::remove_all(dir);
    PlayerPrefs::Open(dir.string());
    Load();
    Play();
    Strike(2);
    Strike(1);
    ASSERT_TRUE(Shown("RewardedPanel"));
    // Taken while the panel is up and before Collect, so the copy holds exactly what a kill at
    // this moment would leave.
    std::filesystem::copy_file(file, atKill);
    // Killed: no scene teardown, nothing unflushed reaches the disk.
    auto restart = [&] {
        // The order matters: the engine goes first, then the copy replaces whatever its teardown
        // may have written to the file, and only then is the store read again.
        engine_.reset();
        std::filesystem::copy_file(atKill, file, std::filesystem::copy_options::overwrite_existing);
        PlayerPrefs::Open(dir.string());
    };
    restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PendingPrize::Owed(keys::coins), 7500);
    // Requests sent before the kill are left out of the count.
    const int pushesBefore = pushes;

    // The first start turns the debt into 5000 + 7500 = 12500 coins. The second must find the same
    // balance, not 20000.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "next start" : "the start after");
        engine_ = std::make_unique<engine::Engine>(frontend_);
        engine_->scene().LoadScene("CarromMasterStrike");
        // From here on the checks go through the store and the visible panels, not through ms,
        // whose scene went with the old engine.
        Frames(2);
        EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 12500);
        EXPECT_FALSE(Shown("RewardedPanel"));
        EXPECT_TRUE(Shown("TimerPanel")) << "the attempt was used";
        // Only the first start waits for an upload. The second has nothing to send and waits just
        // for the directory to load.
        ASSERT_TRUE(
            pump([&] { return LinkManager::Instance->apiLoaded && (start == 1 || pushes > pushesBefore); }));
        pump([] { return false; }, 200);  // a while longer: nothing more is sent
        EXPECT_EQ(pushes, pushesBefore + 1);
        {
            std::lock_guard lock(bodyLock);
            EXPECT_NE(pushed.find("12500"), std::string::npos) << pushed;
        }
        // Killed again: the payment was on disk already.
        std::filesystem::copy_file(file, atKill, std::filesystem::copy_options::overwrite_existing);
        restart();
        // Read from the file alone, so the raised balance and the cleared debt must both have been
        // flushed.
        EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 12500);
        EXPECT_EQ(PendingPrize::Owed(keys::coins), 0);
    }
    // These settings are static and would carry the local address into later tests.
    LinkManager::ResetToDefaults();
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(MasterStrikeTest, APocketedStrikerCostsItsStrikeAndComesBackToTheBaseline) {
    Play();
    engine::GameObject* ball = ms->playerStriker;
    ball->GetComponent<engine::CircleCollider2D>()->SetTrigger(false);
    float p = tuning::kPocketCentre;
    // The striker starts 0.4 from the pocket centre on both axes and moves diagonally towards it.
    ball->transform().SetPosition({-p + 0.4f, -p + 0.4f, 0});
    ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({-3, -3});
    // Set by hand, as no finger made this shot and the strike would otherwise not count as
    // running.
    motion()->isMoving = true;
    // The strike is spent, from 3 to 2, while goaled stays 0: the striker is not a piece.
    ASSERT_TRUE(Until([&] { return ms->chance == 2; }, 60 * 10));
    EXPECT_EQ(ms->goaled, 0);
    ASSERT_TRUE(Until([&] { return ms->IsPlayerTurn(); }, 60 * 5));
    EXPECT_NEAR(ball->transform().position().y, -tuning::kBaselineY, 1e-3);
    EXPECT_TRUE(ball->GetComponent<engine::CircleCollider2D>()->enabled());
    Strike(1);  // and it plays on as before
    EXPECT_EQ(ms->goaled, 1);
}

TEST_F(MasterStrikeTest, AFreeAttemptClosesTheChallengeForExactlyOneDay) {
    Play();
    EXPECT_EQ(PlayerPrefs::GetString(MasterStrikeManager::KEY_TIME), std::to_string(kNoon.Ticks()));
    EXPECT_FALSE(Shown("TimerPanel"));  // the running attempt shows no countdown

    engine::Clock::Advance(3.5);
    ms->PlayAgain();
    Frames(3);
    ms = MasterStrikeManager::Instance;
    EXPECT_TRUE(Shown("TimerPanel"));
    EXPECT_FALSE(Shown("HelpPanel"));
    // 86400 - 3.5 leaves 86396.5 seconds, and the half second is cut off, not rounded up.
    EXPECT_EQ(ms->timer->text, "23h 59m 56s");
    EXPECT_FALSE(ms->IsPlayerTurn());

    // 86,400,000 ms after the start it is still closed; a millisecond more opens it in place.
    engine::Clock::Advance(86400.0 - 3.5);
    Frames(1);
    EXPECT_EQ(ms->timer->text, "0h 00m 00s");
    EXPECT_TRUE(Shown("TimerPanel"));
    engine::Clock::Advance(0.001);
    Frames(1);
    EXPECT_FALSE(Shown("TimerPanel"));
    EXPECT_TRUE(Shown("HelpPanel"));
    Play();
    // The attempt opened in place shows its prize strip like any other.
    EXPECT_TRUE(Shown("OverflowInfoPanel"));
    EXPECT_EQ(ms->overFlowMaxCoinsText->text, "7500");
    EXPECT_EQ(ms->overFlowMaxGemText->text, "10");
    EXPECT_EQ(ms->overFlowMinCoinsText->text, "500");
}

TEST_F(MasterStrikeTest, AClockTurnedBackNeverOpensTheChallengeEarly) {
    Play();
    ms->PlayAgain();
    Frames(3);
    // Back two days: the closed day starts over from the clock's new reading.
    engine::Clock::SetOverride(kNoon.AddDays(-2));
    Frames(2);
    ms = MasterStrikeManager::Instance;
    EXPECT_TRUE(Shown("TimerPanel"));
    EXPECT_EQ(ms->timer->text, "24h 00m 00s");
    // The stored time is rewritten, not just ignored. If it stayed at noon, the wait would grow to
    // three days.
    EXPECT_EQ(PlayerPrefs::GetString(MasterStrikeManager::KEY_TIME),
              std::to_string(kNoon.AddDays(-2).Ticks()));
    engine::Clock::Advance(86400.0);
    Frames(1);
    EXPECT_TRUE(Shown("TimerPanel"));
    engine::Clock::Advance(0.001);
    Frames(1);
    EXPECT_TRUE(Shown("HelpPanel"));
}

TEST_F(MasterStrikeTest, AMissingOrUnreadableStoredTimeLeavesTheChallengeOpen) {
    // Text without digits, a number with a letter after it and a lone sign must each count as no
    // stored time, so the player is not locked out.
    for (const char* stored : {"", "yesterday", "636913312439118356x", "-"}) {
        PlayerPrefs::SetString(MasterStrikeManager::KEY_TIME, stored);
        Load();
        EXPECT_TRUE(Shown("HelpPanel")) << '"' << stored << '"';
        EXPECT_FALSE(Shown("TimerPanel")) << '"' << stored << '"';
    }
}

// Whole seconds are cut off, never rounded: 86399999 ms gives 86399 s, or 23h 59m 59s, and 999 ms
// gives zero. Hours are not padded, minutes and seconds have two digits.
TEST(MasterStrikeCountdownText, HoursMinutesAndSecondsOfWhatIsLeft) {
    struct Case {
        int64_t ms;
        const char* text;
    };
    for (const Case& c :
         {Case{86400000, "24h 00m 00s"}, Case{86399999, "23h 59m 59s"}, Case{3600000, "1h 00m 00s"},
          Case{3599999, "0h 59m 59s"}, Case{61000, "0h 01m 01s"}, Case{999, "0h 00m 00s"}})
        EXPECT_EQ(MasterStrikeManager::FormatRemaining(c.ms), c.text) << c.ms;
}
