// Two carrom-relay programs on one real Redis, played through by real clients: players who start on
// different nodes meet, places are never promised twice, and a dead node or a restarted Redis does
// not leave matchmaking pointing at rooms that are gone.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/services/relay/ClusterHarness.h"
#include "tests/services/relay/RelayHarness.h"

namespace carrom::testing {
namespace {

// Bound of every wait for the network: generous, for CI's two busy cores; each wait ends when its
// condition holds.
constexpr int kBusyMachineMs = 10000;

class Cluster : public ::testing::Test {
  protected:
    void SetUp() override {
        if (RedisServerProgram().empty())
            GTEST_SKIP() << "redis-server is not installed (scripts/setup installs it)";
        redis_ = std::make_unique<RedisProcess>();
        ASSERT_TRUE(redis_->Up()) << "redis-server did not start";
        for (int i = 0; i < 2; ++i) {
            // Nodes never start together in a deployment, so their clocks differ: here by a few tenths.
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
            nodes_.push_back(
                std::make_unique<RelayNode>(CARROM_RELAY_PATH, redis_->Url(), FreePort(SOCK_DGRAM)));
        }
    }
    std::uint16_t NodePort(int i) const { return nodes_[static_cast<std::size_t>(i)]->port; }
    // ENet repeats its handshake until the program listens.
    static bool ConnectTo(TestClient& c, std::uint16_t port) {
        if (!c.client.Connect("127.0.0.1", port, protocol::kGameAppId, kVersion)) return false;
        return PumpUntil(
            {&c}, [&] { return c.client.IsConnectedAndReady(); }, 5000);
    }
    // Keys the directory holds under the pattern (rooms: "room:*", registered nodes: "node:*").
    std::vector<std::string> Keys(const std::string& pattern) {
        std::vector<std::string> out;
        for (const auto& e : redis_->Connect()->Run({"KEYS", "carrom:relay:" + pattern}).elements)
            out.push_back(e.text);
        return out;
    }
    std::vector<std::string> RoomKeys() { return Keys("room:*"); }
    // Waits (serving the clients, so their connections stay up) until the directory holds n keys under
    // the pattern. The bound is generous for a busy CI machine; the wait ends as soon as they are there.
    bool WaitForKeys(const Clients& clients, const std::string& pattern, std::size_t n,
                     int timeoutMs = 15000) {
        auto next = std::chrono::steady_clock::now();
        return PumpUntil(
            clients,
            [&] {
                if (std::chrono::steady_clock::now() < next) return false;
                next += std::chrono::milliseconds(100);
                return Keys(pattern).size() == n;
            },
            timeoutMs);
    }
    // Every view carries the same call on every device, as the game's templates do.
    static void BindCalls(TestClient& t, std::vector<std::string>& log) {
        t.client.OnInstantiate = [&log](mp::NetworkView& v, const mp::InstantiateInfo&) {
            v.AddRpc("Say", [&log](const mp::Args& args, const mp::RpcInfo& i) {
                log.push_back(args.at(0).get<std::string>() + " from " + std::to_string(i.Sender));
            });
        };
    }
    // The two are in one room: a call each way through the room's node.
    static void ExchangeCalls(TestClient& a, TestClient& b) {
        std::vector<std::string> aLog, bLog;
        BindCalls(a, aLog);
        BindCalls(b, bLog);
        mp::NetworkView* view = a.client.Instantiate("Manager", {}, {});
        ASSERT_TRUE(view);
        const int id = view->ViewID();
        ASSERT_TRUE(PumpUntil(
            {&a, &b}, [&] { return b.client.View(id) != nullptr; }, kBusyMachineMs));
        a.client.Rpc(id, "Say", mp::RpcTarget::Others, {"strike"});
        b.client.Rpc(id, "Say", mp::RpcTarget::Others, {"pocket"});
        ASSERT_TRUE(PumpUntil(
            {&a, &b}, [&] { return !aLog.empty() && !bLog.empty(); }, kBusyMachineMs));
        EXPECT_EQ(bLog.front(), "strike from 1");
        EXPECT_EQ(aLog.front(), "pocket from 2");
    }

    std::unique_ptr<RedisProcess> redis_;
    std::vector<std::unique_ptr<RelayNode>> nodes_;
};

TEST_F(Cluster, PlayersOnTwoNodesMeetByCityAndByCodeAndCallEachOther) {
    struct Case {
        const char* how;
        std::function<void(TestClient&)> first, second;
    };
    mp::RoomOptions privateRoom;
    privateRoom.IsVisible = false;
    privateRoom.MaxPlayers = 2;
    privateRoom.EmptyRoomTtl = 120000;
    const Case cases[] = {
        {"city",
         [](TestClient& c) {
             c.client.JoinRandomRoom({{"city", "GALLE"}});
         },
         [](TestClient& c) {
             c.client.JoinRandomRoom({{"city", "GALLE"}});
         }},
        {"code", [&](TestClient& c) { c.client.JoinOrCreateRoom("4821", privateRoom); },
         [](TestClient& c) { c.client.JoinRoom("4821"); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.how);
        TestClient a("a"), b("b");
        ASSERT_TRUE(ConnectTo(a, NodePort(0)));
        ASSERT_TRUE(ConnectTo(b, NodePort(1)));
        CitySearch creator(a, "GALLE", 1234);  // creates the city room when a's search finds none
        k.first(a);
        ASSERT_TRUE(PumpUntil(
            {&a}, [&] { return a.client.InRoom(); }, kBusyMachineMs));
        b.rec.lines.clear();
        k.second(b);
        ASSERT_TRUE(PumpUntil(
            {&a, &b}, [&] { return b.client.InRoom() && a.rec.Has("entered 2"); }, kBusyMachineMs));
        EXPECT_EQ(b.client.CurrentRoom()->Name, a.client.CurrentRoom()->Name);
        EXPECT_EQ(b.client.CurrentRoom()->PlayerCount(), 2);
        // Moving to a's node is the client's own business: the game hears only that it joined.
        EXPECT_EQ(b.rec.lines, std::vector<std::string>{"joined"});
        // Turn timers read the room's clock: after the move b keeps time with the room's node.
        PumpFor({&a, &b}, 400);
        EXPECT_NEAR(static_cast<double>(b.client.ServerTimestamp()),
                    static_cast<double>(a.client.ServerTimestamp()), 50.0);
        ExchangeCalls(a, b);
    }
}

// Players spread over the nodes' ports all search one city at once (creating a room when none is
// found), as the game does; every one of them must end in a full two-player room. thenCheck runs while
// they are all still in their rooms.
void EverySearchEndsInAFullRoom(
    const std::vector<std::uint16_t>& ports, int players, const std::function<void()>& thenCheck = [] {}) {
    std::vector<std::unique_ptr<TestClient>> clients;
    std::vector<std::unique_ptr<CitySearch>> searches;
    Clients all;
    for (int i = 0; i < players; ++i) {
        clients.push_back(std::make_unique<TestClient>("p" + std::to_string(i)));
        all.push_back(clients.back().get());
        ASSERT_TRUE(clients.back()->client.Connect(
            "127.0.0.1", ports[static_cast<std::size_t>(i) % ports.size()], protocol::kGameAppId, kVersion));
    }
    ASSERT_TRUE(PumpUntil(
        all,
        [&] {
            for (auto* p : all)
                if (!p->client.IsConnectedAndReady()) return false;
            return true;
        },
        10000));
    for (int i = 0; i < players; ++i) {
        searches.push_back(std::make_unique<CitySearch>(*clients[static_cast<std::size_t>(i)], "KANDY", i));
        searches.back()->Start();
    }
    const bool paired = PumpUntil(
        all,
        [&] {
            for (auto* p : all)
                if (!p->client.InRoom() || p->client.CurrentRoom()->PlayerCount() != 2) return false;
            return true;
        },
        15000);
    std::map<std::string, std::set<int>> rooms;  // name -> actor numbers seen in it
    int waiting = 0;
    for (auto* p : all) {
        if (!p->client.InRoom()) {
            ++waiting;
            continue;
        }
        rooms[p->client.CurrentRoom()->Name].insert(p->client.LocalPlayer().ActorNumber);
    }
    EXPECT_TRUE(paired) << waiting << " players not in a room";
    EXPECT_EQ(rooms.size(), static_cast<std::size_t>(players / 2));
    for (const auto& [name, actors] : rooms) EXPECT_EQ(actors, (std::set<int>{1, 2})) << name;
    thenCheck();
}

TEST_F(Cluster, FiveHundredSearchesOverTwoNodesEndInFullRoomsNoneOverCapacity) {
    EverySearchEndsInAFullRoom({NodePort(0), NodePort(1)}, 500, [&] {
        // Full rooms are off the directory's lists.
        auto redis = redis_->Connect();
        for (const auto& e : redis->Run({"KEYS", "carrom:relay:lobby:*"}).elements)
            EXPECT_EQ(redis->Run({"ZCARD", e.text}).integer, 0) << "a full room is still listed";
    });
}

TEST_F(Cluster, KilledNodeLeavesTheDirectoryAndItsPlayersSeeTheDisconnect) {
    TestClient a("a"), b("b");
    for (auto* c : {&a, &b}) c->client.Peer().DisconnectTimeout = 2000;
    ASSERT_TRUE(ConnectTo(a, NodePort(0)));
    ASSERT_TRUE(ConnectTo(b, NodePort(1)));
    CitySearch sa(a, "MATARA", 1), sb(b, "MATARA", 2);
    sa.Start();
    ASSERT_TRUE(PumpUntil(
        {&a}, [&] { return a.client.InRoom(); }, kBusyMachineMs));
    sb.Start();
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, [&] { return b.client.InRoom() && a.rec.Has("entered 2"); }, kBusyMachineMs));
    ASSERT_EQ(RoomKeys().size(), 1u);

    nodes_[0]->process.Stop(SIGKILL);  // the room's node, mid-match
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, [&] { return !a.client.IsConnected() && !b.client.IsConnected(); }, 8000));
    EXPECT_TRUE(a.rec.Has("disconnected ClientTimeout"));
    EXPECT_TRUE(b.rec.Has("disconnected ClientTimeout"));
    // The survivor sweeps the dead node's rooms within a few seconds.
    EXPECT_TRUE(WaitForKeys({}, "room:*", 0, 10000));
    // A search on the living node no longer finds the dead room.
    TestClient c("c");
    ASSERT_TRUE(ConnectTo(c, NodePort(1)));
    c.client.JoinRandomRoom({{"city", "MATARA"}});
    ASSERT_TRUE(PumpUntil(
        {&c}, [&] { return c.rec.Has("random-failed"); }, kBusyMachineMs));
}

TEST_F(Cluster, ADroppedPlayerRejoinsItsRoomOnTheOtherNodeFromItsOwn) {
    TestClient a("a"), b("b");
    ASSERT_TRUE(ConnectTo(a, NodePort(0)));
    ASSERT_TRUE(ConnectTo(b, NodePort(1)));
    mp::RoomOptions o;
    o.MaxPlayers = 2;
    o.PlayerTtl = 10000;
    a.client.CreateRoom("7310", o);
    ASSERT_TRUE(PumpUntil(
        {&a}, [&] { return a.client.InRoom(); }, kBusyMachineMs));
    b.client.JoinRoom("7310");
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, [&] { return b.client.InRoom() && a.rec.Has("entered 2"); }, kBusyMachineMs));

    b.client.AbandonConnection();
    ASSERT_TRUE(PumpUntil(
        {&a}, [&] { return a.client.GetPlayer(2) && a.client.GetPlayer(2)->IsInactive; }, 6000));
    // Back through its own node, which sends it on to the room's.
    ASSERT_TRUE(b.client.ReconnectAndRejoin());
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, [&] { return b.client.InRoom() && !a.client.GetPlayer(2)->IsInactive; }, kBusyMachineMs));
    EXPECT_EQ(b.client.LocalPlayer().ActorNumber, 2);
    ExchangeCalls(a, b);
}

TEST_F(Cluster, RedisRestartedMidRunNodesPublishTheirRoomsAgain) {
    TestClient a("a"), b("b"), c("c");
    ASSERT_TRUE(ConnectTo(a, NodePort(0)));
    ASSERT_TRUE(ConnectTo(b, NodePort(1)));
    CitySearch sa(a, "JAFFNA", 1), sb(b, "JAFFNA", 2);
    sa.Start();
    ASSERT_TRUE(PumpUntil(
        {&a}, [&] { return a.client.InRoom(); }, kBusyMachineMs));

    redis_->Kill();
    // Meanwhile each node serves its own rooms: a search there still works, and nothing crashes.
    ASSERT_TRUE(c.client.Connect("127.0.0.1", NodePort(1), protocol::kGameAppId, kVersion));
    ASSERT_TRUE(PumpUntil(
        {&a, &b, &c}, [&] { return c.client.IsConnectedAndReady(); }, kBusyMachineMs));
    c.client.JoinRandomRoom({{"city", "COLOMBO"}});
    ASSERT_TRUE(PumpUntil(
        {&a, &b, &c}, [&] { return c.rec.Has("random-failed"); }, kBusyMachineMs));
    redis_->Start();
    ASSERT_TRUE(redis_->Up());
    // Back within a heartbeat or two: both nodes registered again (so b's node searches the directory
    // rather than only its own rooms) and a's room published again from its node.
    ASSERT_TRUE(WaitForKeys({&a, &b}, "node:*", 2));
    ASSERT_TRUE(WaitForKeys({&a, &b}, "room:*", 1));
    sb.Start();
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, [&] { return b.client.InRoom() && a.rec.Has("entered 2"); }, 10000));
    EXPECT_EQ(b.client.CurrentRoom()->Name, "Room_JAFFNA_1");
}

TEST(Threads, SearchesOverTwoNodesOfOneProcessEndInFullRoomsWithoutRedis) {
    const std::uint16_t base = FreeUdpPortRun(2);
    ASSERT_NE(base, 0);
    ChildProcess relay({CARROM_RELAY_PATH, "--listen", "127.0.0.1:" + std::to_string(base), "--threads", "2",
                        "--peers-per-address", "0"});
    EverySearchEndsInAFullRoom({base, static_cast<std::uint16_t>(base + 1)}, 200);
}

TEST(Threads, PlayersOnTwoNodesOfOneProcessMeetWithoutRedis) {
    const std::uint16_t base = FreeUdpPortRun(2);
    ASSERT_NE(base, 0);
    ChildProcess relay(
        {CARROM_RELAY_PATH, "--listen", "127.0.0.1:" + std::to_string(base), "--threads", "2"});
    TestClient a("a"), b("b");
    for (auto [c, port] : {std::pair{&a, base}, std::pair{&b, static_cast<std::uint16_t>(base + 1)}}) {
        ASSERT_TRUE(c->client.Connect("127.0.0.1", port, protocol::kGameAppId, kVersion));
        ASSERT_TRUE(PumpUntil(
            {c}, [&] { return c->client.IsConnectedAndReady(); }, 5000));
    }
    CitySearch sa(a, "BADULLA", 1), sb(b, "BADULLA", 2);
    sa.Start();
    ASSERT_TRUE(PumpUntil(
        {&a}, [&] { return a.client.InRoom(); }, kBusyMachineMs));
    sb.Start();
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, [&] { return b.client.InRoom() && a.rec.Has("entered 2"); }, kBusyMachineMs));
    EXPECT_EQ(b.client.CurrentRoom()->Name, "Room_BADULLA_1");
}

// Browsers on two nodes of one process: the one whose search lands on the other node's room is sent
// to that node's WebSocket door, and a desktop player there meets them too.
TEST(Threads, BrowsersOnTwoNodesMeetThroughTheOtherNodesWebSocketDoor) {
    const std::uint16_t base = FreeUdpPortRun(2), ws = FreePortRun(2, SOCK_STREAM);
    ASSERT_NE(base, 0);
    ASSERT_NE(ws, 0);
    ChildProcess relay({CARROM_RELAY_PATH, "--listen", "127.0.0.1:" + std::to_string(base), "--websocket",
                        "127.0.0.1:" + std::to_string(ws), "--threads", "2"});
    TestClient a("a", Door::WebSocket), b("b", Door::WebSocket);
    for (auto [c, port] : {std::pair{&a, ws}, std::pair{&b, static_cast<std::uint16_t>(ws + 1)}}) {
        // A WebSocket connection fails at once while the program is still starting: try again.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMachineMs);
        while (!c->client.IsConnectedAndReady() && std::chrono::steady_clock::now() < end) {
            if (c->client.State() == mp::ClientState::Disconnected)
                c->client.Connect("127.0.0.1", port, protocol::kGameAppId, kVersion);
            PumpFor({c}, 50);
        }
        ASSERT_TRUE(c->client.IsConnectedAndReady());
    }
    CitySearch sa(a, "MATARA", 1), sb(b, "MATARA", 2);
    sa.Start();
    ASSERT_TRUE(PumpUntil(
        {&a}, [&] { return a.client.InRoom(); }, kBusyMachineMs));
    sb.Start();
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, [&] { return b.client.InRoom() && a.rec.Has("entered 2"); }, kBusyMachineMs));
    EXPECT_EQ(b.client.CurrentRoom()->Name, "Room_MATARA_1");
}

}  // namespace
}  // namespace carrom::testing
