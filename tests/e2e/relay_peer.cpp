// One player of a two-process match through a real carrom-relay: it searches a city table (or a
// private room code), and with its opponent exchanges a remote call, streams an object, hands
// its ownership over and follows a level load. Prints each step reached; exit 0 when all are.
//   relay_peer PORT CITY|#CODE
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "platform/multiplayer/MultiplayerClient.h"
#include "protocol/Wire.h"

namespace mp = carrom::mp;
using carrom::protocol::Value;

namespace {
// Both ends of the stream in one object: the owner writes its count, the other player reads it and
// checks that it never falls.
struct Counter : mp::ObservedState {
    int value = 0;       // the owner's count
    // Starts below any count sent, so a first value of 0 is not taken for a step back.
    int lastSeen = -1;   // the latest a receiver has read
    bool wentBack = false;
    void WriteState(mp::StateWriter& out) override { out.SendNext(value); }
    void ReadState(mp::StateReader& in, const mp::StateInfo&) override {
        // An empty stream or a value that is not an integer is passed over, leaving the last count
        // as it was.
        if (auto v = in.ReceiveNext(); v && v->is_number_integer()) {
            int n = v->get<int>();
            // Stays set once raised. Reading 7, 7, 9 is fine, since a repeat is allowed, while 9
            // then 8 marks the stream for good.
            wentBack |= n < lastSeen;
            lastSeen = n;
        }
    }
};

struct Peer : mp::MultiplayerCallbacks {
    mp::MultiplayerClient client;
    std::string table;
    bool privateRoom = false;
    std::set<std::string> reached;
    int viewId = 0;  // looked up each time: a level load clears the room's objects
    Counter counter;
    bool handedOver = false;

    void Step(const std::string& s) {
        // The main loop reports some steps on every turn, and the set lets only the first through.
        // The flush makes a step show at once when the output is a pipe.
        if (reached.insert(s).second) std::printf("step %s\n", s.c_str()), std::fflush(stdout);
    }
    // The city is both a room property and listed for the lobby, so a random search can filter on
    // it. A private room carries no city.
    mp::RoomOptions Options() const {
        mp::RoomOptions o;
        o.MaxPlayers = 2;
        if (!privateRoom) {
            o.CustomRoomProperties = {{"city", table}};
            o.CustomRoomPropertiesForLobby = {"city"};
        }
        return o;
    }
    void OnConnectedToMaster() override {
        // A repeated callback must not start a second search.
        if (reached.count("connected")) return;
        Step("connected");
        if (privateRoom)
            client.JoinOrCreateRoom(table, Options());
        else
            client.JoinRandomRoom({{"city", table}}, 2);
    }
    void OnJoinRandomFailed(int, const std::string&) override {
        // Nobody is waiting in this city, so open a room for the opponent to find. The random
        // suffix keeps room names of different processes apart.
        client.CreateRoom("Room_" + table + "_" + std::to_string(std::rand() % 100000), Options());
    }
    void OnJoinedRoom() override { Step("joined"); }
    void OnOwnershipTransferred(mp::NetworkView& v, int) override {
        // Counts only for the player who now owns the object, not for the one who gave it away.
        if (v.IsMine()) Step("got ownership");
    }
};
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: relay_peer PORT CITY|#CODE\n");
        return 2;
    }
    std::srand(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Peer peer;
    std::string where = argv[2];
    // For example "#AB12" gives the private room "AB12", and "Delhi" searches for the city Delhi.
    peer.privateRoom = where[0] == '#';
    peer.table = peer.privateRoom ? where.substr(1) : where;
    auto& c = peer.client;
    c.AddCallbackTarget(&peer);
    c.AutomaticallySyncScene = true;
    // Set before connecting so that no object can arrive unhandled. It stores the view id that the
    // loop below waits for, and attaches the counter and the call whichever player created the
    // object.
    c.OnInstantiate = [&](mp::NetworkView& v, const mp::InstantiateInfo& info) {
        if (info.TemplateName != "Ball") return;
        peer.viewId = v.ViewID();
        v.AddObserved(&peer.counter);
        v.AddRpc("Hello", [&](const mp::Args& args, const mp::RpcInfo& from) {
            if (from.Sender != c.LocalPlayer().ActorNumber && !args.empty()) peer.Step("got call");
        });
        if (!v.IsMine()) peer.Step("saw object");
    };
    c.OnLevelLoad = [&](const std::string& level) {
        if (level == "CarromOnline") peer.Step("level loaded");
    };
    if (!c.Connect("127.0.0.1", static_cast<std::uint16_t>(std::atoi(argv[1])), carrom::protocol::kGameAppId,
                   "carrom_v1")) {
        std::fprintf(stderr, "relay_peer: cannot connect\n");
        return 1;
    }

    auto start = std::chrono::steady_clock::now();
    bool sentCall = false, loaded = false;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
        c.Service();
        mp::NetworkView* view = peer.viewId ? c.View(peer.viewId) : nullptr;
        bool two = c.InRoom() && c.CurrentRoom()->PlayerCount() == 2;
        if (two) peer.Step("met opponent");
        // The id is never reset, so the master creates the ball once, even after the level load
        // has cleared it.
        if (two && c.IsMasterClient() && !peer.viewId)
            c.Instantiate("Ball", {0, -1.741f, 0}, {}, Value::array());
        if (view && view->IsMine()) {
            // Grows once per loop turn, about every 5 ms, so passing 60 takes at least 0.3 s. The
            // new owner counts from its own 0, and the master has read nothing until then, so the
            // handover is no step back.
            ++peer.counter.value;  // streamed each serialisation tick
            // Whoever owns the object sends one call: the master first, the guest after the
            // handover. That is how both sides come to receive one.
            if (two && !sentCall) {
                view->RPC("Hello", mp::RpcTarget::Others, {c.LocalPlayer().ActorNumber});
                sentCall = true;
            }
        }
        if (view && !view->IsMine() && peer.counter.lastSeen > 5) peer.Step("streamed state");
        // The master hands the object to the other player once its stream has been seen there.
        if (c.IsMasterClient() && view && view->IsMine() && peer.counter.value > 60 && !peer.handedOver) {
            for (const mp::Player* p : c.PlayerListOthers()) view->TransferOwnership(p->ActorNumber);
            peer.handedOver = true;
            peer.Step("handed over");
        }
        // The master loads the level only when the guest's count and call have come back, which
        // shows that the new owner really drives the object. Loading earlier would clear the
        // object before that.
        if (c.IsMasterClient() && peer.handedOver && peer.counter.lastSeen > 0 && !loaded &&
            peer.reached.count("got call")) {
            c.LoadLevel("CarromOnline");
            loaded = true;
            peer.Step("level loaded");
        }
        // The roles finish on different steps: the master gives ownership away, so only the guest
        // must have received it and seen the stream.
        bool masterDone = peer.reached.count("level loaded") && peer.reached.count("got call") && peer.handedOver;
        bool otherDone = peer.reached.count("level loaded") && peer.reached.count("got ownership") &&
                         peer.reached.count("streamed state") && peer.reached.count("got call");
        if ((c.IsMasterClient() && masterDone) || (!c.IsMasterClient() && otherDone)) {
            // Linger briefly so the opponent receives what it still waits for.
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
            while (std::chrono::steady_clock::now() < until) {
                c.Service();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            std::printf("%s done%s\n", c.IsMasterClient() ? "master" : "guest",
                        peer.counter.wentBack ? " (stream went back)" : "");
            c.Disconnect();
            // A stream that ran backwards fails the run even though every step was reached.
            return peer.counter.wentBack ? 1 : 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::fprintf(stderr, "relay_peer: timed out; reached:");
    for (auto& s : peer.reached) std::fprintf(stderr, " [%s]", s.c_str());
    std::fprintf(stderr, "\n");
    return 1;
}
