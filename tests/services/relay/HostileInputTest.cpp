/*
 * Sends the relay forged, malformed, oversized and excessive input, or puts it behind a bad link,
 * and checks that players who did nothing wrong keep their service. The CoreRoom and CoreLimits
 * tests call RelayCore directly, with a fake transport and a counter for a clock, so they run
 * without sockets or waiting. The later tests start a real relay and connect real clients, which
 * make progress only while the test pumps or services them. Several of those tests also send from
 * inside the wait condition, so traffic keeps flowing while they wait.
 */
#include <gtest/gtest.h>

#include <enet/enet.h>

#include <random>

#include "services/relay/RelayCore.h"
#include "tests/services/relay/CoreHarness.h"
#include "tests/services/relay/LossyProxy.h"
#include "tests/services/relay/RelayHarness.h"

namespace carrom::testing {
namespace {

using protocol::Header;
using protocol::Op;
using protocol::Value;

// Starting point for the tests without a network: peers 1 and 2 fill "room", which has a maximum
// of two, and peer 3 sits alone in "other". Peer 1 creates the room and is actor 1, peer 2 is
// actor 2. Peer 3 can therefore misbehave while the other two act as witnesses.
class CoreRoom : public ::testing::Test {
  protected:
    explicit CoreRoom(relay::RelaySettings s = {}) : core(s, transport, {}, [this] { return now; }) {}
    void SetUp() override {
        for (relay::PeerId p : {1u, 2u, 3u}) {
            core.OnConnect(p);
            Feed(p, Frame(Op::Hello,
                          {{"app", "carrom"}, {"ver", "carrom_v1"}, {"uid", "u" + std::to_string(p)}}));
        }
        Feed(1, Frame(Op::CreateRoom, {{"name", "room"}, {"opt", {{"max", 2}}}}));
        Feed(2, Frame(Op::JoinRoom, {{"name", "room"}}));
        Feed(3, Frame(Op::CreateRoom, {{"name", "other"}}));
        // Drops the frames caused by the setup, so that a test sees only the answers to its own
        // input.
        transport.sent.clear();
    }
    // Each frame gets its own loop pass and its own clock value, so time-based rules see steady,
    // repeatable progress: 100 frames move the clock by 100.
    void Feed(relay::PeerId p, const std::vector<std::uint8_t>& bytes) {
        now += 1;
        core.BeginLoop();
        core.OnReceive(p, bytes, true);
    }
    // A call from peer 1 still reaches peer 2, stamped with the real sender.
    void ExpectRoomStillWorks() {
        transport.sent.clear();
        // The header claims sender 99, but the frame comes in from peer 1. The check below passes
        // only if the relay has overwritten the field with 1.
        Feed(1, Frame(Op::Rpc, {{"m", "BeginGame"}, {"a", {0}}}, 1001, protocol::Target::Others, 0, 99));
        ASSERT_TRUE(transport.Got(2, Op::Rpc));
        for (const auto& s : transport.sent)
            if (s.peer == 2) {
                EXPECT_EQ(protocol::GetInt32(&s.bytes[protocol::kSenderOffset]), 1);
            }
    }

    std::int64_t now = 0;
    FakeTransport transport;
    relay::RelayCore core;
};

TEST_F(CoreRoom, SenderIsStampedAndForeignPropertiesRefused) {
    ExpectRoomStillWorks();
    transport.sent.clear();
    // Peer 2 tries to set a property on actor 1. Both halves matter: peer 2 must be told no, and
    // peer 1 must not see a change.
    Feed(2, Frame(Op::SetProperties, {{"props", {{"pic", "1"}}}}, 0, protocol::Target::Player, 1));
    EXPECT_TRUE(transport.Got(2, Op::Refused));
    EXPECT_FALSE(transport.Got(1, Op::PropertiesChanged));
}

TEST_F(CoreRoom, ViewIdsAndStateAreCheckedAgainstTheSender) {
    Feed(2, Frame(Op::Instantiate, {{"tpl", "White"}}, 1005));  // id in actor 1's range
    EXPECT_TRUE(transport.Got(2, Op::Refused));
    Feed(1, Frame(Op::Instantiate, {{"tpl", "White"}}, 1005));
    ASSERT_TRUE(transport.Got(2, Op::Instantiate));
    transport.sent.clear();
    // A state batch with one record for view 1005 from actor 2 (not the owner) is dropped...
    auto state = [](int view) {
        // Builds one state record by hand: bytes 0 to 3 hold the view id, byte 4 stays zero, byte
        // 5 holds the body length, and the packed body follows. The length has a single byte, so a
        // body must stay below 256 bytes.
        std::vector<std::uint8_t> rec(6);
        protocol::PutInt32(rec.data(), view);
        const auto body = protocol::Pack(Value::array({1u, 0, Value::array({1})}));
        rec[5] = static_cast<std::uint8_t>(body.size());
        rec.insert(rec.end(), body.begin(), body.end());
        Header h;
        h.op = Op::State;
        return protocol::EncodeFrame(h, rec);
    };
    Feed(2, state(1005));
    EXPECT_FALSE(transport.Got(1, Op::State));
    // ...and from the owner it is forwarded.
    Feed(1, state(1005));
    EXPECT_TRUE(transport.Got(2, Op::State));
    // Destroy by a non-owner, non-master is refused.
    transport.sent.clear();
    Feed(2, Frame(Op::Destroy, Value::object(), 1005));
    EXPECT_TRUE(transport.Got(2, Op::Refused));
    EXPECT_FALSE(transport.Got(1, Op::Destroy));
}

// Only peer 3 sends the damaged frames. The test passes if the process survives all 30000 and the
// room of peers 1 and 2 still relays calls afterwards. The generator has a fixed seed, so a
// failing run repeats exactly.
TEST_F(CoreRoom, GarbageAndTruncatedFramesNeverCrashTheRelay) {
    std::mt19937 rng(99);
    // Valid frames to start from. Damage to a well-formed frame gets past the first checks more
    // often than pure noise does, and so reaches the handlers of the individual operations.
    const std::vector<std::vector<std::uint8_t>> seeds = {
        Frame(Op::CreateRoom,
              {{"name", "x"}, {"opt", {{"max", 2}, {"props", {{"city", "KANDY"}}}, {"lobby", {"city"}}}}}),
        Frame(Op::JoinRandom, {{"filter", {{"city", "KANDY"}}}}),
        Frame(Op::SetProperties, {{"props", {{"a", 1}}}}, 0, protocol::Target::All),
        Frame(Op::Rpc, {{"m", "x"}, {"a", {1, 2}}}, 1001, protocol::Target::Player, 2),
        Frame(Op::Instantiate, {{"tpl", "White"}}, 1002),
        Frame(Op::TransferOwnership, Value::object(), 1002, protocol::Target::Others, 2),
        Frame(Op::LoadLevel, {{"level", "CarromOnline"}}),
        Frame(Op::LeaveRoom, {{"inactive", true}}),
        Frame(Op::JoinRoom, {{"name", "room"}, {"rejoin", true}}),
    };
    for (int i = 0; i < 30000; ++i) {
        std::vector<std::uint8_t> b = seeds[rng() % seeds.size()];
        switch (rng() % 3) {
            case 0:
                // The new length runs from 0 to the full size inclusive, so empty frames and
                // untouched ones are also fed in.
                b.resize(rng() % (b.size() + 1));
                break;  // truncated
            case 1:
                // Overwrites up to four bytes, since the same position can be drawn twice. The
                // seed frame is never empty here, which the modulo needs.
                for (int k = 0; k < 4; ++k) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
                break;
            default:
                b.resize(rng() % 40);
                for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        }
        Feed(3, b);
        // Runs the periodic work 30 times along the way, so it too meets whatever state the bad
        // frames have left behind.
        if (i % 1000 == 0) core.Tick();
    }
    ExpectRoomStillWorks();
}

// Limits small enough to be passed with a handful of frames. The strike limit of 5 fits the test
// below: four refused cases, then one more refusal. Adding a case there without raising it would
// bring the kick forward.
relay::RelaySettings Strict() {
    relay::RelaySettings s;
    s.maxRoomsPerUser = 2;
    s.maxNameLength = 16;
    s.maxPropertyBytes = 64;
    s.strikesBeforeDisconnect = 5;
    return s;
}

class CoreLimits : public CoreRoom {
  protected:
    CoreLimits() : CoreRoom(Strict()) {}
};

TEST_F(CoreLimits, OverLimitRequestsAreRefusedAndAbusersThrownOut) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> frame;
    };
    const Case cases[] = {
        {"room name too long", Frame(Op::JoinRoom, {{"name", std::string(40, 'x')}})},
        {"property too large",
         Frame(Op::SetProperties, {{"props", {{"k", std::string(100, 'x')}}}}, 0, protocol::Target::All)},
        {"message too large", Frame(Op::Rpc, {{"m", std::string(9000, 'x')}})},
        {"not a map", Frame(Op::JoinRandom, Value::array({1}))},
    };
    // The record is cleared for every case, as otherwise a refusal from an earlier case would
    // satisfy the check for a later one.
    for (const auto& c : cases) {
        transport.sent.clear();
        Feed(1, c.frame);
        EXPECT_TRUE(transport.Got(1, Op::Refused)) << c.what;
    }
    // Peer 3 creates rooms beyond its allowance (rooms kept alive by their empty time to live count).
    const Value kept{{"ettl", 60000}};
    Feed(3, Frame(Op::LeaveRoom, Value::object()));
    Feed(3, Frame(Op::CreateRoom, {{"name", "b"}, {"opt", kept}}));
    Feed(3, Frame(Op::LeaveRoom, Value::object()));
    Feed(3, Frame(Op::CreateRoom, {{"name", "c"}, {"opt", kept}}));
    Feed(3, Frame(Op::LeaveRoom, Value::object()));
    transport.sent.clear();
    Feed(3, Frame(Op::CreateRoom, {{"name", "d"}, {"opt", kept}}));
    EXPECT_TRUE(transport.Got(3, Op::CreateFailed));
    // One more refusal reaches peer 1's strike limit.
    Feed(1, cases[0].frame);
    // Compares the whole list, so it also shows that peer 1 was kicked only once and that peer 3's
    // failed create did not get it thrown out.
    EXPECT_EQ(transport.kicked, std::vector<relay::PeerId>{1});
}

class Flood : public OverDoors {};
CARROM_OVER_DOORS(Flood);

TEST_P(Flood, FloodingClientIsCutOffAndOtherRoomsCarryOn) {
    RelayThread relay;
    TestClient flooder, mate, c, d;
    Clients all{&flooder, &mate, &c, &d};
    for (auto* t : all) ASSERT_TRUE(Connect(*t, relay));
    flooder.client.CreateRoom("f", {});
    c.client.CreateRoom("calm", {});
    ASSERT_TRUE(PumpUntil(all, [&] { return flooder.client.InRoom() && c.client.InRoom(); }));
    mate.client.JoinRoom("f");
    d.client.JoinRoom("calm");
    ASSERT_TRUE(PumpUntil(all, [&] { return mate.client.InRoom() && d.client.InRoom(); }));
    std::vector<std::string> got;
    // Set before c instantiates the object, so that d's copy has its "Ping" handler by the time
    // the first call arrives.
    d.client.OnInstantiate = [&](mp::NetworkView& v, const mp::InstantiateInfo&) {
        v.AddRpc("Ping",
                 [&](const mp::Args& a, const mp::RpcInfo&) { got.push_back(a[0].get<std::string>()); });
    };
    c.client.OnInstantiate = d.client.OnInstantiate;
    mp::NetworkView* v = c.client.Instantiate("Manager", {}, {});
    ASSERT_TRUE(PumpUntil(all, [&] { return d.client.View(v->ViewID()); }));

    // All 5000 changes are issued before the clients are pumped again, so they reach the relay as
    // one burst.
    for (int i = 0; i < 5000; ++i) flooder.client.SetRoomProperties({{"spam", i}});
    int sent = 0;
    ASSERT_TRUE(PumpUntil(
        all,
        [&] {
            // The condition doubles as the sender: each evaluation makes one more call until 20
            // are out. The calm room is thus in use while the flooder is being cut off, and the
            // wait ends only when both things have happened.
            if (sent < 20) v->RPC("Ping", mp::RpcTarget::Others, {std::to_string(sent++)});
            return flooder.rec.cause != mp::DisconnectCause::None && got.size() == 20;
        },
        8000));
    EXPECT_EQ(flooder.rec.cause, mp::DisconnectCause::DisconnectByOperationLimit);
    EXPECT_EQ(got.front(), "0");
    EXPECT_EQ(got.back(), "19");
    EXPECT_TRUE(relay.Logged("disconnecting peer"));
    // The flooder's room-mate stays connected and becomes master.
    ASSERT_TRUE(PumpUntil(all, [&] { return mate.client.IsMasterClient(); }));
}

// The lossy proxy in front of b: calls still arrive once and in order; streamed state never steps back.
TEST(LossyLink, ReliableCallsArriveOnceInOrderAndStateNeverGoesBack) {
    RelayThread relay;
    // Only b goes through the proxy, a talks to the relay directly. Each fault has a 5% chance per
    // datagram, in both directions. Waits that depend on b get longer limits, because lost
    // datagrams have to be sent again.
    LossyProxy proxy(relay.Port(), {0.05, 0.05, 0.05});
    TestClient a, b;
    ASSERT_TRUE(Connect(a, relay.Port()));
    ASSERT_TRUE(b.client.Connect("127.0.0.1", proxy.Port(), protocol::kGameAppId, kVersion));
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, [&] { return b.client.IsConnectedAndReady(); }, 10000));
    a.client.CreateRoom("lossy", {});
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.client.InRoom(); }));
    b.client.JoinRoom("lossy");
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, [&] { return b.client.InRoom(); }, 10000));

    std::vector<int> toB, toA;
    // Makes a handler that writes to the given list by reference, so each client records the calls
    // it receives separately.
    auto bind = [](std::vector<int>& log) {
        return [&log](mp::NetworkView& v, const mp::InstantiateInfo&) {
            v.AddRpc("Seq",
                     [&log](const mp::Args& x, const mp::RpcInfo&) { log.push_back(x[0].get<int>()); });
        };
    };
    a.client.OnInstantiate = bind(toA);
    b.client.OnInstantiate = bind(toB);
    // One type serves both ends: a's copy writes its value, b's copy keeps every value it reads,
    // in order of arrival.
    struct Counter : mp::ObservedState {
        int value = 0;
        std::vector<int> seen;
        void WriteState(mp::StateWriter& w) override { w.SendNext(value); }
        void ReadState(mp::StateReader& r, const mp::StateInfo&) override {
            if (auto v = r.ReceiveNext()) seen.push_back(v->get<int>());
        }
    } sender, receiver;
    mp::NetworkView* v = a.client.Instantiate("Manager", {}, {});
    v->AddObserved(&sender);
    const int id = v->ViewID();
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, [&] { return b.client.View(id); }, 10000));
    // Possible only after the wait above, since b has no view with this id until the instantiation
    // has reached it.
    b.client.View(id)->AddObserved(&receiver);

    constexpr int kCalls = 300;
    int next = 0;
    ASSERT_TRUE(PumpUntil(
        {&a, &b},
        [&] {
            // Each evaluation sends one numbered call in each direction and raises the streamed
            // value by one. After 300 rounds the calls carry 0 to 299 and the value rests at 300,
            // which is what the checks below compare with.
            if (next < kCalls) {
                v->RPC("Seq", mp::RpcTarget::Others, {next});
                b.client.View(id)->RPC("Seq", mp::RpcTarget::Others, {next});
                ++next;
                ++sender.value;
            }
            return toA.size() >= kCalls && toB.size() >= kCalls;
        },
        15000));
    // Keeps pumping after the last expected call, so that a call delivered twice would show up as
    // an extra entry and the resting state has time to arrive.
    PumpFor({&a, &b}, 200);
    std::vector<int> expected(kCalls);
    for (int i = 0; i < kCalls; ++i) expected[i] = i;
    EXPECT_EQ(toB, expected);
    EXPECT_EQ(toA, expected);
    // Shows that the link really lost something; without it the test could pass on a perfect
    // connection.
    EXPECT_GT(proxy.Dropped(), 0u);
    ASSERT_FALSE(receiver.seen.empty());
    // Repeated values are allowed, a smaller value after a larger one is not.
    EXPECT_TRUE(std::is_sorted(receiver.seen.begin(), receiver.seen.end()));
    EXPECT_EQ(receiver.seen.back(), kCalls);  // the final state arrives (sent reliably once it rests)
}

}  // namespace
}  // namespace carrom::testing

namespace carrom::testing {
namespace {

// Two clients play on while 2000 bare ENet connections arrive at the same relay. Both must stay in
// their room, and all 100 numbered calls between them must arrive in order.
TEST(ConnectionBurst, TwoThousandNewConnectionsDropNoEstablishedPeer) {
    relay::RelaySettings settings;
    settings.exemptLoopback = true;  // the burst stands for two thousand players
    RelayThread relay(settings);
    TestClient a, b;
    ASSERT_TRUE(Connect(a, relay.Port()));
    ASSERT_TRUE(Connect(b, relay.Port()));
    a.client.CreateRoom("playing", {});
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.client.InRoom(); }));
    b.client.JoinRoom("playing");
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.InRoom(); }));
    std::vector<int> got;
    b.client.OnInstantiate = [&](mp::NetworkView& v, const mp::InstantiateInfo&) {
        v.AddRpc("Seq", [&](const mp::Args& x, const mp::RpcInfo&) { got.push_back(x[0].get<int>()); });
    };
    mp::NetworkView* v = a.client.Instantiate("Manager", {}, {});
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.View(v->ViewID()); }));

    constexpr int kBurst = 2000;
    // A null address makes a host that only connects outwards. It has one peer slot per
    // connection, and the two zeros leave bandwidth unlimited.
    ENetHost* burst = enet_host_create(nullptr, kBurst, protocol::kChannelCount, 0, 0);
    ASSERT_NE(burst, nullptr);
    ENetAddress addr{};
    enet_address_set_host_ip(&addr, "127.0.0.1");
    addr.port = relay.Port();
    for (int i = 0; i < kBurst; ++i) enet_host_connect(burst, &addr, protocol::kChannelCount, 0);
    int connected = 0, sent = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    auto last = std::chrono::steady_clock::now();
    // Ends early once all connections are up and all calls have arrived, otherwise after four
    // seconds, so a slow machine cannot hang the test.
    while (std::chrono::steady_clock::now() < end && (connected < kBurst || got.size() < 100u)) {
        ENetEvent ev;
        // A zero timeout returns at once when nothing is waiting. Blocking here would starve a and
        // b, which are serviced by the same thread.
        while (enet_host_service(burst, &ev, 0) > 0)
            if (ev.type == ENET_EVENT_TYPE_CONNECT) ++connected;
        // Calls go out more than 10 ms apart, so the 100 of them take at least a second and
        // overlap the burst instead of preceding it.
        if (sent < 100 && std::chrono::steady_clock::now() - last > std::chrono::milliseconds(10)) {
            v->RPC("Seq", mp::RpcTarget::Others, {sent++});
            last = std::chrono::steady_clock::now();
        }
        a.client.Service();
        b.client.Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    enet_host_destroy(burst);
    // More than half is enough: this only confirms that the relay was under real load, while the
    // checks after it carry the actual promise.
    EXPECT_GT(connected, kBurst / 2);
    EXPECT_TRUE(a.client.InRoom());
    EXPECT_TRUE(b.client.InRoom());
    EXPECT_EQ(a.rec.cause, mp::DisconnectCause::None);
    EXPECT_EQ(b.rec.cause, mp::DisconnectCause::None);
    ASSERT_EQ(got.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(got[i], i);
}

}  // namespace
}  // namespace carrom::testing
