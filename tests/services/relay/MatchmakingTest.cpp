/*
 * Drives relay clients against a live relay over loopback and judges matchmaking, private rooms,
 * membership and rejoining by what each client is told. A test issues requests, then pumps its
 * clients until the awaited notification or state appears, and compares afterwards. The suites
 * built on OverDoors run once per plan of doors, and a client made without a door of its own takes
 * the next one of that plan. The last test launches the relay as a separate process instead, and
 * also checks how that process ends.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/services/relay/RelayHarness.h"

namespace carrom::testing {
namespace {

// The three fixtures add nothing of their own; separate classes give each topic its suite name.
// Each also needs its CARROM_OVER_DOORS line, because GoogleTest runs no TEST_P of a suite that is
// never instantiated.
class Matchmaking : public OverDoors {};
class PrivateRoom : public OverDoors {};
class Room : public OverDoors {};
CARROM_OVER_DOORS(Matchmaking);
CARROM_OVER_DOORS(PrivateRoom);
CARROM_OVER_DOORS(Room);

TEST_P(Matchmaking, CitiesNeverMeetAndOneCityFillsRoomsInPairs) {
    RelayThread relay;
    // Construction order decides the doors. Under the Mixed plan a and c come through ENet, b and
    // d through WebSocket, so here each city's pair shares one door.
    TestClient a("a"), b("b"), c("c"), d("d");
    Clients all{&a, &b, &c, &d};
    for (auto* t : all) ASSERT_TRUE(Connect(*t, relay));
    // The searches are declared after the clients, so they are destroyed first and unregister from
    // clients that still exist. The number becomes part of the room's name if the search has to
    // create one.
    CitySearch sa(a, "COLOMBO", 1001), sb(b, "KANDY", 1002);
    sa.Start();
    sb.Start();
    ASSERT_TRUE(PumpUntil(all, [&] { return a.client.InRoom() && b.client.InRoom(); }));
    EXPECT_NE(a.client.CurrentRoom()->Name, b.client.CurrentRoom()->Name);
    // The relay had no rooms yet, so a's search must have failed and its room must come from
    // CitySearch's fallback create.
    EXPECT_TRUE(a.rec.Has("random-failed"));

    // A third player of Colombo lands with a, a fourth of Kandy with b; bets are not part of the filter.
    CitySearch sc(c, "COLOMBO", 1003), sd(d, "KANDY", 1004);
    sc.Start();
    sd.Start();
    ASSERT_TRUE(PumpUntil(all, [&] { return c.client.InRoom() && d.client.InRoom(); }));
    EXPECT_EQ(c.client.CurrentRoom()->Name, "Room_COLOMBO_1001");
    EXPECT_EQ(d.client.CurrentRoom()->Name, "Room_KANDY_1002");
    // c found a's room directly. A failure here would mean it reached the room by way of a create
    // instead.
    EXPECT_FALSE(c.rec.Has("random-failed"));
    ASSERT_TRUE(PumpUntil(all, [&] { return a.rec.Has("entered 2") && b.rec.Has("entered 2"); }));
}

TEST_P(Matchmaking, SimultaneousSearchesOfOneCityMeet) {
    // Both searches fail before either room exists; the second create must join the first room.
    RelayThread relay;
    for (int round = 0; round < 5; ++round) {
        TestClient a("a"), b("b");
        ASSERT_TRUE(Connect(a, relay));
        ASSERT_TRUE(Connect(b, relay));
        // Each round uses a city of its own, GALLE0 to GALLE4, so a room left from an earlier
        // round cannot match a later search.
        const std::string city = "GALLE" + std::to_string(round);
        // In round 0 the two fallback names are Room_GALLE0_2000 and Room_GALLE0_3000. As they
        // differ, ending in the same room cannot come from a clash of names.
        CitySearch sa(a, city, 2000 + round), sb(b, city, 3000 + round);
        sa.Start();
        sb.Start();
        ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.client.InRoom() && b.client.InRoom(); }));
        EXPECT_EQ(a.client.CurrentRoom()->Name, b.client.CurrentRoom()->Name);
        // Equal names show that both were sent to one room; the counts show that each side has
        // also learned of the other.
        ASSERT_TRUE(PumpUntil({&a, &b}, [&] {
            return a.client.CurrentRoom()->PlayerCount() == 2 && b.client.CurrentRoom()->PlayerCount() == 2;
        }));
    }
}

TEST_P(Matchmaking, VersionsAndApplicationsArePartitioned) {
    relay::RelaySettings s;
    s.appIds = {"carrom", "other"};
    RelayThread relay(s);
    TestClient a, b, c, bad;
    // Each of b and c differs from a in one respect: b has the same application with another
    // version, c the same version under another application. Neither may see a's room "1234",
    // although the name matches exactly.
    ASSERT_TRUE(Connect(a, relay));
    ASSERT_TRUE(Connect(b, relay, "carrom", "carrom_v2"));
    ASSERT_TRUE(Connect(c, relay, "other", kVersion));
    a.client.CreateRoom("1234", {});
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.client.InRoom(); }));
    b.client.JoinRoom("1234");
    c.client.JoinRoom("1234");
    ASSERT_TRUE(
        PumpUntil({&a, &b, &c}, [&] { return b.rec.Has("join-failed") && c.rec.Has("join-failed"); }));
    EXPECT_EQ(b.rec.lastError, "Game does not exist");

    // The client's own Connect is used because the helper waits for a ready state that this client
    // never reaches. The application "stranger" is not in appIds, so the attempt starts but ends
    // in a disconnect.
    ASSERT_TRUE(bad.client.Connect("127.0.0.1", relay.PortFor(bad.door), "stranger", kVersion));
    ASSERT_TRUE(PumpUntil({&bad}, [&] { return bad.rec.cause != mp::DisconnectCause::None; }));
    EXPECT_EQ(bad.rec.cause, mp::DisconnectCause::InvalidAuthentication);
}

TEST_P(Matchmaking, APlayerOverItsAddressShareIsToldWhyAndTheOthersPlayOn) {
    relay::RelaySettings s;
    s.maxPeersPerAddress = 2;
    RelayThread relay(s);
    TestClient a, b, c;
    ASSERT_TRUE(Connect(a, relay));
    ASSERT_TRUE(Connect(b, relay));
    ASSERT_TRUE(c.client.Connect("127.0.0.1", relay.PortFor(c.door), protocol::kGameAppId, kVersion));
    ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return c.rec.cause != mp::DisconnectCause::None; }));
    EXPECT_EQ(c.rec.cause, mp::DisconnectCause::MaxCcuReached);
    // The cause alone names a limit; the relay's own text arrives through the client's log
    // function, which TestClient stores in warnings.
    EXPECT_NE(std::find_if(
                  c.warnings.begin(), c.warnings.end(),
                  [](const std::string& w) { return w.find("too many connections") != std::string::npos; }),
              c.warnings.end());
    // The two admitted clients must still be able to create, join and play after the refusal.
    a.client.CreateRoom("still", {});
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.client.InRoom(); }));
    b.client.JoinRoom("still");
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.InRoom(); }));
}

TEST_P(PrivateRoom, CreateJoinAndTheServicesMessages) {
    RelayThread relay;
    TestClient host("host"), guest("guest"), third("third"), late("late");
    Clients all{&host, &guest, &third, &late};
    for (auto* t : all) ASSERT_TRUE(Connect(*t, relay));
    mp::RoomOptions priv;
    priv.IsVisible = false;
    priv.MaxPlayers = 2;
    priv.EmptyRoomTtl = 120000;
    // No room "4821" exists yet, so this call creates it, which makes host actor 1 and master.
    ASSERT_TRUE(host.client.JoinOrCreateRoom("4821", priv));
    ASSERT_TRUE(PumpUntil(all, [&] { return host.client.InRoom(); }));
    EXPECT_TRUE(host.client.IsMasterClient());
    EXPECT_EQ(host.client.LocalPlayer().ActorNumber, 1);

    // Invisible rooms are not found by a random search.
    third.client.JoinRandomRoom({});
    ASSERT_TRUE(PumpUntil(all, [&] { return third.rec.Has("random-failed"); }));
    host.client.CreateRoom("4821", priv);  // already in it: refused
    guest.client.JoinRoom("9999");
    ASSERT_TRUE(PumpUntil(all, [&] { return guest.rec.Has("join-failed"); }));
    EXPECT_EQ(guest.rec.lastError, "Game does not exist");
    // Has searches the whole history, so old lines are dropped before the next step. A later wait
    // for the same word can then be met only by a new notification.
    guest.rec.lines.clear();
    third.client.CreateRoom("4821", priv);
    ASSERT_TRUE(PumpUntil(all, [&] { return third.rec.Has("create-failed"); }));
    EXPECT_EQ(third.rec.lastError, "A room with this name already exists");

    guest.client.JoinRoom("4821");
    ASSERT_TRUE(PumpUntil(all, [&] { return guest.client.InRoom() && host.rec.Has("entered 2"); }));
    EXPECT_EQ(guest.client.LocalPlayer().ActorNumber, 2);
    EXPECT_EQ(guest.client.MasterClient()->ActorNumber, 1);
    EXPECT_EQ(guest.client.GetPlayer(1)->NickName, "host");

    third.rec.lines.clear();
    // host and guest fill both places of MaxPlayers, so the refusal must give fullness as its
    // reason.
    third.client.JoinRoom("4821");
    ASSERT_TRUE(PumpUntil(all, [&] { return third.rec.Has("join-failed"); }));
    EXPECT_EQ(third.rec.lastError, "Game full");

    // The game closes the room once two are in; a closed room refuses even when a place is free.
    guest.client.LeaveRoom();
    host.client.SetRoomOpen(false);
    host.client.SetRoomVisible(false);
    // Both conditions matter before late tries: the guest's leave frees one of two places, and the
    // closing has taken effect. Otherwise the answer could be about a full room instead of a
    // closed one.
    ASSERT_TRUE(PumpUntil(all, [&] { return host.rec.Has("left 2") && !host.client.CurrentRoom()->IsOpen; }));
    late.client.JoinRoom("4821");
    ASSERT_TRUE(PumpUntil(all, [&] { return late.rec.Has("join-failed"); }));
    EXPECT_EQ(late.rec.lastError, "Game closed");
    EXPECT_TRUE(guest.rec.Has("left-room"));
}

TEST_P(PrivateRoom, EmptyRoomLivesForItsTimeToLive) {
    RelayThread relay;
    TestClient a, b;
    ASSERT_TRUE(Connect(a, relay));
    ASSERT_TRUE(Connect(b, relay));
    mp::RoomOptions o;
    // In milliseconds: b's join below must arrive within 600 of a's leave.
    o.EmptyRoomTtl = 600;
    a.client.CreateRoom("7777", o);
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.client.InRoom(); }));
    a.client.LeaveRoom();
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.rec.Has("left-room"); }));
    b.client.JoinRoom("7777");  // still there within its time to live
    ASSERT_TRUE(PumpUntil({&b}, [&] { return b.client.InRoom(); }));
    EXPECT_EQ(b.client.LocalPlayer().ActorNumber, 2);  // numbers are not reused
    b.client.LeaveRoom();
    ASSERT_TRUE(PumpUntil({&b}, [&] { return b.rec.Has("left-room"); }));
    // 900 ms is longer than the 600 ms lifetime, so the room b left empty has expired. Pumping
    // instead of sleeping keeps both clients serviced during the wait.
    PumpFor({&a, &b}, 900);
    a.client.JoinRoom("7777");
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.rec.Has("join-failed"); }));
    EXPECT_EQ(a.rec.lastError, "Game does not exist");
}

TEST_P(Room, MasterMovesToTheLowestActivePlayerOnLeave) {
    RelayThread relay;
    TestClient a, b, c;
    Clients all{&a, &b, &c};
    for (auto* t : all) ASSERT_TRUE(Connect(*t, relay));
    // Each join is awaited before the next one starts, which fixes the actor numbers: a is 1, b is
    // 2 and c is 3. After a leaves, 2 is the lowest number left, hence "master 2".
    a.client.CreateRoom("r", {});
    ASSERT_TRUE(PumpUntil(all, [&] { return a.client.InRoom(); }));
    b.client.JoinRoom("r");
    ASSERT_TRUE(PumpUntil(all, [&] { return b.client.InRoom(); }));
    c.client.JoinRoom("r");
    ASSERT_TRUE(PumpUntil(all, [&] { return c.client.InRoom() && b.rec.Has("entered 3"); }));
    a.client.LeaveRoom();
    ASSERT_TRUE(PumpUntil(all, [&] { return b.rec.Has("master 2") && c.rec.Has("master 2"); }));
    EXPECT_TRUE(b.client.IsMasterClient());
    EXPECT_TRUE(c.rec.Has("left 1"));
    EXPECT_TRUE(a.rec.Has("master-server"));  // back on the master server, ready to search again
}

TEST_P(Room, KilledClientIsDetectedQuicklyAndMasterAndOwnershipMove) {
    RelayThread relay;
    TestClient a, b;
    ASSERT_TRUE(Connect(a, relay));
    ASSERT_TRUE(Connect(b, relay));
    a.client.CreateRoom("k", {});
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.client.InRoom(); }));
    b.client.JoinRoom("k");
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.InRoom(); }));
    mp::NetworkView* piece = a.client.Instantiate("White", {0, 0, 0}, {});
    ASSERT_TRUE(piece);
    // The number is kept because b has its own copy of the object, which it looks up by this id.
    const int id = piece->ViewID();
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.View(id) != nullptr; }));

    // From here on b alone is pumped: a runs nothing more, as a killed process would not, and
    // sends no leave request.
    a.client.AbandonConnection();
    const auto start = std::chrono::steady_clock::now();
    // Well inside the client's own 10 s disconnect timeout, with room for a loaded machine.
    ASSERT_TRUE(PumpUntil(
        {&b}, [&] { return b.rec.Has("left 1"); }, 9000));
    const auto detected = std::chrono::steady_clock::now();
    // The wait allows 9 s but the check 8 s, so a detection that is slow but does arrive still
    // reports how late it was.
    EXPECT_LT(detected - start, std::chrono::seconds(8));
    // Master and ownership move with the leave itself, not on some later timer.
    ASSERT_TRUE(PumpUntil(
        {&b}, [&] { return b.client.IsMasterClient() && b.client.View(id)->IsMine(); }, 500));
    EXPECT_LT(std::chrono::steady_clock::now() - detected, std::chrono::milliseconds(300));
}

TEST_P(Room, RejoinWithinPlayerTtlRestoresActorAndOwnership) {
    RelayThread relay;
    TestClient a, b;
    ASSERT_TRUE(Connect(a, relay));
    ASSERT_TRUE(Connect(b, relay));
    mp::RoomOptions o;
    // Keeps b's place for 5 seconds after it goes, which both rejoins below depend on.
    o.PlayerTtl = 5000;
    o.MaxPlayers = 2;
    a.client.CreateRoom("rj", o);
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.client.InRoom(); }));
    b.client.JoinRoom("rj");
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.InRoom(); }));
    // The room is closed before b goes, so coming back relies on the place kept for b and not on
    // the room admitting new players.
    a.client.SetRoomOpen(false);
    mp::NetworkView* striker = b.client.Instantiate("Ball", {0, 1.741f, 0}, {});
    const int id = striker->ViewID();
    // View ids carry their creator's actor number in the thousands: an id of 2001 divided by 1000
    // gives 2.
    EXPECT_EQ(id / 1000, 2);
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.client.View(id) != nullptr; }));

    // b leaves keeping its place; its object goes to the master meanwhile.
    b.client.LeaveRoom(true);
    // The others are told "left 2" at once, yet player 2 stays in the list as inactive. That is
    // the difference from a final leave, after which GetPlayer(2) returns null.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.rec.Has("left 2") && a.client.View(id)->IsMine(); }));
    EXPECT_TRUE(a.client.GetPlayer(2)->IsInactive);
    // Forgets the object's first creation, so the size checked below counts what the rejoin itself
    // brought.
    b.instantiated.clear();
    ASSERT_TRUE(b.client.RejoinRoom("rj"));
    ASSERT_TRUE(PumpUntil(
        {&a, &b}, [&] { return b.client.InRoom() && b.client.View(id) && b.client.View(id)->IsMine(); }));
    EXPECT_EQ(b.client.LocalPlayer().ActorNumber, 2);
    EXPECT_EQ(b.instantiated.size(), 1u);  // the object came back from the room's cache
    // The owner must change back on a's side as well; b seeing the object as its own does not
    // prove that.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.client.View(id)->OwnerActorNr() == 2; }));
    EXPECT_FALSE(a.client.GetPlayer(2)->IsInactive);

    // Rejoin after a dropped connection: reconnect and take the same place.
    b.client.AbandonConnection();
    // No leave is sent this time, so the relay has to notice the loss itself; hence 6 s instead of
    // the default 3 s.
    ASSERT_TRUE(PumpUntil(
        {&a}, [&] { return a.client.GetPlayer(2) && a.client.GetPlayer(2)->IsInactive; }, 6000));
    ASSERT_TRUE(b.client.ReconnectAndRejoin());
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.InRoom(); }));
    EXPECT_EQ(b.client.LocalPlayer().ActorNumber, 2);
}

TEST_P(Room, RejoinAfterPlayerTtlFails) {
    RelayThread relay;
    TestClient a, b;
    ASSERT_TRUE(Connect(a, relay));
    ASSERT_TRUE(Connect(b, relay));
    mp::RoomOptions o;
    // Short enough to run out during the test: b's place is kept for 300 ms.
    o.PlayerTtl = 300;
    a.client.CreateRoom("ttl", o);
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.client.InRoom(); }));
    b.client.JoinRoom("ttl");
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.InRoom(); }));
    b.client.LeaveRoom(true);
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.rec.Has("left-room"); }));
    // The result is ignored because the check on the next line reports a timeout just as well.
    PumpUntil(
        {&a, &b}, [&] { return a.client.GetPlayer(2) == nullptr; }, 2000);
    EXPECT_EQ(a.client.GetPlayer(2), nullptr);
    // "left 2" was recorded when b became inactive; the expiry of its place removes the player
    // without announcing it a second time.
    EXPECT_EQ(std::count(a.rec.lines.begin(), a.rec.lines.end(), "left 2"), 1);  // one departure, not two
    b.client.RejoinRoom("ttl");
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.rec.Has("join-failed"); }));
}

TEST(RelayBinary, TwoPlayersMeetByCityThroughTheRealProgram) {
    // A free UDP port for the program: bind, read, release.
    std::uint16_t port = 0;
    {
        relay::RelayServer probe(relay::RelaySettings{});
        std::string error;
        ASSERT_TRUE(probe.Listen("127.0.0.1", 0, &error));
        port = probe.Port();
    }
    std::uint16_t wsPort = 0;
    {
        relay::RelayServer probe(relay::RelaySettings{});
        std::string error;
        // This probe opens both doors, but its WebSocket port is the one kept.
        ASSERT_TRUE(probe.Listen("127.0.0.1", 0, &error) && probe.ListenWebSocket("127.0.0.1", 0, &error));
        wsPort = probe.WebSocketPort();
    }
    const std::string listen = "127.0.0.1:" + std::to_string(port);
    const std::string websocket = "127.0.0.1:" + std::to_string(wsPort);
    const pid_t pid = fork();
    if (pid == 0) {
        // Keep the test's output pipe free: ctest waits for every holder of it.
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        // execl returns only when it fails. _exit then ends the child without running exit
        // handlers or flushing buffers copied from the test process, and the status 127 makes the
        // final check fail.
        execl(CARROM_RELAY_PATH, CARROM_RELAY_PATH, "--listen", listen.c_str(), "--websocket", websocket.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Ends the child on every way out of the test, including a failed ASSERT, which returns early.
    // After the first Stop the pid is -1, so the destructor sends no second signal. A failed fork
    // also gives -1, and the test for a positive pid keeps kill from being called with it.
    struct Reaper {
        pid_t pid;
        int status = -1;
        int Stop() {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, &status, 0);
                pid = -1;
            }
            return status;
        }
        ~Reaper() { Stop(); }
    } reaper{pid};
    // A desktop player and a browser player.
    TestClient a("a", Door::Enet), b("b", Door::WebSocket);
    // ENet repeats the handshake until the program is listening.
    ASSERT_TRUE(a.client.Connect("127.0.0.1", port, protocol::kGameAppId, kVersion));
    const bool up = PumpUntil(
        {&a}, [&] { return a.client.IsConnectedAndReady(); }, 5000);
    ASSERT_TRUE(up);
    // b connects once a is ready, because by then the program is known to be running; unlike a's
    // ENet handshake, a TCP connection is refused while nobody listens.
    ASSERT_TRUE(Connect(b, wsPort));
    CitySearch sa(a, "ELLA", 5001), sb(b, "ELLA", 5002);
    sa.Start();
    sb.Start();
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] {
        return a.client.InRoom() && b.client.InRoom() && a.client.CurrentRoom()->PlayerCount() == 2;
    }));
    EXPECT_EQ(a.client.CurrentRoom()->Name, b.client.CurrentRoom()->Name);
    // Stopped by hand here to read the status. A program killed by the default action of SIGTERM
    // would fail WIFEXITED, so this requires it to catch the signal and exit with 0.
    const int status = reaper.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace carrom::testing
