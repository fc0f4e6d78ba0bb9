/*
 * Drives two or three test clients through a relay and checks what each sees of the others'
 * properties, calls, events, networked views and turns. Setup puts a and b in one room as players
 * 1 and 2, with a as master; c stays outside until a test lets it join as player 3. Clients make
 * progress when they are pumped, so a test acts on one client, pumps all of them until a condition
 * holds on another, then compares. Where something must not happen there is nothing to wait for,
 * so the test pumps for a fixed time and checks that nothing changed. Handlers go on before the
 * traffic they are to catch.
 */
#include <gtest/gtest.h>

#include "platform/multiplayer/RigidbodySync.h"
#include "platform/multiplayer/TurnManager.h"
#include "tests/services/relay/RelayHarness.h"

namespace carrom::testing {
namespace {

// Two (or three) players in one room, the way a match starts.
class RoomTraffic : public OverDoors {
  protected:
    // The order fixes the numbers used throughout: a creates the room and is player 1 and master,
    // b joins it and is player 2.
    void SetUp() override {
        ASSERT_TRUE(Connect(a, relay));
        ASSERT_TRUE(Connect(b, relay));
        a.client.AutomaticallySyncScene = b.client.AutomaticallySyncScene = true;
        // Set before the room exists, so the first test can check that b, who comes later, still
        // learns them.
        a.client.SetPlayerProperties({{"pic", "3"}, {"striker", 2}, {"PN", "0771234567"}});
        a.client.CreateRoom("match", {});
        ASSERT_TRUE(PumpUntil(all(), [&] { return a.client.InRoom(); }));
        b.client.JoinRoom("match");
        // Both sides are awaited: b being in the room does not yet mean that a has heard of player
        // 2.
        ASSERT_TRUE(PumpUntil(all(), [&] { return b.client.InRoom() && a.rec.Has("entered 2"); }));
    }
    // Includes c even before it has connected, so code that looks up views through this list needs
    // JoinThird() first.
    Clients all() { return {&a, &b, &c}; }
    // Waits for c's own entry, not for a and b to notice it. Bind c's handlers before calling
    // this, since objects already in the room reach c through the join.
    void JoinThird() {
        ASSERT_TRUE(Connect(c, relay));
        c.client.AutomaticallySyncScene = true;
        c.client.JoinRoom("match");
        ASSERT_TRUE(PumpUntil(all(), [&] { return c.client.InRoom(); }));
    }
    // Views carry the same handlers on every device, as the game's templates do.
    void BindCalls(TestClient& t, std::vector<std::string>& log) {
        // The log is captured by reference and must stay alive for as long as the client is
        // pumped. Bind before the first Instantiate: "Call" is added to a view at the moment it is
        // created, so earlier views would lack it.
        t.client.OnInstantiate = [&t, &log](mp::NetworkView& v, const mp::InstantiateInfo& info) {
            t.instantiated.push_back({info.TemplateName, v.ViewID()});
            v.AddRpc("Call", [&log](const mp::Args& args, const mp::RpcInfo& i) {
                log.push_back(args.at(0).get<std::string>() + " from " + std::to_string(i.Sender));
            });
        };
    }

    // Declared ahead of the clients so that it is destroyed after them; members go in reverse
    // order.
    RelayThread relay;
    TestClient a{"alice"}, b{"bob"}, c{"carol"};
};

CARROM_OVER_DOORS(RoomTraffic);

TEST_P(RoomTraffic, PropertiesReachEveryMemberAndPlayersSetOnlyTheirOwn) {
    // Read without pumping again: a's properties must have come to b by the end of SetUp.
    EXPECT_EQ(b.client.GetPlayer(1)->CustomProperties["pic"], "3");
    EXPECT_EQ(b.client.GetPlayer(1)->CustomProperties["striker"], 2);
    b.client.SetPlayerProperties({{"pic", "7"}});
    a.client.SetRoomProperties({{"playingPlayer", 2}, {"opponentPlayer", 1}});
    // The logged text has its keys sorted, so opponentPlayer comes first although playingPlayer
    // was set first. b is also expected to hear of its own change.
    ASSERT_TRUE(PumpUntil(all(), [&] {
        return a.rec.Has("player-props 2 {\"pic\":\"7\"}") && b.rec.Has("player-props 2 {\"pic\":\"7\"}") &&
               b.rec.Has("room-props {\"opponentPlayer\":1,\"playingPlayer\":2}");
    }));
    EXPECT_EQ(b.client.CurrentRoom()->CustomProperties["playingPlayer"], 2);
    EXPECT_EQ(a.client.GetPlayer(2)->CustomProperties["pic"], "7");
    // Null removes a key.
    a.client.SetRoomProperties({{"opponentPlayer", nullptr}});
    ASSERT_TRUE(PumpUntil(
        all(), [&] { return !b.client.CurrentRoom()->CustomProperties.contains("opponentPlayer"); }));
}

TEST_P(RoomTraffic, CallsArriveInOrderAtTheirTargetsAndAllRunsLocallyFirst) {
    std::vector<std::string> la, lb, lc;
    BindCalls(a, la);
    BindCalls(b, lb);
    BindCalls(c, lc);
    JoinThird();
    mp::NetworkView* v = a.client.Instantiate("Manager", {}, {});
    // The view's number is the same on every device, so it serves to find the matching view on b
    // and c.
    const int id = v->ViewID();
    ASSERT_TRUE(PumpUntil(all(), [&] { return b.client.View(id) && c.client.View(id); }));

    v->RPC("Call", mp::RpcTarget::All, {"all-0"});
    EXPECT_EQ(la, std::vector<std::string>{"all-0 from 1"});  // before any Service()
    // Sends o-1 to o-49, which is 49 calls, since all-0 above was number zero.
    for (int i = 1; i < 50; ++i) v->RPC("Call", mp::RpcTarget::Others, {"o-" + std::to_string(i)});
    v->RPC("Call", 3, {"to-carol"});
    v->RPC("Call", mp::RpcTarget::MasterClient, {"to-master"});  // a is master: runs here
    b.client.View(id)->RPC("Call", mp::RpcTarget::MasterClient, {"b-to-master"});
    // No client has been pumped since all-0 was sent, so this runs on b before anything from a has
    // got there.
    b.client.View(id)->RPC("Call", 2, {"b-self"});
    // b expects b-self, all-0 and 49 others, 51 in all; c expects all-0, 49 others and to-carol,
    // also 51; a expects three.
    ASSERT_TRUE(PumpUntil(all(), [&] { return lb.size() == 51 && lc.size() == 51 && la.size() == 3; }));
    // b-to-master comes last because it has to travel, while a's two ran within the RPC call
    // itself.
    EXPECT_EQ(la, (std::vector<std::string>{"all-0 from 1", "to-master from 1", "b-to-master from 2"}));
    EXPECT_EQ(lb[0], "b-self from 2");  // a call to oneself runs at once
    EXPECT_EQ(lb[1], "all-0 from 1");
    EXPECT_EQ(lc[0], "all-0 from 1");
    // b's log is shifted by one because b-self takes its first place: o-1 is at lb[2] but at
    // lc[1], and o-49 at lb[50] but at lc[49].
    for (int i = 1; i < 50; ++i) {
        EXPECT_EQ(lb[1 + i], "o-" + std::to_string(i) + " from 1");
        EXPECT_EQ(lc[i], "o-" + std::to_string(i) + " from 1");
    }
    EXPECT_EQ(lc.back(), "to-carol from 1");
}

TEST_P(RoomTraffic, TypedArgumentsAndCustomTypeTravel) {
    struct GamePlayer {
        // The default differs from the 5 sent below, so a value that was never filled in cannot
        // pass for a decoded one.
        std::int32_t ID = -1;
    };
    // Each client has its own type table. a encodes and b decodes, so both need the same code and
    // the same byte layout.
    auto reg = [](TestClient& t) {
        t.client.Types().Register<GamePlayer>(
            90,
            [](const GamePlayer& g) {
                // Made unsigned so that the shifts are plain for negative numbers too. The highest
                // byte goes first: 5 becomes 0, 0, 0, 5 and -1 becomes four bytes of 255.
                const auto u = static_cast<std::uint32_t>(g.ID);
                return protocol::Bytes{static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
                                       static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
            },
            [](std::span<const std::uint8_t> b) -> std::optional<GamePlayer> {
                // The length is checked before four bytes are read; any other size yields no value
                // instead of reading past the end.
                if (b.size() != 4) return std::nullopt;
                return GamePlayer{static_cast<std::int32_t>(protocol::GetInt32(b.data()))};
            });
    };
    reg(a);
    reg(b);
    mp::Args got;
    b.client.OnInstantiate = [&](mp::NetworkView& v, const mp::InstantiateInfo&) {
        v.AddRpc("PlayerScoredPoint", [&](const mp::Args& args, const mp::RpcInfo&) { got = args; });
    };
    // a gets the same handler, which writes to the same variable, but the call goes to Others, so
    // what arrives in got comes from b.
    a.client.OnInstantiate = b.client.OnInstantiate;
    mp::NetworkView* v = a.client.Instantiate("Manager", {}, {});
    ASSERT_TRUE(PumpUntil(all(), [&] { return b.client.View(v->ViewID()); }));
    v->RPC("PlayerScoredPoint", mp::RpcTarget::Others,
           {2, 20, protocol::ToValue(mp::Vector3{1.5f, -0.25f, 0}), true, 0.5f,
            *a.client.Types().Encode(GamePlayer{5})});
    ASSERT_TRUE(PumpUntil(all(), [&] { return got.size() == 6; }));
    EXPECT_EQ(got[0].get<int>(), 2);
    // Exact comparison is fine: 1.5, -0.25 and 0 have exact binary forms.
    EXPECT_EQ(protocol::AsVector3(got[2]), (mp::Vector3{1.5f, -0.25f, 0}));
    EXPECT_TRUE(got[3].get<bool>());
    EXPECT_EQ(b.client.Types().Decode<GamePlayer>(got[5]).value().ID, 5);
}

TEST_P(RoomTraffic, UnknownViewsAndMethodsAreLoggedAndDropped) {
    // No view has this number on a, which accounts for the warning expected on a at the end.
    a.client.Rpc(4242, "Nothing", mp::RpcTarget::All, {});
    mp::NetworkView* v = a.client.Instantiate("Manager", {}, {});
    ASSERT_TRUE(PumpUntil(all(), [&] { return b.client.View(v->ViewID()); }));
    // No handler was bound, so the views have no methods. The target is Others, so the name is
    // looked up on b, and b is the one that warns.
    v->RPC("Missing", mp::RpcTarget::Others, {});
    ASSERT_TRUE(PumpUntil(all(), [&] { return !b.warnings.empty(); }));
    EXPECT_NE(b.warnings.back().find("Missing"), std::string::npos);
    EXPECT_FALSE(a.warnings.empty());
}

TEST_P(RoomTraffic, RaisedEventsReachTheOthersOnly) {
    const mp::Value slide = mp::Value::array({protocol::ToValue(mp::Vector2{0.3f, -1.741f})});
    // Unreliable: send a few so a lost datagram on a busy machine does not fail the test.
    for (int i = 0; i < 5; ++i) a.client.RaiseEvent(101, slide);
    // Between one and five copies may come, so the test waits for the first and looks at that one
    // alone.
    ASSERT_TRUE(PumpUntil(all(), [&] { return !b.rec.events.empty(); }));
    EXPECT_EQ(b.rec.events[0].first, 101);
    EXPECT_EQ(protocol::AsVector2(b.rec.events[0].second[0]), (mp::Vector2{0.3f, -1.741f}));
    // Gives an echo time to come back to a; checking at once would pass even if one were on its
    // way.
    PumpFor(all(), 50);
    EXPECT_TRUE(a.rec.events.empty());
}

TEST_P(RoomTraffic, LateJoinerSeesLiveObjectsButNotDestroyedOnes) {
    mp::NetworkView* white = a.client.Instantiate("White", {0, -0.2192f, 0}, {}, mp::Value::array({7}));
    mp::NetworkView* queen = a.client.Instantiate("Red", {0, 0, 0}, {});
    // The numbers are kept because the queen's view is about to be destroyed and must not be
    // reached through its pointer afterwards.
    const int whiteId = white->ViewID(), queenId = queen->ViewID();
    ASSERT_TRUE(PumpUntil(all(), [&] { return b.client.View(queenId); }));
    int destroyedOnB = 0;
    b.client.OnDestroy = [&](mp::NetworkView&) { ++destroyedOnB; };
    a.client.Destroy(queenId);
    ASSERT_TRUE(PumpUntil(all(), [&] { return !b.client.View(queenId); }));
    EXPECT_EQ(destroyedOnB, 1);
    a.client.TransferOwnership(whiteId, 2);
    JoinThird();
    // c never saw the hand-over happen, so owner 2 must come with the object as it joins. The
    // first half of the condition guards the second against a null view.
    ASSERT_TRUE(PumpUntil(
        all(), [&] { return c.client.View(whiteId) && c.client.View(whiteId)->OwnerActorNr() == 2; }));
    // One entry means the queen was never created on c at all, not created and then removed.
    ASSERT_EQ(c.instantiated.size(), 1u);
    EXPECT_EQ(c.instantiated[0].first, "White");
    EXPECT_EQ(c.client.View(queenId), nullptr);
}

TEST_P(RoomTraffic, OnlyOwnerOrMasterTransfersAndOnlyTheOwnersStateCounts) {
    JoinThird();
    mp::NetworkView* piece = a.client.Instantiate("Black", {}, {});
    const int id = piece->ViewID();
    ASSERT_TRUE(PumpUntil(all(), [&] { return b.client.View(id) && c.client.View(id); }));
    // c is neither owner nor master: refused, nobody's view changes.
    c.client.TransferOwnership(id, 3);
    // A refusal changes nothing that could be awaited, so this leaves time for a wrong transfer to
    // show up on the three devices.
    PumpFor(all(), 150);
    EXPECT_EQ(a.client.View(id)->OwnerActorNr(), 1);
    EXPECT_EQ(b.client.View(id)->OwnerActorNr(), 1);
    EXPECT_EQ(c.client.View(id)->OwnerActorNr(), 1);
    EXPECT_TRUE(
        PumpUntil(all(), [&] { return relay.Logged("only the owner or the master client transfers"); }));
    // The master hands it to b; then b (owner) hands it to c.
    a.client.TransferOwnership(id, 2);
    // a is both owner and master here, so this step alone does not tell which of the two gave it
    // the right.
    ASSERT_TRUE(PumpUntil(
        all(), [&] { return b.client.View(id)->IsMine() && c.client.View(id)->OwnerActorNr() == 2; }));
    // b is not the master, so this transfer rests on ownership alone.
    b.client.TransferOwnership(id, 3);
    ASSERT_TRUE(PumpUntil(
        all(), [&] { return c.client.View(id)->IsMine() && a.client.View(id)->OwnerActorNr() == 3; }));
    EXPECT_TRUE(a.rec.Has("owner " + std::to_string(id) + " 3"));
}

TEST_P(RoomTraffic, ManyViewsChangeHandsInOneMessageAndOnlyThoseTheSenderMayHandMove) {
    JoinThird();
    std::vector<int> pieces;
    for (int i = 0; i < 5; ++i) pieces.push_back(a.client.Instantiate("White", {}, {})->ViewID());
    const int own = c.client.Instantiate("Black", {}, {})->ViewID();
    ASSERT_TRUE(PumpUntil(all(), [&] { return b.client.View(pieces.back()) && a.client.View(own); }));
    a.client.TransferOwnership(pieces, 2);
    ASSERT_TRUE(PumpUntil(all(), [&] {
        // Checks 15 pairs, five pieces on each of three devices, and holds once the last of them
        // names player 2.
        for (TestClient* t : all())
            for (int id : pieces)
                if (t->client.View(id)->OwnerActorNr() != 2) return false;
        return true;
    }));
    // c may hand its own piece but none of b's: its piece moves, b keeps the other.
    c.client.TransferOwnership({own, pieces[0]}, 1);
    // Both numbers went in one call, so seeing c's own piece move shows that the request was
    // handled and not refused as a whole.
    ASSERT_TRUE(PumpUntil(all(), [&] { return a.client.View(own)->IsMine() && b.client.View(own)->OwnerActorNr() == 1; }));
    EXPECT_TRUE(
        PumpUntil(all(), [&] { return relay.Logged("only the owner or the master client transfers"); }));
    for (TestClient* t : all()) EXPECT_EQ(t->client.View(pieces[0])->OwnerActorNr(), 2);
}

// A fake body: the owner moves it, the others are driven by RigidbodySync.
struct FakeBody : mp::BodyAccess {
    mp::BodyState s;
    mp::BodyState GetBodyState() const override { return s; }
    void SetBodyState(const mp::BodyState& n) override { s = n; }
};

TEST_P(RoomTraffic, StateStreamsFromTheOwnerOnlyAndIsSmoothed) {
    // The bodies come first so that they outlive the syncs, which go on reading and writing them.
    FakeBody bodyA, bodyB;
    mp::RigidbodySync syncA(bodyA), syncB(bodyB);
    mp::NetworkView* piece = a.client.Instantiate("White", {}, {});
    const int id = piece->ViewID();
    piece->AddObserved(&syncA);
    ASSERT_TRUE(PumpUntil(all(), [&] { return b.client.View(id); }));
    // Both ends observe the same kind of object; who owns the view decides which one sends and
    // which one receives.
    b.client.View(id)->AddObserved(&syncB);
    bodyA.s.position = {1.0f, 0.5f};
    bodyA.s.velocity = {0.0f, 0.0f};
    bodyA.s.rotation = 30;
    // Waits for the value itself, since an earlier update may still carry the starting position of
    // 0.
    ASSERT_TRUE(PumpUntil(all(), [&] { return syncB.HasTarget() && syncB.Target().position.x == 1.0f; }));
    // What arrives is kept as a target. The body moves in Smooth(), which has not been called yet.
    EXPECT_EQ(bodyB.s.position.x, 0.0f);  // not jumped: smoothing moves it
    // Fifty steps of 0.02 add up to 1.0, enough to come within the tolerances below.
    for (int i = 0; i < 50; ++i) syncB.Smooth(0.02f, 20);
    EXPECT_NEAR(bodyB.s.position.x, 1.0f, 1e-3);
    EXPECT_NEAR(bodyB.s.rotation, 30.0f, 1e-2);

    // After a hand-over the new owner streams and the old one listens. What the new owner takes
    // over is what the old one last said: it is not said again.
    piece->RemoveObserved(&syncA);
    // A fresh sync has no target yet, so any target it shows later must have come from the new
    // owner.
    mp::RigidbodySync listen(bodyA);
    piece->AddObserved(&listen);
    // Smoothing left b's body merely close to a's. Without an exact copy the small difference
    // would count as news, be sent, and give the listener a target too early.
    bodyB.s = bodyA.s;
    a.client.TransferOwnership(id, 2);
    ASSERT_TRUE(PumpUntil(all(), [&] { return b.client.View(id)->IsMine(); }));
    PumpFor(all(), 150);
    EXPECT_FALSE(listen.HasTarget());
    // The first real change under the new owner, and so the first thing that has to be sent.
    bodyB.s.position = {-1.0f, -1.0f};
    ASSERT_TRUE(PumpUntil(all(), [&] { return listen.HasTarget() && listen.Target().position.x == -1.0f; }));
}

TEST_P(RoomTraffic, MastersLevelLoadReachesEveryoneAndClearsTheCache) {
    std::vector<std::string> loadsB, loadsC;
    b.client.OnLevelLoad = [&](const std::string& l) { loadsB.push_back(l); };
    c.client.OnLevelLoad = [&](const std::string& l) { loadsC.push_back(l); };
    a.client.Instantiate("White", {}, {});
    ASSERT_TRUE(PumpUntil(all(), [&] { return !b.client.Views().empty(); }));
    a.client.LoadLevel("CarromOnline");
    ASSERT_TRUE(PumpUntil(all(), [&] { return loadsB.size() == 1; }));
    EXPECT_EQ(loadsB[0], "CarromOnline");
    // Not pumped for again: b's old views must be gone by the time it has reported the load.
    EXPECT_TRUE(b.client.Views().empty());
    EXPECT_TRUE(a.client.Views().empty());
    // Only the master loads for the room.
    b.client.LoadLevel("menu");
    PumpFor(all(), 100);
    EXPECT_EQ(a.client.CurrentLevel(), "CarromOnline");
    // A late joiner loads the room's level and sees none of the old objects.
    JoinThird();
    ASSERT_TRUE(PumpUntil(all(), [&] { return loadsC.size() == 1; }));
    EXPECT_EQ(loadsC[0], "CarromOnline");
    // Leaves time for a leftover object to turn up on c after its level load.
    PumpFor(all(), 50);
    EXPECT_TRUE(c.instantiated.empty());
}

// Turns each callback into a line of text, so order and content are compared together: "finished 2
// 1" is player 2 in turn 1. The move itself is not recorded.
struct TurnLog : mp::TurnListener {
    std::vector<std::string> lines;
    void OnTurnBegins(int t) override { lines.push_back("begin " + std::to_string(t)); }
    void OnTurnTimeEnds(int t) override { lines.push_back("end " + std::to_string(t)); }
    void OnPlayerFinished(const mp::Player& p, int t, const mp::Value&) override {
        lines.push_back("finished " + std::to_string(p.ActorNumber) + " " + std::to_string(t));
    }
};

TEST_P(RoomTraffic, TurnManagerAgreesOnServerTimeAndEndsTurnsOnEveryDevice) {
    // Server time first: both clients' clocks agree closely after a few pings.
    PumpFor(all(), 400);
    EXPECT_LT(std::abs(a.client.ServerTimestamp() - b.client.ServerTimestamp()), 50);
    mp::TurnManager ta(a.client), tb(b.client);
    TurnLog la, lb;
    ta.Listener = &la;
    tb.Listener = &lb;
    // Each manager has its own duration, so both get the same one even though a alone begins the
    // turn.
    ta.TurnDuration = tb.TurnDuration = 0.6f;
    ta.BeginTurn();
    // The beginning arrives through pumping the clients; no Update() is needed for it.
    ASSERT_TRUE(PumpUntil(all(), [&] { return la.lines.size() == 1 && lb.lines.size() == 1; }));
    EXPECT_EQ(lb.lines[0], "begin 1");
    EXPECT_NEAR(tb.RemainingSecondsInTurn(), 0.6f, 0.1f);
    const auto start = std::chrono::steady_clock::now();
    // The condition also does work: it updates both managers on every round, and the end of the
    // turn is awaited through those updates.
    ASSERT_TRUE(PumpUntil(all(), [&] {
        ta.Update();
        tb.Update();
        return la.lines.size() == 2 && lb.lines.size() == 2;
    }));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Allows 0.35 to 0.85 seconds. The clock started after both had seen the turn begin, so
    // slightly under 0.6 is normal.
    EXPECT_NEAR(took, 0.6, 0.25);
    EXPECT_EQ(la.lines[1], "end 1");
    EXPECT_EQ(lb.lines[1], "end 1");
    // Time has run out but no new turn has begun, so b's finishing move still counts for turn 1.
    tb.SendMove(mp::Value::object(), true);
    ASSERT_TRUE(PumpUntil(all(), [&] { return la.lines.size() == 3; }));
    EXPECT_EQ(la.lines[2], "finished 2 1");
    // A new turn renews the time for both.
    tb.BeginTurn();
    // The fourth line follows begin 1, end 1 and finished 2 1. b begins this turn, yet the number
    // goes on from the one a began.
    ASSERT_TRUE(PumpUntil(all(), [&] { return la.lines.size() == 4; }));
    EXPECT_EQ(la.lines[3], "begin 2");
    // Turn 1 had run out, so more than 0.4 left shows the time was renewed; the other 0.2 is room
    // for delivery.
    EXPECT_GT(ta.RemainingSecondsInTurn(), 0.4f);
}

}  // namespace
}  // namespace carrom::testing
