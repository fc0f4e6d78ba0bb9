// What one machine without credentials can do to the relay's other users, driven through the rules
// directly: matchmaking floods, silent or numerous connections, rooms and budgets that outlive their
// owner, and log floods.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/services/relay/CoreHarness.h"

namespace carrom::testing {
namespace {

using protocol::ErrorCode;
using protocol::Op;
using protocol::Value;

// Feeds encoded frames straight into a RelayCore and reads the answers from a fake transport.
// There are no sockets or threads, and time stands still unless a test adds to now, so a flood can
// take place within a single millisecond.
class Core : public ::testing::Test {
  protected:
    explicit Core(relay::RelaySettings s = {}) : settings(s) {}

    relay::RelayCore& core() {
        // Built on first use, not in the constructor, so a test body can still change settings
        // before its first call that reaches the core.
        if (!core_)
            core_ = std::make_unique<relay::RelayCore>(
                settings, transport, [this](const std::string& l) { log.push_back(l); },
                [this] { return now; });
        return *core_;
    }
    void Connect(relay::PeerId p, const std::string& address = "10.0.0.1", const std::string& uid = "") {
        core().OnConnect(p, address);
        // Without a uid, peer 3 becomes "user-3", so peers are different users unless a test gives
        // them the same id. The hello is fed even if the connection was refused.
        Feed(p, Hello(uid.empty() ? "user-" + std::to_string(p) : uid));
    }
    void Feed(relay::PeerId p, const std::vector<std::uint8_t>& bytes) { core().OnReceive(p, bytes, true); }
    // One pass of the server's loop.
    void Loop() { core().BeginLoop(); }
    std::vector<std::uint8_t> CityRoom(const std::string& name, const std::string& city, int max = 2,
                                       std::int64_t ettl = 0) {
        // Both city and bet are listed for the lobby, so a search can filter on either.
        return Frame(Op::CreateRoom, {{"name", name},
                                      {"opt",
                                       {{"max", max},
                                        {"ettl", ettl},
                                        {"props", {{"city", city}, {"bet", 250}}},
                                        {"lobby", {"city", "bet"}}}}});
    }
    std::vector<std::uint8_t> Search(const Value& filter, int max = 0) {
        // A max of 0 leaves the room size open; 4 finds rooms made for four and skips those made
        // for two.
        return Frame(Op::JoinRandom, {{"filter", filter}, {"max", max}});
    }
    // The room a peer was last told it joined, or "" when its last join-random failed.
    std::string JoinedName(relay::PeerId p) {
        // Replays the sent frames in order, so the last relevant one decides. Leaving does not
        // reset the name: a peer that left still reports its former room until a random search
        // fails or another join succeeds.
        std::string name;
        for (const auto& s : transport.sent) {
            if (s.peer != p) continue;
            const auto op = static_cast<Op>(s.bytes[0]);
            if (op == Op::JoinedRoom)
                name = protocol::Unpack(protocol::DecodeFrame(s.bytes)->payload)->value("name", "");
            if (op == Op::JoinRandomFailed) name = "";
        }
        return name;
    }
    int FailureCode(relay::PeerId p, Op op) {
        auto all = transport.Payloads(p, op);
        // 0 stands for no such failure. Otherwise the latest one counts, which may be older than
        // the last request unless the test has cleared transport.sent.
        return all.empty() ? 0 : all.back().value("code", 0);
    }
    bool KickedFor(relay::PeerId p, relay::KickReason r) const {
        // kicked and reasons run in parallel: entry i of one belongs to entry i of the other.
        for (std::size_t i = 0; i < transport.kicked.size(); ++i)
            if (transport.kicked[i] == p && transport.reasons[i] == r) return true;
        return false;
    }

    relay::RelaySettings settings;
    std::int64_t now = 0;
    FakeTransport transport;
    std::vector<std::string> log;

  private:
    // Declared last, so it is destroyed first, while the transport, clock and log handed to it
    // still exist.
    std::unique_ptr<relay::RelayCore> core_;
};

TEST_F(Core, JoinRandomFindsTheOldestWaitingRoomThatMatchesEveryFilterEntry) {
    // Rooms 1..6 are created by peers 1..6; peer 2 leaves its room empty but alive.
    Connect(1);
    Feed(1, CityRoom("colombo-2", "COLOMBO", 2));
    Connect(2);
    Feed(2, CityRoom("colombo-empty", "COLOMBO", 2, 60000));
    // The 60000 ms lifetime keeps the room without players for longer than the nine seconds of
    // clock the cases below take.
    Feed(2, Frame(Op::LeaveRoom, Value::object()));
    Connect(3);
    Feed(3, CityRoom("colombo-4", "COLOMBO", 4));
    Connect(4);
    Feed(4, CityRoom("kandy", "KANDY", 2));
    Connect(5);
    // This room lists its city but is invisible; "unlisted" below is visible but does not list its
    // city. Each is missing from the results for a single reason.
    Feed(5, Frame(Op::CreateRoom,
                  {{"name", "hidden"},
                   {"opt", {{"vis", false}, {"props", {{"city", "GALLE"}}}, {"lobby", {"city"}}}}}));
    Connect(6);
    Feed(6, Frame(Op::CreateRoom, {{"name", "unlisted"}, {"opt", {{"props", {{"city", "ELLA"}}}}}}));
    // An empty room name means that the search must fail.
    struct Case {
        const char* what;
        Value filter;
        int max;
        std::string room;
    };
    const Case cases[] = {
        {"city alone", {{"city", "COLOMBO"}}, 0, "colombo-2"},
        {"whole floats equal integers", {{"city", "COLOMBO"}, {"bet", 250.0}}, 0, "colombo-2"},
        {"room size", {{"city", "COLOMBO"}}, 4, "colombo-4"},
        {"other city", {{"city", "KANDY"}}, 0, "kandy"},
        {"no filter", Value::object(), 0, "colombo-2"},
        {"wrong value", {{"city", "COLOMBO"}, {"bet", 500}}, 0, ""},
        {"invisible room", {{"city", "GALLE"}}, 0, ""},
        {"property not in the lobby", {{"city", "ELLA"}}, 0, ""},
        {"unknown key", {{"mode", "x"}}, 0, ""},
    };
    Connect(100);
    for (const auto& c : cases) {
        // A second between searches keeps peer 100 under the matchmaking rate, so an empty result
        // means no match and not a refusal for haste.
        now += 1000;
        Feed(100, Search(c.filter, c.max));
        EXPECT_EQ(JoinedName(100), c.room) << c.what;
        // Gives the place back. colombo-2 holds two and peer 1 is in it, so staying would make it
        // full for the next case.
        if (!c.room.empty()) Feed(100, Frame(Op::LeaveRoom, Value::object()));
    }
    // Searchers that stay fill colombo-2, then the empty room, then find nothing of that size.
    for (relay::PeerId p : {200u, 201u, 202u, 203u}) Connect(p);
    // Peer 200 takes the last place in colombo-2. Peers 201 and 202 then fill colombo-empty, which
    // leaves 203 without a room of two; colombo-4 does not count because of its size.
    Feed(200, Search({{"city", "COLOMBO"}}, 2));
    EXPECT_EQ(JoinedName(200), "colombo-2");
    Feed(201, Search({{"city", "COLOMBO"}}, 2));
    EXPECT_EQ(JoinedName(201), "colombo-empty");
    Feed(202, Search({{"city", "COLOMBO"}}, 2));
    EXPECT_EQ(JoinedName(202), "colombo-empty");
    Feed(203, Search({{"city", "COLOMBO"}}, 2));
    EXPECT_EQ(JoinedName(203), "");
    // A room that changes its lobby properties is found under the new ones only; a closed one not at all.
    Feed(4, Frame(Op::SetProperties, {{"props", {{"city", "JAFFNA"}}}}, 0, protocol::Target::All));
    Connect(206);
    Feed(206, Search({{"city", "KANDY"}}));
    EXPECT_EQ(JoinedName(206), "");
    Feed(3,
         Frame(Op::SetProperties, {{"props", Value::object()}, {"open", false}}, 0, protocol::Target::All));
    Connect(204);
    Feed(204, Search({{"city", "JAFFNA"}}));
    EXPECT_EQ(JoinedName(204), "kandy");
    Connect(205);
    // Peer 3 is alone in its room of four, so there are free places; being closed is what hides
    // it.
    Feed(205, Search({{"city", "COLOMBO"}}, 4));
    EXPECT_EQ(JoinedName(205), "");
}

relay::RelaySettings SmallLoop() {
    relay::RelaySettings s;
    // Two creates or random searches may run in one pass; later ones wait for the next.
    s.matchmakingPerLoop = 2;
    return s;
}
class CoreSmallLoop : public Core {
  protected:
    CoreSmallLoop() : Core(SmallLoop()) {}
};

TEST_F(CoreSmallLoop, MatchmakingBeyondTheLoopsBudgetWaitsInOrderForTheNextPass) {
    for (relay::PeerId p = 1; p <= 5; ++p) Connect(p);
    // Starts a fresh pass, so the budget of two is intact: the creates of peers 1 and 2 use it up,
    // and the requests of 3 and 4 have to wait.
    Loop();
    Feed(1, CityRoom("a", "COLOMBO"));
    Feed(2, CityRoom("b", "COLOMBO"));
    Feed(3, CityRoom("c", "COLOMBO"));
    // Peer 3's property change waits behind its own create, so it finds the room it asked for.
    Feed(3, Frame(Op::SetProperties, {{"props", {{"turn", 1}}}}, 0, protocol::Target::All));
    Feed(4, Search({{"city", "COLOMBO"}}));
    EXPECT_EQ(JoinedName(1), "a");
    EXPECT_EQ(JoinedName(2), "b");
    // The welcome is still the last thing peer 3 was sent, so neither its create nor its property
    // change has been answered.
    EXPECT_TRUE(transport.OpsTo(3).empty() || transport.OpsTo(3).back() == Op::Welcome);
    // Routing never waits for the budget.
    Feed(2, Frame(Op::SetProperties, {{"props", {{"x", 1}}}}, 0, protocol::Target::All));
    EXPECT_TRUE(transport.Got(2, Op::PropertiesChanged));
    // The second pass has room for exactly the two waiting requests, the create of 3 and the
    // search of 4. The search matches a, b and c and takes the oldest.
    Loop();
    EXPECT_EQ(JoinedName(3), "c");
    // Run ahead of the waiting create, the property change would have come from a peer without a
    // room and been refused.
    EXPECT_FALSE(transport.Got(3, Op::Refused));
    EXPECT_TRUE(transport.Got(3, Op::PropertiesChanged));
    EXPECT_EQ(JoinedName(4), "a");
    EXPECT_FALSE(core().HasDeferred());
}

TEST_F(Core, ASearcherOverItsMatchmakingRateIsToldToWaitAndThenCutOff) {
    Connect(1);
    int busy = 0;
    // Searches every 10 ms, at most 200 of them or 2 s of clock, and stops at the first kick.
    for (int i = 0; i < 200 && transport.kicked.empty(); ++i) {
        now += 10;
        Loop();
        Feed(1, Search({{"city", "NOWHERE"}}));
        // Counts the passes whose latest answer was Busy. At least one is required, so the peer is
        // warned before it is cut off.
        busy += FailureCode(1, Op::JoinRandomFailed) == static_cast<int>(ErrorCode::Busy);
    }
    EXPECT_GT(busy, 0);
    EXPECT_TRUE(KickedFor(1, relay::KickReason::Abuse));
    // An honest player's few requests a minute are never refused.
    Connect(2);
    for (int i = 0; i < 30; ++i) {
        // One search every 2 s makes 30 a minute, and each must get the ordinary answer that
        // nothing matched.
        now += 2000;
        Loop();
        Feed(2, Search({{"city", "NOWHERE"}}));
        ASSERT_EQ(FailureCode(2, Op::JoinRandomFailed), static_cast<int>(ErrorCode::NoMatchFound));
    }
}

TEST_F(Core, ConnectionsThatNeverSayHelloAreDropped) {
    core().OnConnect(1, "10.0.0.1");
    core().OnConnect(2, "10.0.0.2");
    // Peer 2 says hello at half the timeout. One full timeout later both connections are one and a
    // half timeouts old, and only the silent one is dropped.
    now += settings.helloTimeoutMs / 2;
    Feed(2, Hello("two"));
    core().Tick();
    EXPECT_TRUE(transport.kicked.empty());
    now += settings.helloTimeoutMs;
    core().Tick();
    EXPECT_EQ(transport.kicked, std::vector<relay::PeerId>{1});
    EXPECT_TRUE(KickedFor(1, relay::KickReason::HelloTimeout));
}

relay::RelaySettings FewPerAddress() {
    relay::RelaySettings s;
    s.maxPeersPerAddress = 2;
    s.maxRoomsPerAddress = 3;
    return s;
}
class CoreFewPerAddress : public Core {
  protected:
    CoreFewPerAddress() : Core(FewPerAddress()) {}
};

TEST_F(CoreFewPerAddress, OneAddressGetsItsShareOfConnectionsAndIsToldWhy) {
    Connect(1, "10.0.0.1");
    Connect(2, "10.0.0.1");
    Connect(3, "10.0.0.1");
    Connect(4, "10.0.0.2");
    Connect(5, "127.0.0.1");
    Connect(6, "127.0.0.1");
    Connect(7, "127.0.0.1");
    EXPECT_EQ(transport.kicked, (std::vector<relay::PeerId>{3, 7}));
    EXPECT_TRUE(KickedFor(3, relay::KickReason::TooManyConnections));
    ASSERT_FALSE(transport.Payloads(3, Op::Refused).empty());
    EXPECT_EQ(transport.Payloads(3, Op::Refused)[0]["why"], "too many connections from your address");
    // Connect fed a hello for peer 3 after the refusal, and it must not be answered as if the peer
    // had been admitted.
    EXPECT_FALSE(transport.Got(3, Op::Welcome));
    // A place freed is a place for the next one.
    core().OnDisconnect(1, false);
    core().OnDisconnect(3, false);
    // Peer 2 is the one still connected from this address, so 8 takes the second of its two
    // places.
    Connect(8, "10.0.0.1");
    EXPECT_FALSE(KickedFor(8, relay::KickReason::TooManyConnections));
}

TEST_F(CoreFewPerAddress, LoopbackIsExemptOnlyWhenTheSettingSaysSo) {
    // Has to come before the first Connect, which builds the core from these settings. Five
    // loopback peers then stay despite a limit of two.
    settings.exemptLoopback = true;
    for (relay::PeerId p = 1; p <= 5; ++p) Connect(p, "127.0.0.1");
    EXPECT_TRUE(transport.kicked.empty());
}

TEST_F(CoreFewPerAddress, RoomAllowanceOutlivesTheConnectionThatUsedIt) {
    // Rooms live on for 60 s after their creator leaves, so they go on using up the allowance.
    const Value kept{{"ettl", 60000}};
    auto createAndLeave = [&](relay::PeerId p, const std::string& name) {
        now += 1000;
        // Clears the earlier answers, so the returned code belongs to this attempt and 0 means
        // that the room was created.
        transport.sent.clear();
        Feed(p, Frame(Op::CreateRoom, {{"name", name}, {"opt", kept}}));
        Feed(p, Frame(Op::LeaveRoom, Value::object()));
        return FailureCode(p, Op::CreateFailed);
    };
    // The same user id reconnecting does not get a fresh allowance of four rooms.
    Connect(1, "10.0.0.1", "same-user");
    EXPECT_EQ(createAndLeave(1, "a"), 0);
    EXPECT_EQ(createAndLeave(1, "b"), 0);
    core().OnDisconnect(1, false);
    // The user moves to another address with two rooms to its name. There, "e" would be the third
    // room, which the address limit of three still allows, so its refusal comes from the user's
    // own limit of four.
    Connect(2, "10.0.0.9", "same-user");
    EXPECT_EQ(createAndLeave(2, "c"), 0);
    EXPECT_EQ(createAndLeave(2, "d"), 0);
    EXPECT_EQ(createAndLeave(2, "e"), static_cast<int>(ErrorCode::TooManyRooms));
    // Fresh user ids from one address share that address's allowance.
    Connect(3, "10.0.0.5", "x");
    Connect(4, "10.0.0.5", "y");
    EXPECT_EQ(createAndLeave(3, "f"), 0);
    EXPECT_EQ(createAndLeave(3, "g"), 0);
    EXPECT_EQ(createAndLeave(4, "h"), 0);
    // User y has made a single room so far, but f, g and h already use up the three of 10.0.0.5.
    EXPECT_EQ(createAndLeave(4, "i"), static_cast<int>(ErrorCode::TooManyRooms));
    // Rooms that expire give the allowance back.
    now += 61000;
    core().Tick();
    EXPECT_EQ(createAndLeave(4, "j"), 0);
    EXPECT_EQ(createAndLeave(2, "k"), 0);
}

relay::RelaySettings SmallRooms() {
    relay::RelaySettings s;
    // Small on purpose, so that a few properties or cached objects reach the limit.
    s.maxRoomBytes = 6000;
    return s;
}
class CoreSmallRooms : public Core {
  protected:
    CoreSmallRooms() : Core(SmallRooms()) {}
};

TEST_F(CoreSmallRooms, WhatARoomKeepsForLateJoinersStaysWithinItsBudget) {
    Connect(1);
    Connect(2);
    // The 60 s player lifetime keeps peer 2's place between each leave and its rejoin.
    Feed(1, Frame(Op::CreateRoom, {{"name", "r"}, {"opt", {{"pttl", 60000}}}}));
    Feed(2, Frame(Op::JoinRoom, {{"name", "r"}}));
    // Rejoins merge new player properties into the old ones; the total is checked every time.
    for (int i = 0; i < 20; ++i) {
        now += 1000;
        Loop();
        Feed(2, Frame(Op::LeaveRoom, {{"inactive", true}}));
        // Each round brings a new key, k0 to k19, with 1,500 characters. Merged without a limit
        // they would reach 30,000, five times what the room may keep.
        Feed(2, Frame(Op::JoinRoom, {{"name", "r"},
                                     {"rejoin", true},
                                     {"pprops", {{"k" + std::to_string(i), std::string(1500, 'p')}}}}));
        ASSERT_EQ(JoinedName(2), "r") << i;
    }
    // Cached objects count too.
    int refused = 0;
    // The ids lie in the range of actor 1. Thirty objects with names of 900 characters come to
    // 27,000, so some have to be refused.
    for (int id = 1001; id <= 1030; ++id) {
        now += 100;
        // Got looks through everything sent, so clearing first counts a refusal for its own object
        // alone.
        transport.sent.clear();
        Feed(1, Frame(Op::Instantiate, {{"tpl", std::string(900, 't')}}, id));
        refused += transport.Got(1, Op::Refused);
    }
    EXPECT_GT(refused, 0);
    // A late joiner's answer, with everything the room keeps, stays near the budget.
    Connect(3);
    // From here on the frames to peer 3 are just the answer to its join, whose sizes are added up
    // below.
    transport.sent.clear();
    Feed(3, Frame(Op::JoinRoom, {{"name", "r"}}));
    ASSERT_EQ(JoinedName(3), "r");
    std::size_t bytes = 0;
    for (const auto& s : transport.sent)
        if (s.peer == 3) bytes += s.bytes.size();
    // The limit is 6,000 + 1,024 = 7,024 bytes; the extra covers what frames add around the kept
    // data.
    EXPECT_LT(bytes, settings.maxRoomBytes + 1024);
}

TEST_F(Core, CallsToAnAbsentPlayerCountAsAbuseAndTheLogStaysShort) {
    for (relay::PeerId p = 1; p <= 40; ++p) {
        // Each peer has its own address and room, so limits shared by an address stay out of the
        // way and every peer is judged by its own calls.
        Connect(p, "10.0.1." + std::to_string(p));
        Feed(p, Frame(Op::CreateRoom, {{"name", "r" + std::to_string(p)}}));
    }
    log.clear();
    // The clock stands still for all 150 x 40 = 6,000 calls. Each room holds just its creator,
    // actor 1, so the target player 7 is absent.
    for (int i = 0; i < 150; ++i)
        for (relay::PeerId p = 1; p <= 40; ++p)
            Feed(p,
                 Frame(Op::Rpc, {{"m", "x"}}, static_cast<int>(p) * 1000 + 1, protocol::Target::Player, 7));
    for (relay::PeerId p = 1; p <= 40; ++p) EXPECT_TRUE(KickedFor(p, relay::KickReason::Abuse)) << p;
    // 6,000 refused calls in no time: a second's worth of lines, and a note of what was left out.
    EXPECT_LE(log.size(), static_cast<std::size_t>(settings.logLinesPerSecond) + 1);
    // Moves past the crowded second, so the next refused call is logged again and the note about
    // the omitted lines appears.
    now += 2000;
    Connect(99);
    Feed(99, Frame(Op::Rpc, {{"m", "x"}}));  // not in a room: refused and logged
    EXPECT_NE(std::find_if(
                  log.begin(), log.end(),
                  [](const std::string& l) { return l.find("similar lines left out") != std::string::npos; }),
              log.end());
}

}  // namespace
}  // namespace carrom::testing
