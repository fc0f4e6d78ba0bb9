#include "game/striker/AimMath.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The one shot curve: nothing inside the dead zone, soft shots over the first part of the reach,
// full power at the reach and beyond; the computer shooter's inverse lands on the same launch.
TEST(AimMathTest, TheShotCurveRisesFromTheDeadZoneToFullPowerAtTheReachAndInverts) {
    constexpr float kReach = 1.4f, kPower = 20, kFull = AimMath::kHoldLimit * kPower;
    const float dead = AimMath::DeadZone(kReach);
    struct Case {
        float pull;
        float minSpeed, maxSpeed;
    };
    const Case cases[] = {
        {0.5f * dead, 0, 0},                          // a tap
        {dead, 0, 0},                                 // at the dead zone's edge
        {dead + 0.01f * kReach, 0.0001f, 0.01f * kFull},  // a touch shot
        {0.5f * kReach, 0.2f * kFull, 0.35f * kFull},     // half the reach: a soft-to-medium shot
        {kReach, kFull, kFull},                           // full power
        {2 * kReach, kFull, kFull},                       // never more
    };
    for (const Case& c : cases) {
        engine::Vector3 pull = AimMath::Pull({0, c.pull, 0}, {}, kReach);
        engine::Vector2 v = AimMath::Launch(pull, kReach, kPower, kPower);
        EXPECT_NEAR(v.x, 0, 1e-5f) << c.pull;
        EXPECT_GE(v.y, c.minSpeed - 1e-3f) << c.pull;
        EXPECT_LE(v.y, c.maxSpeed + 1e-3f) << c.pull;
        if (v.y <= 0) continue;
        engine::Vector2 back = AimMath::PullFor(v, kReach, kPower);
        EXPECT_NEAR(back.y, -std::min(c.pull, kReach), 1e-3f) << c.pull;  // the finger goes the other way
    }
}

}  // namespace
}  // namespace game
