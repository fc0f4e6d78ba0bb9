#include <gtest/gtest.h>

#include "engine/ui/SnapStrip.h"

namespace {

using engine::ui::SnapStrip;

// Three items 100 units apart; the finger moves as many units as pixels.
SnapStrip Strip(int start = 1) {
    SnapStrip s;
    s.SetOffsets({0, 100, 200});
    s.Select(start, false);
    return s;
}

void Settle(SnapStrip& s) {
    for (int i = 0; i < 30; ++i) s.Tick(1.0f / 60);
}

TEST(SnapStrip, SwipesPastTheThresholdMoveOneItemAndShorterDragsSettleBack) {
    struct Case {
        int start;
        std::vector<float> drag;  // finger positions since the press
        int end;
    };
    const Case cases[] = {
        {1, {-20}, 1},             // under the threshold: back to where it was
        {1, {-31}, 2},             // to the left: the next item
        {1, {10, 31, 400}, 0},     // to the right, however far: one item back
        {1, {-31, -300, 300}, 2},  // one swipe per press
        {0, {40}, 0},              // nothing before the first
        {2, {-40}, 2},             // nothing after the last
    };
    for (const auto& c : cases) {
        SnapStrip s = Strip(c.start);
        s.Press();
        for (float d : c.drag) s.Drag(d, d);
        s.Release();
        Settle(s);
        EXPECT_EQ(s.current(), c.end) << c.start << " " << c.drag.back();
        EXPECT_FLOAT_EQ(s.position(), -100.0f * c.end);
        EXPECT_FALSE(s.settling());
    }
}

TEST(SnapStrip, FollowsTheFingerThenGlidesForAThirdOfASecond) {
    SnapStrip s = Strip(1);
    s.Press();
    s.Drag(-20, -20);
    EXPECT_FLOAT_EQ(s.position(), -120);
    s.Release();
    s.Tick(0.1f);  // 30% of the way back
    EXPECT_NEAR(s.position(), -114, 1e-3f);
    s.Tick(0.1f);
    EXPECT_TRUE(s.settling());
    s.Tick(0.14f);
    EXPECT_FALSE(s.settling());
    EXPECT_FLOAT_EQ(s.position(), -100);
    EXPECT_NEAR(SnapStrip::Approach(0.7f, 1.0f, 5, 0.1f), 0.85f, 1e-6f);
    EXPECT_FLOAT_EQ(SnapStrip::Approach(0.7f, 1.0f, 5, 1.0f), 1.0f);
}

}  // namespace
