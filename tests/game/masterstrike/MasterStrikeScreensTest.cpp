// Renders the master strike at each of its screens into PNGs beside the test binary, for a
// developer to look at (help, playing with the prize table, aiming, prize, result, countdown).
#include <algorithm>

#include "tests/game/masterstrike/MasterStrikeFixture.h"

using namespace game;

class MasterStrikeScreensTest : public MasterStrikeFixture {
  protected:
    void Shot(const std::string& name) {
        scenetest::SaveFrame(frontend_, *engine_, "masterstrike_" + name + ".png");
    }
};

TEST_F(MasterStrikeScreensTest, EveryScreen) {
    Shot("help");
    Play();
    Shot("playing");

    engine::Vector2 s = ms->playerStriker->transform().position();
    finger().Down(Screen(s));
    for (int i = 1; i <= 6; ++i) finger().Move(Screen(s + engine::Vector2{0.3f, -1.0f} * (i / 6.0f)));
    Frames(8);
    ASSERT_TRUE(ms->striker->dotsShown());
    Shot("aim");
    finger().Up();
    ASSERT_TRUE(Until([&] { return motion()->isMoving; }, 60));
    ASSERT_TRUE(Until([&] { return !motion()->isMoving; }, 60 * 20));

    while (!ms->isOver()) Strike(std::min<int>(2, static_cast<int>(ms->pucks.size())));
    Frames(30);
    ASSERT_TRUE(Shown("RewardedPanel"));
    Shot("reward");
    Tap("CollectButton");
    Shot("result");

    engine::Clock::Advance(5 * 3600 + 17 * 60 + 9);
    ms->PlayAgain();
    Frames(3);
    Shot("timer");
}
