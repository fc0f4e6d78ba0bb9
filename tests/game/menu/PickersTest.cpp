// The avatar reel and the screen fitting of the menu.
#include <gtest/gtest.h>

#include "game/menu/AspectRationHandler.h"
#include "game/menu/AvatarSlotScroll.h"
#include "game/menu/LevelManager.h"
#include "game/menu/MainMenuBG.h"
#include "game/presentation/AvatarArt.h"
#include "game/presentation/HudWidgets.h"
#include "game/presentation/SlotWindow.h"
#include "tests/engine/EngineFixture.h"

namespace game {
namespace {

// Checks the avatar reel frame by frame and the menu's fitting tables by value. Reel builds a slot
// with a window, the reel and an entry label, and the test then starts it, lets it roll and gives
// it a stop index. The fitting test needs no scene, as it calls two static functions.
class ReelTest : public EngineFixture {
  protected:
    AvatarSlotScroll& Reel(int avatars) {
        auto& slot = scene().CreateObject("Slot");
        auto& window = slot.AddComponent<SlotWindow>();
        window.side = 200 / SlotWindow::kCanvasUnitsPerWorld;  // a 200-unit slot
        auto& reel = slot.AddComponent<AvatarSlotScroll>();
        for (int i = 0; i < avatars; ++i) reel.avatarList.push_back(AvatarPicture(i));
        // One window plays both parts, so the offset and the first picture checked later come from
        // the same object.
        reel.slotContainer = &window;
        reel.slotImage = &window;
        reel.entruCoin = &scene().CreateObject("Entry").AddComponent<WorldLabel>();
        return reel;
    }
};

TEST_F(ReelTest, StopsOnTheAvatarOfTheIndexModuloTheList) {
    // Must exist before its instance is used below; the mode and bet decide the label's text.
    scene().CreateObject("LevelManager").AddComponent<LevelManager>();
    LevelManager::instance->gameMode = GameMode::MULTIPLAYER;
    LevelManager::instance->gameBet = Bet::BET_500;
    auto& reel = Reel(5);
    reel.SetStopIndex(3);  // not rolling yet: ignored
    EXPECT_EQ(reel.targetIndex, -1);
    reel.StartScrollingAnimation();
    EXPECT_EQ(reel.entruCoin->text, "1000");
    Frames(150);  // 2.5 s at 200 units/s over a 200-unit slot: two and a half pictures on
    EXPECT_EQ(reel.currentIndex, 2);
    // 7 modulo 5 avatars is 2, the picture already current, so the reel only has to settle until
    // its offset is 0.
    reel.SetStopIndex(7);
    EXPECT_FALSE(reel.isScrolling);
    Frames(40);
    EXPECT_EQ(reel.currentIndex, 2);
    EXPECT_EQ(reel.targetIndex, 2);
    EXPECT_TRUE(reel.stopped());
    EXPECT_EQ(reel.slotContainer->offset.y, 0);
    EXPECT_EQ(reel.slotImage->first, 2);
    // The same bet stays set, so the empty label comes from the mode alone.
    LevelManager::instance->gameMode = GameMode::CREATE_ROOM;
    reel.StartScrollingAnimation();
    EXPECT_EQ(reel.entruCoin->text, "");
}

TEST(ScreenFitting, CameraSizeAndBackgroundScaleFollowTheAspect) {
    // Pairs of aspect, width over height, and expected camera size: 0.5625 is a 9:16 phone, and
    // wider screens keep its 5.0.
    const std::pair<float, float> sizes[] = {{0.45f, 6.0f}, {0.5f, 5.6f}, {0.5625f, 5.0f}, {1.5f, 5.0f}};
    for (auto [aspect, size] : sizes) EXPECT_FLOAT_EQ(AspectRationHandler::SizeFor(aspect), size) << aspect;
    const std::pair<float, engine::Vector2> scales[] = {
        {0.45f, {0.52f, 0.55f}}, {0.5f, {0.46f, 0.8f}}, {0.6f, {0.58f, 0.53f}}, {0.75f, {0.7f, 0.56f}}};
    for (auto [aspect, s] : scales) {
        EXPECT_FLOAT_EQ(MainMenuBG::ScaleFor(aspect).x, s.x) << aspect;
        EXPECT_FLOAT_EQ(MainMenuBG::ScaleFor(aspect).y, s.y) << aspect;
    }
}

}  // namespace
}  // namespace game
