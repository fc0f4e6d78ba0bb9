// The shared striker in the online scene, against a real relay on loopback: a bare relay client in
// the test is the other device and counts the aim's calls that reach it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/online/CarromGameManager.h"
#include "game/online/NetworkService.h"
#include "game/scenes/CarromOnlineScene.h"
#include "game/startup/LaunchOptions.h"
#include "game/striker/AimMath.h"
#include "game/striker/trajectoryScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/online/OnlineSceneFixture.h"
#include "tests/services/relay/RelayHarness.h"

using namespace game;
using platform::PlayerPrefs;
namespace mp = carrom::mp;
namespace ct = carrom::testing;

class OnlineAimTest : public OnlineSceneFixture {
  protected:
    void SetUp() override {
        OnlineSceneFixture::SetUp();
        // The other device: every striker that reaches it counts its dots calls.
        other_.client.OnInstantiate = [this](mp::NetworkView& v, const mp::InstantiateInfo& info) {
            if (info.TemplateName != "Ball") return;
            v.AddRpc("EnableOrDisableDots", [this](const mp::Args& a, const mp::RpcInfo&) {
                dotsCalls_.push_back(a.at(0).get<bool>());
            });
        };
    }
    // Waits as long as a call needs to cross the relay.
    void Settle() {
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    engine::Vector2 Screen(engine::Vector3 w) { return engine::Camera::main()->WorldToScreenPoint({w.x, w.y}); }

    std::vector<bool> dotsCalls_;
};

TEST_F(OnlineAimTest, TheShootersOwnDotsShowAndTheOtherDeviceIsToldOncePerChange) {
    ASSERT_NO_FATAL_FAILURE(StartMatchWithBea());
    engine::GameObject* ball = nullptr;
    engine::GameObject* dots = nullptr;
    ASSERT_TRUE(Until([&] { return (ball = OwnObject("Ball")) && (dots = OwnObject("Trajectory Dots")); }));
    auto* aim = ball->GetComponent<trajectoryScript>();
    ASSERT_NE(aim, nullptr);
    Settle();
    // This device's striker draws its line with this device's dots, not with none or the other's.
    EXPECT_EQ(aim->trajectoryDots, dots);
    EXPECT_EQ(dots->name, "Trajectory Dots");
    EXPECT_FALSE(dots->activeSelf());
    dotsCalls_.clear();

    // A long aim: press on the striker, pull back and hold for a second.
    aim->canStrike = true;
    const engine::Vector3 at = ball->transform().position();
    frontend_.PointerDown(Screen(at));
    for (int i = 1; i <= 4; ++i) frontend_.PointerMove(Screen({at.x, at.y - 0.5f * i, at.z}));
    for (int i = 0; i < 60; ++i) Frames(1);
    EXPECT_NEAR(engine::Vector2(aim->ballFingerDiff).magnitude(), AimMath::Reach(), 1e-3);
    EXPECT_TRUE(aim->dotsShown());
    EXPECT_TRUE(dots->activeSelf());
    // Back to a pull too short to aim: the line goes.
    frontend_.PointerMove(Screen({at.x, at.y - 0.05f, at.z}));
    for (int i = 0; i < 30; ++i) Frames(1);
    EXPECT_FALSE(aim->dotsShown());
    Settle();
    EXPECT_EQ(dotsCalls_, (std::vector<bool>{true, false}));
}
