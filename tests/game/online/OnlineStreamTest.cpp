// What the board costs the other device between shots, in the online scene against a real relay: a
// bare relay client in the test is the other device and counts the states that reach each of its
// views.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/GameObject.h"
#include "game/online/CarromGameManager.h"
#include "game/online/NetworkBody.h"
#include "game/online/NetworkService.h"
#include "tests/game/online/OnlineSceneFixture.h"

using namespace game;
namespace mp = carrom::mp;

namespace {
struct Heard : mp::ObservedState {
    int records = 0;
    void WriteState(mp::StateWriter&) override {}
    void ReadState(mp::StateReader&, const mp::StateInfo&) override { ++records; }
};
}  // namespace

class OnlineStreamTest : public OnlineSceneFixture {
  protected:
    void SetUp() override {
        OnlineSceneFixture::SetUp();
        other_.client.OnInstantiate = [this](mp::NetworkView& v, const mp::InstantiateInfo& info) {
            templates_[v.ViewID()] = info.TemplateName;
            v.AddObserved(&heard_[v.ViewID()]);
        };
    }
    int Heard(bool striker) {
        int n = 0;
        for (auto& [id, h] : heard_)
            if ((templates_[id] == "Ball") == striker && templates_[id] != "Trajectory Dots") n += h.records;
        return n;
    }
    // The match begins and Bea makes her striker, as her device does; her bare client streams nothing
    // for it. copy: this device's copy of it.
    void HerStriker(mp::NetworkView*& hers, engine::GameObject*& copy) {
        ASSERT_NO_FATAL_FAILURE(StartMatchWithBea());
        hers = other_.client.Instantiate("Ball", {0, 1.741f, 0}, {});
        ASSERT_NE(hers, nullptr);
        ASSERT_TRUE(Until([&] { return (copy = NetworkService::Instance->ObjectOf(hers->ViewID())) != nullptr; }));
        Frames(30);
    }
    void Clear() {
        for (auto& [_, h] : heard_) h.records = 0;
    }
    std::map<int, ::Heard> heard_;
    std::map<int, std::string> templates_;
};

TEST_F(OnlineStreamTest, PiecesAtRestAndAStrikerSlidHereCostTheOtherDeviceAtMostOneState) {
    ASSERT_NO_FATAL_FAILURE(StartMatchWithBea());
    engine::GameObject* ball = nullptr;
    ASSERT_TRUE(Until([&] { return (ball = OwnObject("Ball")) != nullptr; }));
    // The opening's glides are over once half a second passes without a state (a slow machine may
    // start the first turn late).
    for (int quiet = 0; quiet < 20; ++quiet) {
        Clear();
        Frames(30);
        if (Heard(false) + Heard(true) == 0) break;
    }
    Clear();
    Frames(90);
    EXPECT_EQ(Heard(false), 0) << "pieces at rest were sent again";
    EXPECT_EQ(Heard(true), 0) << "a striker at rest was sent again";

    // Slid along the baseline a little every frame, as the handle under the board moves it.
    for (int i = 0; i < 40; ++i) {
        engine::Vector3 p = ball->transform().position();
        ball->transform().SetPosition({p.x + 0.01f, p.y, p.z});
        Frames(1);
    }
    Frames(60);
    EXPECT_LE(Heard(true), 1) << "the slide was streamed";
    EXPECT_EQ(Heard(false), 0);
}

TEST_F(OnlineStreamTest, AGlideTheOwnerStartsRunsOnThisDevicesCopyWithoutAnyStreamedState) {
    mp::NetworkView* hers = nullptr;
    engine::GameObject* copy = nullptr;
    ASSERT_NO_FATAL_FAILURE(HerStriker(hers, copy));
    const engine::Vector3 target{0.6f, 3.25f, 0};
    hers->RPC("MoveStrikerOut", mp::RpcTarget::All, {carrom::protocol::ToValue(carrom::protocol::Vector3{target.x, target.y, target.z})});
    float lastDistance = 1e9f;
    bool steady = true;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        engine::Vector3 p = copy->transform().position();
        float d = (engine::Vector2(p.x, p.y) - engine::Vector2(target.x, target.y)).magnitude();
        steady &= d <= lastDistance + 1e-5f;  // never pulled back toward where it was made
        lastDistance = std::min(lastDistance, d);
    }
    EXPECT_TRUE(steady);
    EXPECT_LT(lastDistance, 1e-3f);
    Frames(60);
    engine::Vector3 p = copy->transform().position();
    EXPECT_NEAR(p.x, target.x, 1e-3f);
    EXPECT_NEAR(p.y, target.y, 1e-3f);
}

TEST_F(OnlineStreamTest, TheOtherPlayersSlideGlidesFromOnePositionToTheNextAndEndsWhereItWasSent) {
    mp::NetworkView* hers = nullptr;
    engine::GameObject* copy = nullptr;
    ASSERT_NO_FATAL_FAILURE(HerStriker(hers, copy));
    auto* body = copy->GetComponent<NetworkBody>();
    ASSERT_NE(body, nullptr);
    // Her slide as her handle sends it: a position every 0.1 s, 0.1 apart. A copy that jumps moves
    // only in the frame an event arrives; a gliding one in most of the frames after it. The frames
    // are counted from each event's arrival, as a loaded machine may hold the relay back for a
    // while. Her handle sends them unreliably and her body's rest state settles a lost one; this
    // bare client streams no body, so here each goes reliably (ENet's throttle drops unreliable
    // packets when round trips swing, as they do on a loaded machine).
    int framesMoving = 0;
    for (int k = 1; k <= 8; ++k) {
        const float x = 0.1f * k;
        other_.client.RaiseEvent(101, mp::Value::array({carrom::protocol::ToValue(carrom::protocol::Vector3{x, 1.741f, 0})}),
                                 true);
        ASSERT_TRUE(Until([&] { return body->sync().HasTarget() && std::abs(body->sync().Target().position.x - x) < 1e-6f; }, 6000));
        engine::Vector3 last = copy->transform().position();
        for (int i = 0; i < 6; ++i) {
            Frames(1);
            engine::Vector3 p = copy->transform().position();
            framesMoving += std::abs(p.x - last.x) > 1e-4f;
            last = p;
        }
    }
    Frames(60);
    EXPECT_GE(framesMoving, 24) << "the copy jumped from one position to the next";
    EXPECT_NEAR(copy->transform().position().x, 0.8f, 1e-3f);
    EXPECT_NEAR(copy->transform().position().y, 1.741f, 1e-3f);
}
