/*
 * Runs a relay server on its own thread and drives real clients against it from the test thread.
 * RelayThread opens both ports before the thread starts, so a test can read them and connect right
 * away. TestClient takes its transport from the current DoorPlan, which the OverDoors fixture sets
 * from the test parameter, and its Recorder turns notifications into text lines. PumpUntil
 * services the clients and tests a condition after each pass; Connect and the tests' waits are
 * built on it.
 */
#pragma once
// A real carrom-relay (the server object on its own thread, loopback, free ports for both doors) and
// real clients driven from the test thread, each through the ENet door or the WebSocket one.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/multiplayer/MultiplayerClient.h"
#include "services/relay/RelayServer.h"
#include "tests/services/relay/WsClientTransport.h"

namespace carrom::testing {

inline constexpr const char* kVersion = "carrom_v1";

enum class Door { Enet, WebSocket };
// The doors the clients of a test come through: all ENet, all WebSocket, or alternating (rooms that
// hold a desktop player and a browser player).
enum class Doors { Enet, WebSocket, Mixed };

// The plan for the running test and the number of doors dealt so far. A client given an explicit
// door does not call Next, so it does not shift the alternation of the others.
struct DoorPlan {
    Doors doors = Doors::Enet;
    int made = 0;
    static DoorPlan& Current() {
        // A static local of an inline member function is a single object for the whole program, so
        // each test source that includes this header shares one plan.
        static DoorPlan plan;
        return plan;
    }
    Door Next() {
        // Counted under each plan, though only Mixed uses the number: clients 0, 1, 2 get ENet,
        // WebSocket, ENet.
        const int n = made++;
        switch (doors) {
            case Doors::Enet:
                return Door::Enet;
            case Doors::WebSocket:
                return Door::WebSocket;
            case Doors::Mixed:
                break;
        }
        return n % 2 == 0 ? Door::Enet : Door::WebSocket;
    }
};

inline std::unique_ptr<mp::ClientTransport> TransportFor(Door d) {
    if (d == Door::WebSocket) return std::make_unique<WsClientTransport>();
    return mp::MakeClientTransport();
}

// A fixture whose tests run once per plan of doors (suffixes /Enet, /WebSocket, /Mixed).
class OverDoors : public ::testing::TestWithParam<Doors> {
  protected:
    // Counting restarts at 0 for each test, so a client's door depends on its place in that test
    // alone. The destructor restores the default plan, under which clients of plain tests come
    // through ENet.
    OverDoors() { DoorPlan::Current() = DoorPlan{GetParam(), 0}; }
    ~OverDoors() override { DoorPlan::Current() = DoorPlan{}; }
};
// Supplies the suffix GoogleTest puts after the test name; without it the runs would be numbered
// 0, 1 and 2. The names must be unique and free of punctuation.
inline std::string DoorsName(const ::testing::TestParamInfo<Doors>& info) {
    switch (info.param) {
        case Doors::Enet:
            return "Enet";
        case Doors::WebSocket:
            return "WebSocket";
        case Doors::Mixed:
            break;
    }
    return "Mixed";
}
// The empty first argument leaves the suite name without a prefix.
#define CARROM_OVER_DOORS(Suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::Values(Doors::Enet, Doors::WebSocket, Doors::Mixed), \
                             DoorsName)

class RelayThread {
  public:
    explicit RelayThread(relay::RelaySettings settings = {})
        : server_(std::move(settings), [this](const std::string& l) {
              std::lock_guard lock(logMutex_);
              log_.push_back(l);
          }) {
        std::string error;
        // Port 0 lets the system pick a free port. The second listen is skipped when the first
        // fails, so error holds the text of the one that failed. Throwing here leaves nothing to
        // join, as the thread has not started.
        if (!server_.Listen("127.0.0.1", 0, &error) || !server_.ListenWebSocket("127.0.0.1", 0, &error))
            throw std::runtime_error(error);
        thread_ = std::thread([this] { server_.Run(stop_); });
    }
    ~RelayThread() { Stop(); }
    void Stop() {
        // Can be called again, as the destructor does after an explicit Stop: the flag is already
        // set and a joined thread is no longer joinable.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::uint16_t Port() const { return server_.Port(); }
    std::uint16_t WebSocketPort() const { return server_.WebSocketPort(); }
    std::uint16_t PortFor(Door d) const { return d == Door::WebSocket ? WebSocketPort() : Port(); }
    // Reads the server's state; only safe once the thread has stopped.
    relay::RelayServer& ServerAfterStop() { return server_; }
    std::vector<std::string> Log() {
        // Returns a copy made under the lock, so the caller can walk it while the server thread
        // goes on appending.
        std::lock_guard lock(logMutex_);
        return log_;
    }
    bool Logged(const std::string& part) {
        // Matches part of a line, unlike Recorder::Has, which compares whole lines.
        for (const auto& l : Log())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

  private:
    // The mutex and the log come before the server because its log function uses both: they are
    // built before it and destroyed after it.
    std::mutex logMutex_;
    std::vector<std::string> log_;
    relay::RelayServer server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Records every notification as a line, e.g. "joined", "entered 2", "left 1", "master 2".
class Recorder : public mp::MultiplayerCallbacks {
  public:
    std::vector<std::string> lines;
    // Text of the latest failed join, random join or create. A later success does not clear it.
    std::string lastError;
    // Stays None until OnDisconnected, so tests wait for it to change.
    mp::DisconnectCause cause = mp::DisconnectCause::None;
    std::vector<std::pair<int, mp::Value>> events;

    // Looks through everything recorded since the start or the last clear, so a match may be older
    // than the step being tested.
    bool Has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    void OnConnectedToMaster() override { lines.push_back("master-server"); }
    void OnJoinRandomFailed(int, const std::string& m) override {
        lines.push_back("random-failed");
        lastError = m;
    }
    void OnJoinRoomFailed(int, const std::string& m) override {
        lines.push_back("join-failed");
        lastError = m;
    }
    void OnCreateRoomFailed(int, const std::string& m) override {
        lines.push_back("create-failed");
        lastError = m;
    }
    void OnCreatedRoom() override { lines.push_back("created"); }
    void OnJoinedRoom() override { lines.push_back("joined"); }
    void OnLeftRoom() override { lines.push_back("left-room"); }
    void OnPlayerEnteredRoom(const mp::Player& p) override {
        lines.push_back("entered " + std::to_string(p.ActorNumber));
    }
    void OnPlayerLeftRoom(const mp::Player& p) override {
        lines.push_back("left " + std::to_string(p.ActorNumber));
    }
    void OnMasterClientSwitched(const mp::Player& p) override {
        lines.push_back("master " + std::to_string(p.ActorNumber));
    }
    void OnRoomPropertiesUpdate(const mp::Properties& c) override {
        lines.push_back("room-props " + c.dump());
    }
    void OnPlayerPropertiesUpdate(const mp::Player& p, const mp::Properties& c) override {
        lines.push_back("player-props " + std::to_string(p.ActorNumber) + " " + c.dump());
    }
    void OnDisconnected(mp::DisconnectCause c) override {
        cause = c;
        lines.push_back(std::string("disconnected ") + mp::CauseName(c));
    }
    void OnEvent(int code, const mp::Value& data, int) override { events.push_back({code, data}); }
    void OnOwnershipTransferred(mp::NetworkView& v, int) override {
        lines.push_back("owner " + std::to_string(v.ViewID()) + " " + std::to_string(v.OwnerActorNr()));
    }
};

struct TestClient {
    // Must stay ahead of client: members are initialized in declaration order, and client's
    // transport is made from this value.
    Door door;
    mp::MultiplayerClient client;
    Recorder rec;
    std::vector<std::string> warnings;
    std::vector<std::pair<std::string, int>> instantiated;  // template, view id

    // The door is the test's plan's next one unless given.
    explicit TestClient(const std::string& nick = "p", std::optional<Door> d = {})
        : door(d ? *d : DoorPlan::Current().Next()), client({}, TransportFor(door)) {
        // The functions set here keep this, and the client is given the address of rec, so a
        // TestClient has to stay where it was built; Clients therefore holds pointers.
        client.SetLog([this](const std::string& m) { warnings.push_back(m); });
        client.SetSendRate(1000);
        client.SetSerializationRate(50);
        client.SetNickName(nick);
        client.AddCallbackTarget(&rec);
        client.OnInstantiate = [this](mp::NetworkView& v, const mp::InstantiateInfo& i) {
            // Also records objects that a rejoin brings back from the room's cache, which lets a
            // test count them.
            instantiated.push_back({i.TemplateName, v.ViewID()});
        };
    }
};

using Clients = std::vector<TestClient*>;

// Services every client until pred holds or the time runs out.
inline bool PumpUntil(const Clients& cs, const std::function<bool()>& pred, int timeoutMs = 3000) {
    // The steady clock keeps the limit unaffected by changes of the system time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        for (auto* c : cs) c->client.Service();
        // Tested after all clients were serviced, so it sees one complete pass. With a limit of 0
        // the loop is not entered and the result is false, even if pred would hold.
        if (pred()) return true;
        // Gives the relay's thread time to answer instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}
inline void PumpFor(const Clients& cs, int ms) {
    // A condition that never holds makes this run for the full time, so the result says nothing.
    PumpUntil(
        cs, [] { return false; }, ms);
}

inline bool Connect(TestClient& c, std::uint16_t port, const std::string& app = protocol::kGameAppId,
                    const std::string& version = kVersion) {
    // False here means the attempt did not even start; after that, false means the client was not
    // ready within PumpUntil's default 3 seconds.
    if (!c.client.Connect("127.0.0.1", port, app, version)) return false;
    return PumpUntil({&c}, [&] { return c.client.IsConnectedAndReady(); });
}

// Connects through the client's own door of the relay.
inline bool Connect(TestClient& c, const RelayThread& relay, const std::string& app = protocol::kGameAppId,
                    const std::string& version = kVersion) {
    return Connect(c, relay.PortFor(c.door), app, version);
}

inline mp::RoomOptions CityRoom(const std::string& city) {
    mp::RoomOptions o;
    o.MaxPlayers = 2;
    o.CustomRoomProperties = {{"city", city}};
    // The property must also be listed for the lobby, since a random search compares only listed
    // ones.
    o.CustomRoomPropertiesForLobby = {"city"};
    return o;
}

// The game's matchmaking: join a random room of the city, and create one when none is found.
struct CitySearch : mp::MultiplayerCallbacks {
    TestClient& c;
    std::string city;
    int n;
    CitySearch(TestClient& tc, std::string cityName, int roomNumber)
        : c(tc), city(std::move(cityName)), n(roomNumber) {
        // Registers its own address and keeps a reference to the client, so the TestClient must
        // outlive the search.
        c.client.AddCallbackTarget(this);
    }
    ~CitySearch() override { c.client.RemoveCallbackTarget(this); }
    void Start() { c.client.JoinRandomRoom({{"city", city}}); }
    void OnJoinRandomFailed(int, const std::string&) override {
        // City KANDY with number 1002 gives "Room_KANDY_1002". If another search of the same city
        // has created its room by now, the relay may place this client there instead.
        c.client.CreateRoom("Room_" + city + "_" + std::to_string(n), CityRoom(city));
    }
};

}  // namespace carrom::testing
