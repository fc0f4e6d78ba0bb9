// What a connection costs while nothing is sent, that it still notices a dead relay, and the send path
// that does not wait for the send tick.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/services/relay/RelayHarness.h"

namespace carrom::testing {
namespace {

std::int64_t WallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::uint64_t Bytes(const mp::MultiplayerClient& c) {
    const auto t = c.TrafficTotals();
    return t.sentBytes + t.receivedBytes;
}

TEST(KeepAlive, AnIdleConnectionCostsAboutAHundredBytesASecondAndStillMeasuresItsRoundTrip) {
    RelayThread relay;
    TestClient a;
    ASSERT_TRUE(Connect(a, relay.Port()));
    a.client.CreateRoom("idle", {});
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.client.InRoom(); }));
    PumpFor({&a}, 500);  // the quick pings after the welcome are over
    const std::uint64_t before = Bytes(a.client);
    const auto start = std::chrono::steady_clock::now();
    PumpFor({&a}, 5000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perSecond = static_cast<double>(Bytes(a.client) - before) / seconds;
    // Keep-alive and its answer every 2 s, each acknowledged, and no ENet ping on top: ~100 B/s.
    // A ping a second with ENet's own twice a second costs ~350.
    EXPECT_LT(perSecond, 160) << "bytes per second both ways, UDP and IP headers included";
    EXPECT_GT(perSecond, 20) << "the keep-alive stopped";
    EXPECT_GE(a.client.RoundTripTime(), 0);
    EXPECT_TRUE(a.client.InRoom());
}

TEST(KeepAlive, ARelayThatFallsSilentIsNoticedWithinTheDisconnectTimeout) {
    RelayThread relay;
    TestClient a;
    a.client.Peer().DisconnectTimeout = 2000;
    ASSERT_TRUE(Connect(a, relay.Port()));
    PumpFor({&a}, 300);
    relay.Stop();  // its socket stays open, nothing answers
    const auto start = std::chrono::steady_clock::now();
    // The next keep-alive (at most 2 s away) goes unanswered; 2 s later the connection is given up.
    ASSERT_TRUE(PumpUntil({&a}, [&] { return !a.client.IsConnected(); }, 7000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5500));
    EXPECT_TRUE(a.rec.Has("disconnected ClientTimeout"));
}

TEST(KeepAlive, QueuedCallsLeaveAtOnceWhenAskedAndOtherwiseWaitForTheSendTick) {
    RelayThread relay;
    // The shooter's clock stands still once the room is set up, so its send tick never comes again.
    bool frozen = false;
    std::int64_t now = WallMs();
    mp::MultiplayerClient shooter([&] { return frozen ? now : (now = WallMs()); });
    Recorder shooterRec;
    shooter.AddCallbackTarget(&shooterRec);
    shooter.SetSendRate(30);
    TestClient other;
    std::vector<std::string> calls;
    other.client.OnInstantiate = [&](mp::NetworkView& v, const mp::InstantiateInfo&) {
        v.AddRpc("Shot", [&](const mp::Args& args, const mp::RpcInfo&) {
            calls.push_back(args.at(0).get<std::string>());
        });
    };
    auto pump = [&](int ms, const std::function<bool()>& until) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end && !until()) {
            shooter.Service();
            other.client.Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return until();
    };
    ASSERT_TRUE(shooter.Connect("127.0.0.1", relay.Port(), protocol::kGameAppId, kVersion));
    ASSERT_TRUE(pump(3000, [&] { return shooter.IsConnectedAndReady(); }));
    ASSERT_TRUE(Connect(other, relay.Port()));
    shooter.CreateRoom("shot", {});
    ASSERT_TRUE(pump(3000, [&] { return shooter.InRoom(); }));
    other.client.JoinRoom("shot");
    ASSERT_TRUE(pump(3000, [&] { return other.client.InRoom(); }));
    mp::NetworkView* striker = shooter.Instantiate("Ball", {0, -1.741f, 0}, {});
    ASSERT_TRUE(striker);
    const int id = striker->ViewID();
    ASSERT_TRUE(pump(3000, [&] { return other.client.View(id) != nullptr; }));

    frozen = true;
    pump(40, [] { return false; });  // a tick that was due has gone
    striker->RPC("Shot", mp::RpcTarget::Others, {"queued"});
    EXPECT_FALSE(pump(400, [&] { return !calls.empty(); })) << "sent without a send tick";
    striker->RPC("Shot", mp::RpcTarget::Others, {"now"});
    striker->SendNow();
    ASSERT_TRUE(pump(2000, [&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"queued", "now"}));  // in the order they were made
}

}  // namespace
}  // namespace carrom::testing
