/*
 * Checks the conversion between screen and world points, calendar arithmetic in ticks, the clock
 * override and seeded random draws. The camera test runs in the engine fixture because it needs a
 * scene and a stepped frame, while the others call the static Clock and Random directly. Those two
 * keep their state between calls, so a test that changes the clock has to put it back.
 */
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

using CameraClockTest = EngineFixture;

TEST_F(CameraClockTest, ScreenToWorldFollowsACameraTurnedHalfAround) {
    auto& camObj = scene().CreateObject("Main Camera");
    camObj.tag = "MainCamera";
    auto& cam = camObj.AddComponent<Camera>();
    Frames(1);
    ASSERT_EQ(Camera::main(), &cam);
    // 540x960 screen, size 5: 96 pixels per unit; bottom-left origin.
    Vector3 centre = cam.ScreenToWorldPoint({270, 480, 0});
    EXPECT_NEAR(centre.x, 0, 1e-5);
    EXPECT_NEAR(centre.y, 0, 1e-5);
    // 96 pixels right is one unit, and 192 pixels down is two.
    Vector3 lowerRight = cam.ScreenToWorldPoint({270 + 96, 480 - 192, 0});
    EXPECT_NEAR(lowerRight.x, 1, 1e-4);
    EXPECT_NEAR(lowerRight.y, -2, 1e-4);

    // Half a turn negates both axes, so the same pixel now shows (-1, 2). Converting that back
    // must give the pixel again: 270 + 96 = 366 and 480 - 192 = 288.
    camObj.transform().SetEulerZ(180);
    Vector3 turned = cam.ScreenToWorldPoint({270 + 96, 480 - 192, 0});
    EXPECT_NEAR(turned.x, -1, 1e-4);
    EXPECT_NEAR(turned.y, 2, 1e-4);
    Vector3 back = cam.WorldToScreenPoint(turned);
    EXPECT_NEAR(back.x, 366, 1e-3);
    EXPECT_NEAR(back.y, 288, 1e-3);
}

TEST(ClockTest, TicksCountHundredNanosecondsFromYearOne) {
    EXPECT_EQ((DateTime{1, 1, 1}.Ticks()), 0);
    // A known value: 2000-01-01 00:00 is 630822816000000000 ticks.
    EXPECT_EQ((DateTime{2000, 1, 1}.Ticks()), 630822816000000000LL);
    DateTime t{2024, 2, 29, 23, 59, 30};
    // 45 seconds after 23:59:30 is 00:00:15 on the next day, 1 March in a leap year, which is day
    // 31 + 29 + 1 = 61.
    DateTime next = t.AddSeconds(45);
    EXPECT_EQ(next.year, 2024);
    EXPECT_EQ(next.month, 3);
    EXPECT_EQ(next.day, 1);
    EXPECT_EQ(next.minute, 0);
    EXPECT_EQ(next.second, 15);
    EXPECT_EQ(DateTime::FromTicks(t.Ticks()), t);
    EXPECT_EQ(next.DayOfYear(), 61);
    EXPECT_EQ((DateTime{2026, 12, 29}.DayOfWeek()), 2);  // a Tuesday
}

TEST(ClockTest, OverrideFreezesAndAdvances) {
    Clock::SetOverride(DateTime{2026, 1, 1, 12});
    EXPECT_EQ(Clock::Now().hour, 12);
    Clock::Advance(3600);
    EXPECT_EQ(Clock::Now().hour, 13);
    // Returns to the real time; a frozen clock would leak into later tests.
    Clock::SetOverride(std::nullopt);
    EXPECT_GT(Clock::Now().year, 2000);
}

TEST(RandomTest, IntegerDrawsIncludeBothBoundsAndReplayWithASeed) {
    Random::InitState(42);
    bool sawLow = false, sawHigh = false;
    std::vector<int> first;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Between(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 4);
        sawLow |= v == 1;
        sawHigh |= v == 4;
        if (i < 10) first.push_back(v);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // The same seed must replay the sequence from its start, so the ten draws kept above come
    // again in order.
    Random::InitState(42);
    for (int v : first) EXPECT_EQ(Random::Between(1, 4), v);
}
