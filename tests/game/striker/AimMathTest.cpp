#include "game/striker/AimMath.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The offline launch counts the pull beyond the aim's threshold, stretched to full power at the
// hold limit; the computer shooter's inverse must land on the same launch.
TEST(AimMathTest, OnlyThePullBeyondTheThresholdLaunchesAndFullPullIsFullPower) {
    constexpr float kThreshold = AimMath::kAimThreshold, kLimit = AimMath::kHoldLimit, kPower = 20;
    struct Case {
        float pull;
        float speed;
    };
    const Case cases[] = {
        {0.2f, 0},                                         // inside the dead zone
        {kThreshold, 0},                                   // at the threshold
        {kThreshold + 0.011f, 0.015f * kPower},            // a touch shot
        {(kThreshold + kLimit) / 2, kLimit / 2 * kPower},  // half way: half power
        {kLimit, kLimit * kPower},                         // full pull, full power
    };
    for (const Case& c : cases) {
        engine::Vector2 v = AimMath::ShotForceBeyond({0, c.pull, 0}, kThreshold, kLimit, kPower, kPower);
        EXPECT_NEAR(v.x, 0, 1e-5f) << c.pull;
        EXPECT_NEAR(v.y, c.speed, 0.01f * kPower) << c.pull;
        if (c.speed <= 0) continue;
        engine::Vector2 pull = AimMath::PullFor(v, kThreshold, kLimit, kPower);
        EXPECT_NEAR(pull.y, -c.pull, 1e-4f) << c.pull;  // the finger goes the other way
    }
}

}  // namespace
}  // namespace game
