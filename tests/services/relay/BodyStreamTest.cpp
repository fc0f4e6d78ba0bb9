// What a networked body costs the other device: a body placed by game code tick after tick (the
// striker's slide, a glide) is not streamed, only where it ends up; a body at rest is not sent
// again; one that moves under physics streams and ends with its resting state.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/multiplayer/RigidbodySync.h"
#include "tests/services/relay/RelayHarness.h"

namespace carrom::testing {
namespace {

struct FakeBody : mp::BodyAccess {
    mp::BodyState s;
    mp::BodyState GetBodyState() const override { return s; }
    void SetBodyState(const mp::BodyState& n) override { s = n; }
};

// Counts the states that reach a view (reads nothing itself).
struct Heard : mp::ObservedState {
    int records = 0;
    void WriteState(mp::StateWriter&) override {}
    void ReadState(mp::StateReader&, const mp::StateInfo&) override { ++records; }
};

std::int64_t WallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

class BodyStream : public ::testing::Test {
  protected:
    void SetUp() override {
        owner.SetSendRate(1000);
        owner.SetSerializationRate(50);
        ASSERT_TRUE(owner.Connect("127.0.0.1", relay.Port(), protocol::kGameAppId, kVersion));
        ASSERT_TRUE(Pump(3000, [&] { return owner.IsConnectedAndReady(); }));
        ASSERT_TRUE(Connect(other, relay.Port()));
        owner.CreateRoom("stream", {});
        ASSERT_TRUE(Pump(3000, [&] { return owner.InRoom(); }));
        other.client.JoinRoom("stream");
        ASSERT_TRUE(Pump(3000, [&] { return other.client.InRoom(); }));
        mp::NetworkView* v = owner.Instantiate("Ball", {0, -1.741f, 0}, {});
        ASSERT_TRUE(v);
        id = v->ViewID();
        v->AddObserved(&sync);
        ASSERT_TRUE(Pump(3000, [&] { return other.client.View(id) != nullptr; }));
        other.client.View(id)->AddObserved(&listen);
        other.client.View(id)->AddObserved(&heard);
        body.s.position = {0, -1.741f};
        Tick();
        Settle();
        ASSERT_EQ(heard.records, 1);  // the first state, at rest
    }
    bool Pump(int ms, const std::function<bool()>& until) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end && !until()) {
            owner.Service();
            other.client.Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return until();
    }
    // One serialisation tick of the owner (its clock moves only here once the room is set up).
    void Tick() {
        stepped = true;
        now += 20;
        owner.Service();
        other.client.Service();
    }
    // Long enough for whatever was sent to arrive; the owner sends nothing new meanwhile.
    void Settle() { Pump(150, [] { return false; }); }

    RelayThread relay;
    bool stepped = false;
    std::int64_t now = WallMs();
    mp::MultiplayerClient owner{[this] { return stepped ? now : (now = WallMs()); }};
    TestClient other;
    int id = 0;
    FakeBody body, copy;
    mp::RigidbodySync sync{body}, listen{copy};
    Heard heard;
};

TEST_F(BodyStream, APlacedBodyCostsOneStateWhereItStopsAndARestingOneNothing) {
    heard.records = 0;
    for (int i = 0; i < 20; ++i) Tick();  // at rest
    body.s.position.x += 5e-5f;           // within the tolerance: not a change
    for (int i = 0; i < 5; ++i) Tick();
    Settle();
    EXPECT_EQ(heard.records, 0);

    // Slid along the baseline by game code, a little each tick, without any speed.
    for (int i = 0; i < 15; ++i) {
        body.s.position.x += 0.05f;
        Tick();
    }
    Settle();
    EXPECT_EQ(heard.records, 0) << "streamed while the other device slides its own copy";
    for (int i = 0; i < 10; ++i) Tick();
    Settle();
    EXPECT_EQ(heard.records, 1);
    EXPECT_FLOAT_EQ(listen.Target().position.x, body.s.position.x);
}

TEST_F(BodyStream, AMovingBodyStreamsAndEndsWithItsRestingStateOnce) {
    heard.records = 0;
    body.s.velocity = {1, 0};
    for (int i = 0; i < 10; ++i) {
        body.s.position.x += 0.02f;
        Tick();
    }
    Settle();
    const int moving = heard.records;
    EXPECT_GE(moving, 1);
    EXPECT_FLOAT_EQ(listen.Target().velocity.x, 1.0f);
    body.s.velocity = {0, 0};
    for (int i = 0; i < 20; ++i) Tick();
    Settle();
    EXPECT_EQ(heard.records, moving + 1);
    EXPECT_FLOAT_EQ(listen.Target().velocity.x, 0.0f);
    EXPECT_NEAR(listen.Target().position.x, body.s.position.x, 1e-6);
}


TEST_F(BodyStream, APieceSpinningWhereItLiesCostsAStateOnlyWhenItsTurnDriftsFromTheLastSpinSent) {
    heard.records = 0;
    // Friction slows the spin by 70 degrees per second every second, from 60.
    int ticks = 0;
    for (body.s.angularVelocity = 60; body.s.angularVelocity > 0; ++ticks) {
        body.s.rotation += body.s.angularVelocity * 0.02f;
        body.s.angularVelocity = std::max(0.0f, body.s.angularVelocity - 70 * 0.02f);
        Tick();
    }
    for (int i = 0; i < 10; ++i) Tick();
    Settle();
    EXPECT_GE(ticks, 40);
    EXPECT_LE(heard.records, 10) << "a state every tick for a spin the other device works out itself";
    EXPECT_FLOAT_EQ(listen.Target().angularVelocity, 0.0f);
    EXPECT_NEAR(listen.Target().rotation, body.s.rotation, 1e-3);
}

}  // namespace
}  // namespace carrom::testing
