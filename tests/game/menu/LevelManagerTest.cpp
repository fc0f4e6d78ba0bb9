/*
 * Tests the object that carries the menu's choices (mode, city, bet, rating prompt) from scene to
 * scene. Tests about its lifetime put it on a scene object and run frames, so that it registers
 * itself as the one instance, reads the store and removes later copies. Tests of plain rules build
 * it on the stack, where no scene is involved. The rating tests also depend on two shared states,
 * the overridden clock and the stored "last_day", which TearDown resets.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/menu/LevelManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/engine/EngineFixture.h"

namespace game {
namespace {

using platform::PlayerPrefs;

class LevelManagerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::DeleteAll();  // in memory: the store is never opened here
    }
    void TearDown() override {
        // The scene goes first, so anything its objects store while they are destroyed is wiped as
        // well.
        EngineFixture::TearDown();
        PlayerPrefs::DeleteAll();
        engine::Clock::SetOverride(std::nullopt);
    }
    // The frame lets the component start, which is when it becomes the instance and reads the
    // phone number. A LevelManager built on the stack gets neither.
    LevelManager& Create() {
        auto& manager = scene().CreateObject("LevelManager").AddComponent<LevelManager>();
        Frames(1);
        return manager;
    }
};

TEST_F(LevelManagerTest, DefaultsOfEveryField) {
    const LevelManager m;
    EXPECT_EQ(m.gameEndMod, GameEndMod::Won);
    EXPECT_TRUE(m.canShowRateUsPanel);
    EXPECT_FALSE(m.showRateUsFlag);
    EXPECT_EQ(m.gameMode, GameMode::MULTIPLAYER);
    EXPECT_EQ(m.gameBet, Bet::BET_250);
    EXPECT_EQ(m.city, City::COLOMBO);
    EXPECT_EQ(m.networkVersion, "carrom_v1");
    EXPECT_EQ(m.turnTime, 60.0f);
    EXPECT_EQ(m.opponentWaitingTime, 5.0f);
    EXPECT_EQ(m.initialMaxCoins, 7500);
    EXPECT_EQ(m.initilaMaxGems, 10);
    EXPECT_EQ(m.initialMinCoins, 500);
    EXPECT_EQ(m.rateUsIntervals, 0);
    EXPECT_EQ(m.MultiplayTimer, 59.0f);
    EXPECT_EQ(m.PrivetMatchTimer, 240.0f);
    EXPECT_EQ(LevelManager::OFFLINE_WIN_COINS, 250);
    EXPECT_EQ(LevelManager::WATCH_VIDEO_COINS, 500);
}

TEST_F(LevelManagerTest, LaterCopyDestroysItselfAndEarlierChoicesSurviveSceneLoads) {
    engine::Scene::Register("lm_first",
                            [](engine::Scene& s) { s.CreateObject("LM").AddComponent<LevelManager>(); });
    engine::Scene::Register("lm_second",
                            [](engine::Scene& s) { s.CreateObject("LM").AddComponent<LevelManager>(); });
    engine::LogCapture log;
    scene().LoadScene("lm_first");
    Frames(2);
    LevelManager* first = LevelManager::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(log.Contains("LevelManager initialized successfully."));
    // Both values differ from the defaults COLOMBO and MULTIPLAYER, so a fresh copy taking over
    // would be noticed below.
    first->city = City::KANDY;
    first->gameMode = GameMode::CREATE_ROOM;

    // This scene brings its own LevelManager. The copy must go and the first one must stay, at the
    // same address and with its choices.
    scene().LoadScene("lm_second");
    Frames(2);

    EXPECT_EQ(LevelManager::getInstance(), first);
    EXPECT_EQ(scene().FindObjectsOfType<LevelManager>().size(), 1u);
    EXPECT_EQ(first->city, City::KANDY);
    EXPECT_EQ(first->gameMode, GameMode::CREATE_ROOM);
    EXPECT_EQ(log.Count("Duplicate LevelManager instance found. Destroying this instance."), 1);
}

TEST_F(LevelManagerTest, InstanceIsClearedWhenItsObjectGoesAndGetterLogs) {
    LevelManager& m = Create();
    EXPECT_EQ(LevelManager::getInstance(), &m);
    engine::GameObject::Destroy(&m.gameObject());
    // Destroy takes effect with the frame, after which the getter must return null and not a stale
    // pointer.
    Frames(1);
    engine::LogCapture log;
    EXPECT_EQ(LevelManager::getInstance(), nullptr);
    EXPECT_TRUE(log.Contains("LevelManager instance is null. Ensure LevelManager is properly initialized."));
}

TEST_F(LevelManagerTest, PhoneNumberComesFromTheStoreWhenItStarts) {
    // Stored before Create, because the field is filled when the component starts.
    PlayerPrefs::SetString("number", "0771234567");
    LevelManager& m = Create();
    EXPECT_EQ(m.PhoneNumber, "0771234567");
    EXPECT_EQ(m.getPlayerNameNumber(), "0771234567");
    PlayerPrefs::DeleteKey("number");
    // The getter reads the store at each call, so the deleted key shows at once as no value.
    EXPECT_EQ(m.getPlayerNameNumber(), std::nullopt);
}

TEST_F(LevelManagerTest, UndefinedGameModeFallsBackWithAWarning) {
    LevelManager m;
    engine::LogCapture log;
    m.gameMode = GameMode::OFFLINE_MODE;
    EXPECT_EQ(m.GetGameMode(), GameMode::OFFLINE_MODE);
    EXPECT_FALSE(log.Contains("GameMode is not valid"));
    // A value outside the enum, as a bad cast could give. The getter answers MULTIPLAYER instead
    // of passing it on.
    m.gameMode = static_cast<GameMode>(9);
    EXPECT_EQ(m.GetGameMode(), GameMode::MULTIPLAYER);
    EXPECT_TRUE(log.Contains("GameMode is not valid. Defaulting to MULTIPLAYER."));
    m.gameEndMod = static_cast<GameEndMod>(-1);
    m.GetgameEndMod();
    // Only the level of the last log line is checked here, not the value returned.
    EXPECT_EQ(log.Lines().back().first, engine::LogLevel::Warning);
}

// Cities 0 to 5 have their own table. The numbers 6 and -1 lie outside and fall back to the bet of
// city 0.
TEST_F(LevelManagerTest, BetOfEachCityTable) {
    const struct {
        int city;
        Bet bet;
    } cases[] = {{0, Bet::BET_250}, {1, Bet::BET_500}, {2, Bet::BET_2500}, {3, Bet::BET_5K},
                 {4, Bet::BET_10K}, {5, Bet::BET_50K}, {6, Bet::BET_250},  {-1, Bet::BET_250}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelManager::GetBetFromCity(static_cast<City>(c.city)), c.bet) << c.city;
}

struct RateCase {
    const char* name;
    bool armed;
    std::optional<int> lastDay;  // stored "last_day"; nullopt: never stored
    int today;
    int interval;
    bool panelAllowed;
    bool expected;
    // 100 is no possible day of the month, so it can serve as the default that shows the key is
    // absent.
    int storedAfter;  // "last_day" afterwards (100 stands for "still absent")
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class RateUsGate : public LevelManagerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateUsGate, AnswersByDayOfMonthDistance) {
    const RateCase& c = GetParam();
    engine::Clock::SetOverride(engine::DateTime{2026, 3, c.today, 12});
    // An empty lastDay leaves the key out altogether, which is not the same as storing some day.
    if (c.lastDay) PlayerPrefs::SetInt("last_day", *c.lastDay);
    LevelManager m;
    m.showRateUsFlag = c.armed;
    m.rateUsIntervals = c.interval;
    m.canShowRateUsPanel = c.panelAllowed;

    // Asking is not free of effects: a yes also stores today as the last day. It is therefore
    // called once, and the stored value is read afterwards.
    EXPECT_EQ(m.canShowRateUs(), c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt("last_day", 100), c.storedAfter);
}

// The distance is the plain difference of the days of the month and must be above the interval.
// From 31 to 1 it is 30, which passes an interval of 29 but not one of 30. From 10 to 13 it is 3,
// refused at interval 3, while 14 gives 4 and passes. A refusal leaves the stored day as it was.
INSTANTIATE_TEST_SUITE_P(
    Days, RateUsGate,
    ::testing::Values(RateCase{"FirstAfterInstall", true, std::nullopt, 14, 0, true, true, 14},
                      RateCase{"NotArmed", false, std::nullopt, 14, 0, true, false, 100},
                      RateCase{"SameDayAgain", true, 14, 14, 0, true, false, 14},
                      RateCase{"MonthTurnIsThirtyDays", true, 31, 1, 29, true, true, 1},
                      RateCase{"MonthTurnWithinInterval", true, 31, 1, 30, true, false, 31},
                      RateCase{"DistanceEqualToIntervalIsTooSoon", true, 10, 13, 3, true, false, 10},
                      RateCase{"DistanceAboveInterval", true, 10, 14, 3, true, true, 14},
                      RateCase{"PanelSwitchedOff", true, 10, 20, 3, false, false, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelManagerTest, SecondCallOnTheSameDayIsRefused) {
    engine::Clock::SetOverride(engine::DateTime{2026, 7, 9, 8});
    LevelManager m;
    // Arms the question, which is off by default. The first yes stores day 9, so the second call
    // finds a distance of 0, not above the default interval of 0.
    m.showRateUs();
    EXPECT_TRUE(m.canShowRateUs());
    EXPECT_FALSE(m.canShowRateUs());
}

}  // namespace
}  // namespace game
