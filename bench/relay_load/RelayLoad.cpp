// relay_load: opens N two-player rooms on a real carrom-relay (single-threaded) and plays them as a match
// does: the shooter streams 20 bodies in one state message 20 times a second, the other player makes
// 5 reliable calls a second. The same load then runs through a bare ENet forwarder as the baseline.
// Before that, a burst of join-random searches of one city checks that everyone is paired.
// Loopback only, bounded, stops by itself; the last line carries the figures.
#include <atomic>
#include <cstring>
#include <map>
#include <memory>

#include "bench/relay_load/LoadCommon.h"
#include "bench/relay_load/RelayAttacks.h"

namespace {
using namespace relay_load;

// --- join burst --------------------------------------------------------------------------------

struct BurstResult {
    int searches = 0, joined = 0, rooms = 0, full = 0, over = 0, single = 0, failures = 0;
    double p50 = 0, p99 = 0;
};

BurstResult JoinBurst(const std::string& relayPath, int searches) {
    const std::uint16_t port = FreeUdpPort();
    // Every searcher stands for a player of its own, so the per-address cap is off here.
    Server server({relayPath, "--listen", "127.0.0.1:" + std::to_string(port), "--peers-per-address", "0"},
                  port);
    // Searchers spread over several client hosts: ENet walks every peer of a host on each service call.
    constexpr int kHosts = 10;
    std::vector<ENetHost*> hosts;
    for (int h = 0; h < kHosts; ++h)
        hosts.push_back(ClientHost(static_cast<std::size_t>(searches / kHosts + 1)));
    ENetAddress addr = Loopback(port);
    struct Searcher {
        ENetPeer* peer = nullptr;
        bool welcomed = false, joined = false;
        std::int64_t sentNs = 0;
        std::string room;
    };
    std::vector<Searcher> s(static_cast<std::size_t>(searches));
    for (int i = 0; i < searches; ++i) {
        s[i].peer =
            enet_host_connect(hosts[i % kHosts], &addr, protocol::kChannelCount, static_cast<enet_uint32>(i));
        s[i].peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(i));
    }
    BurstResult r;
    r.searches = searches;
    std::vector<float> lat;
    int welcomed = 0;
    bool started = false;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    auto pump = [&](int ms) {
        for (ENetHost* host : hosts) {
            ENetEvent ev;
            int n = enet_host_service(host, &ev, static_cast<enet_uint32>(ms));
            while (n > 0) {
                const auto i = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(ev.peer->data));
                if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                    Send(ev.peer, Frame(Op::Hello, Hello()), 0, true);
                } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                    auto f = protocol::DecodeFrame({ev.packet->data, ev.packet->dataLength});
                    if (f && f->header.op == Op::Welcome) {
                        s[i].welcomed = true;
                        ++welcomed;
                    } else if (f && f->header.op == Op::JoinRandomFailed) {
                        // The game's answer to "no room": create one for the city.
                        Value opt{{"max", 2}, {"props", {{"city", "COLOMBO"}}}, {"lobby", {"city"}}};
                        Send(ev.peer,
                             Frame(Op::CreateRoom,
                                   {{"name", "Room_COLOMBO_" + std::to_string(i)}, {"opt", opt}}),
                             0, true);
                    } else if (f && f->header.op == Op::JoinedRoom) {
                        auto v = protocol::Unpack(f->payload);
                        s[i].joined = true;
                        s[i].room = v ? v->value("name", "") : "";
                        lat.push_back(static_cast<float>(NowNs() - s[i].sentNs) / 1e6f);
                        ++r.joined;
                    } else if (f && (f->header.op == Op::JoinFailed || f->header.op == Op::CreateFailed)) {
                        ++r.failures;
                    }
                    enet_packet_destroy(ev.packet);
                }
                n = enet_host_check_events(host, &ev);
            }
        }
    };
    while (Clock::now() < deadline && welcomed < searches) pump(0);
    // Every search goes out at the same moment.
    for (auto& x : s) {
        x.sentNs = NowNs();
        Send(x.peer, Frame(Op::JoinRandom, {{"filter", {{"city", "COLOMBO"}}}, {"max", 0}}), 0, true);
    }
    for (ENetHost* host : hosts) enet_host_flush(host);
    started = true;
    while (Clock::now() < deadline && r.joined + r.failures < searches) pump(0);
    const auto settle = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < settle) pump(0);
    std::map<std::string, int> rooms;
    for (const auto& x : s)
        if (x.joined) ++rooms[x.room];
    r.rooms = static_cast<int>(rooms.size());
    for (const auto& [_, n] : rooms) {
        r.full += n == 2;
        r.over += n > 2;
        r.single += n == 1;
    }
    r.p50 = Percentile(lat, 0.5);
    r.p99 = Percentile(lat, 0.99);
    (void)started;
    for (auto& x : s)
        enet_peer_disconnect_now(x.peer, static_cast<enet_uint32>(protocol::DisconnectCode::Goodbye));
    for (ENetHost* host : hosts) {
        enet_host_flush(host);
        enet_host_destroy(host);
    }
    return r;
}

// --- room load ---------------------------------------------------------------------------------

constexpr int kBodies = 20;
constexpr int kRecordBytes = 40;

struct LoadResult {
    std::uint64_t delivered = 0;
    double seconds = 0;
    double p99 = 0;
    double cpuPct = 0;
    int rooms = 0;
    std::uint64_t disconnects = 0;
};

class Worker {
  public:
    Worker(bool relay, int firstRoom, int rooms, std::uint16_t port)
        : relay_(relay), first_(firstRoom), rooms_(rooms) {
        host_ = ClientHost(static_cast<std::size_t>(rooms) * 2);
        addr_ = Loopback(port);
        seats_.resize(static_cast<std::size_t>(rooms) * 2);
        state_ = BuildState();
        rpc_ = protocol::EncodeFrame(Header{Op::Rpc, protocol::Target::Others, 1001, 0, 0},
                                     std::vector<std::uint8_t>(32));
    }
    ~Worker() {
        for (auto& s : seats_)
            if (s.peer)
                enet_peer_disconnect_now(s.peer, static_cast<enet_uint32>(protocol::DisconnectCode::Goodbye));
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }
    bool Ready() const { return ready_ == static_cast<int>(seats_.size()); }
    int ReadyCount() const { return ready_; }
    // Rooms whose two seats are both connected (and, on the relay, both in the room).
    int PlayingRooms() const {
        int n = 0;
        for (std::size_t r = 0; r + 1 < seats_.size(); r += 2) n += Live(r) && Live(r + 1);
        return n;
    }
    int Seats() const { return static_cast<int>(seats_.size()); }
    void Pump(int ms) {
        // Connections go out a few at a time: thousands of handshakes at once overflow the relay's
        // socket buffer and then wait for ENet's resend timers.
        for (int k = 0; k < 8 && connected_ < seats_.size(); ++k, ++connected_) {
            const auto data = static_cast<enet_uint32>((first_ * 2) + static_cast<int>(connected_));
            seats_[connected_].peer = enet_host_connect(host_, &addr_, protocol::kChannelCount, data);
            if (seats_[connected_].peer) seats_[connected_].peer->data = reinterpret_cast<void*>(connected_);
        }
        ENetEvent ev;
        int n = enet_host_service(host_, &ev, static_cast<enet_uint32>(ms));
        while (n > 0) {
            Handle(ev);
            n = enet_host_check_events(host_, &ev);
        }
    }
    // Streams until endNs; latencies are kept once measureFromNs has passed.
    void Stream(std::int64_t measureFromNs, std::int64_t endNs) {
        measureFrom_ = measureFromNs;
        // Seats that never finished setting up do not play.
        for (std::size_t i = 0; i < seats_.size(); i += 2)
            if (!Live(i) || !Live(i + 1)) seats_[i].peer = seats_[i + 1].peer = nullptr;
        const std::int64_t start = NowNs();
        std::vector<std::int64_t> nextState(static_cast<std::size_t>(rooms_)),
            nextCall(static_cast<std::size_t>(rooms_));
        for (int r = 0; r < rooms_; ++r) {
            // Spread the rooms over the tick so the load is even, as real matches are.
            nextState[r] = start + (50'000'000LL * r) / rooms_;
            nextCall[r] = start + (200'000'000LL * r) / rooms_;
        }
        while (NowNs() < endNs) {
            const std::int64_t now = NowNs();
            for (int r = 0; r < rooms_; ++r) {
                if (now >= nextState[r]) {
                    nextState[r] += 50'000'000LL;
                    std::int64_t ts = NowNs();
                    std::memcpy(&state_[protocol::kHeaderSize + 6], &ts, 8);
                    Send(seats_[2 * r].peer, state_, protocol::kStateChannel, false);
                }
                if (now >= nextCall[r]) {
                    nextCall[r] += 200'000'000LL;
                    std::int64_t ts = NowNs();
                    std::memcpy(&rpc_[protocol::kHeaderSize], &ts, 8);
                    Send(seats_[2 * r + 1].peer, rpc_, protocol::kReliableChannel, true);
                }
            }
            Pump(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    std::vector<float> latencies;
    std::uint64_t delivered = 0;
    std::uint64_t disconnects = 0;

  private:
    struct Seat {
        ENetPeer* peer = nullptr;
        bool welcomed = false;
        bool joined = false;
        bool connected = false;
    };
    bool Live(std::size_t i) const {
        return seats_[i].peer && (relay_ ? seats_[i].joined : seats_[i].connected);
    }
    std::vector<std::uint8_t> BuildState() {
        std::vector<std::uint8_t> body;
        for (int b = 0; b < kBodies; ++b) {
            std::uint8_t head[6];
            protocol::PutInt32(head, 1001 + b);
            head[4] = 0;
            head[5] = kRecordBytes;
            body.insert(body.end(), head, head + 6);
            body.insert(body.end(), kRecordBytes, 0);
        }
        return protocol::EncodeFrame(Header{Op::State, protocol::Target::Others, 0, 0, 0}, body);
    }
    void Joined(std::size_t i) {
        seats_[i].joined = true;
        ++ready_;
        const std::size_t room = i / 2;
        if (i % 2 == 0) {
            for (int b = 0; b < kBodies; ++b)
                Send(seats_[i].peer, Frame(Op::Instantiate, {{"tpl", "White"}}, 1001 + b), 0, true);
            if (seats_[i + 1].welcomed) JoinMate(i + 1, room);
        }
    }
    void JoinMate(std::size_t i, std::size_t room) {
        Send(seats_[i].peer,
             Frame(Op::JoinRoom, {{"name", "load-" + std::to_string(first_ + static_cast<int>(room))}}), 0,
             true);
    }
    void Handle(const ENetEvent& ev) {
        const auto i = reinterpret_cast<std::size_t>(ev.peer->data);
        if (ev.type == ENET_EVENT_TYPE_CONNECT) {
            seats_[i].connected = true;
            if (!relay_) {
                ++ready_;
                return;
            }
            Send(ev.peer, Frame(Op::Hello, Hello()), 0, true);
            return;
        }
        if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
            if (measureFrom_ != 0 && Live(i)) ++disconnects;  // an established, playing peer lost
            seats_[i].peer = nullptr;
            return;
        }
        if (ev.type != ENET_EVENT_TYPE_RECEIVE) return;
        const std::uint8_t* d = ev.packet->data;
        const std::size_t n = ev.packet->dataLength;
        if (n >= protocol::kHeaderSize) {
            const auto op = static_cast<Op>(d[0]);
            std::int64_t ts = 0;
            if (op == Op::State && n >= protocol::kHeaderSize + 14) {
                std::memcpy(&ts, d + protocol::kHeaderSize + 6, 8);
            } else if (op == Op::Rpc && n >= protocol::kHeaderSize + 8) {
                std::memcpy(&ts, d + protocol::kHeaderSize, 8);
            } else if (op == Op::Welcome) {
                seats_[i].welcomed = true;
                if (i % 2 == 0)
                    Send(ev.peer,
                         Frame(Op::CreateRoom,
                               {{"name", "load-" + std::to_string(first_ + static_cast<int>(i / 2))},
                                {"opt", {{"max", 2}, {"vis", false}}}}),
                         0, true);
                else if (seats_[i - 1].joined)
                    JoinMate(i, i / 2);
            } else if (op == Op::JoinedRoom) {
                Joined(i);
            }
            if (ts != 0) {
                const std::int64_t now = NowNs();
                if (measureFrom_ != 0 && ts >= measureFrom_) {
                    ++delivered;
                    latencies.push_back(static_cast<float>(now - ts) / 1e6f);
                }
            }
        }
        enet_packet_destroy(ev.packet);
    }

    bool relay_;
    int first_;
    int rooms_;
    ENetHost* host_ = nullptr;
    ENetAddress addr_{};
    std::size_t connected_ = 0;
    std::vector<Seat> seats_;
    int ready_ = 0;
    std::int64_t measureFrom_ = 0;
    std::vector<std::uint8_t> state_, rpc_;
};

LoadResult RunLoad(bool relay, const std::string& path, int rooms, int seconds) {
    const std::uint16_t port = FreeUdpPort();
    std::vector<std::string> argv =
        relay ? std::vector<std::string>{path, "--listen", "127.0.0.1:" + std::to_string(port),
                                         "--peers-per-address", "0"}
              : std::vector<std::string>{path, std::to_string(port)};
    Server server(argv, port);
    const int threads = std::clamp(rooms / 250, 1, 6);
    std::vector<std::unique_ptr<Worker>> workers;
    std::vector<std::thread> pool;
    std::atomic<int> ready{0};
    std::atomic<std::int64_t> go{0};
    const std::int64_t streamNs = static_cast<std::int64_t>(seconds) * 1'000'000'000LL;
    for (int t = 0; t < threads; ++t) {
        const int first = rooms * t / threads;
        const int count = rooms * (t + 1) / threads - first;
        workers.push_back(std::make_unique<Worker>(relay, first, count, port));
    }
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            Worker& w = *workers[t];
            const auto setupEnd = Clock::now() + std::chrono::seconds(10);
            while (!w.Ready() && Clock::now() < setupEnd) w.Pump(1);
            if (!w.Ready())
                std::fprintf(stderr, "relay_load: worker %d has %d of %d seats ready after 10 s\n", t,
                             w.ReadyCount(), w.Seats());
            ++ready;
            while (go.load() == 0) w.Pump(1);
            w.Stream(go.load() + 2'000'000'000LL, go.load() + streamNs);
        });
    }
    const auto setupStart = Clock::now();
    while (ready.load() < threads) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::fprintf(stderr, "relay_load: %s setup %.1f s\n", relay ? "relay" : "bare",
                 std::chrono::duration<double>(Clock::now() - setupStart).count());
    const std::int64_t start = NowNs();
    go = start;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long cpu0 = server.CpuTicks();
    const auto t0 = Clock::now();
    for (auto& th : pool) th.join();
    const long cpu1 = server.CpuTicks();
    const double measured = std::chrono::duration<double>(Clock::now() - t0).count();
    LoadResult r;
    r.rooms = 0;
    r.seconds = static_cast<double>(seconds - 2);
    r.cpuPct =
        100.0 * static_cast<double>(cpu1 - cpu0) / static_cast<double>(sysconf(_SC_CLK_TCK)) / measured;
    std::vector<float> all;
    for (auto& w : workers) {
        r.delivered += w->delivered;
        r.rooms += w->PlayingRooms();
        r.disconnects += w->disconnects;
        all.insert(all.end(), w->latencies.begin(), w->latencies.end());
    }
    r.p99 = Percentile(all, 0.99);
    workers.clear();
    (void)rooms;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int rooms = 2000, seconds = 12, searches = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--rooms")
            rooms = std::clamp(std::atoi(argv[i + 1]), 1, 2040);
        else if (a == "--seconds")
            seconds = std::clamp(std::atoi(argv[i + 1]), 3, 40);
        else if (a == "--searches")
            searches = std::clamp(std::atoi(argv[i + 1]) / 2 * 2, 2, 2000);
    }
    if (enet_initialize() != 0) return 1;

    const BurstResult b = JoinBurst(CARROM_RELAY_PATH, searches);
    std::printf(
        "join_burst searches %d joined %d rooms %d full %d over_capacity %d single %d failures %d "
        "join_p50_ms %.2f join_p99_ms %.2f\n",
        b.searches, b.joined, b.rooms, b.full, b.over, b.single, b.failures, b.p50, b.p99);
    std::fflush(stdout);

    const LoadResult relay = RunLoad(true, CARROM_RELAY_PATH, rooms, seconds);
    const double relayRate = static_cast<double>(relay.delivered) / relay.seconds;
    std::printf("relay rooms %d msgs_per_s %.0f p99_ms %.2f cpu_pct %.1f dropped_peers %llu\n", relay.rooms,
                relayRate, relay.p99, relay.cpuPct, static_cast<unsigned long long>(relay.disconnects));
    std::fflush(stdout);
    const LoadResult bare = RunLoad(false, BARE_ENET_RELAY_PATH, rooms, seconds);
    const double bareRate = static_cast<double>(bare.delivered) / bare.seconds;
    std::printf("bare_enet rooms %d msgs_per_s %.0f p99_ms %.2f cpu_pct %.1f\n", bare.rooms, bareRate,
                bare.p99, bare.cpuPct);
    // Each playing room offers 25 messages a second; compare the share of the offered load each server
    // delivered, so a run where a few rooms failed to set up on one side stays comparable.
    const double relayShare = relay.rooms ? relayRate / (25.0 * relay.rooms) : 0;
    const double bareShare = bare.rooms ? bareRate / (25.0 * bare.rooms) : 0;
    const double ratio = bareShare > 0 ? relayShare / bareShare : 0;
    std::printf("ratio_vs_bare_enet %.2f\n", ratio);
    std::fflush(stdout);

    const AttackFigures a = RunAttacks(CARROM_RELAY_PATH);
    std::printf("scan_attack empty_rooms %d searchers 100 honest_rtt_p50_ms %.2f p99_ms %.2f lost_pct %.1f\n",
                a.scanRooms, a.scan.p50Ms, a.scan.p99Ms, a.scan.lostPct);
    std::printf("slot_attack honest_rtt_p50_ms %.2f p99_ms %.2f lost_pct %.1f newcomer_connect_ms %.1f\n",
                a.slots.p50Ms, a.slots.p99Ms, a.slots.lostPct, a.newcomerMs);
    std::printf("big_packet_attack peers 80 message_mb 30 relay_rss_mb before %.1f peak %.1f after %.1f\n",
                a.rssBeforeMb, a.rssPeakMb, a.rssAfterMb);
    std::printf(
        "rooms %d msgs_per_s %.0f p99_ms %.2f cpu_pct %.1f ratio_vs_bare_enet %.2f join_full_rooms %d "
        "join_p99_ms %.2f scan_attack_p99_ms %.2f slot_attack_p99_ms %.2f newcomer_ms %.1f "
        "big_packet_peak_rss_mb %.1f\n",
        relay.rooms, relayRate, relay.p99, relay.cpuPct, ratio, b.full, b.p99, a.scan.p99Ms, a.slots.p99Ms,
        a.newcomerMs, a.rssPeakMb);
    enet_deinitialize();
    return 0;
}
