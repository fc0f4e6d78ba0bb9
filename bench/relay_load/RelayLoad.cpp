// relay_load: opens N two-player rooms on a real carrom-relay (single-threaded) and plays them as a match
// does: the shooter streams 20 bodies in one state message 20 times a second, the other player makes
// 5 reliable calls a second. The same load then runs through a bare ENet forwarder as the baseline.
// Before that, a burst of join-random searches of one city checks that everyone is paired.
// Loopback only, bounded, stops by itself; the last line carries the figures.
#include <CLI/CLI.hpp>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>

#include "bench/relay_load/LoadCommon.h"
#include "bench/relay_load/RelayAttacks.h"
#include "bench/relay_load/RoomLoadWorker.h"
#include "bench/relay_load/WsRoomWorker.h"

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

LoadResult RunLoad(bool relay, const std::string& path, int rooms, int seconds) {
    const std::uint16_t port = FreeUdpPort();
    std::vector<std::string> argv =
        relay ? std::vector<std::string>{path, "--listen", "127.0.0.1:" + std::to_string(port),
                                         "--peers-per-address", "0"}
              : std::vector<std::string>{path, std::to_string(port)};
    Server server(argv, port);
    const int threads = std::clamp(rooms / 250, 1, 6);
    std::vector<std::unique_ptr<Worker>> workers;
    for (int t = 0; t < threads; ++t) {
        const int first = rooms * t / threads;
        const int count = rooms * (t + 1) / threads - first;
        workers.push_back(std::make_unique<Worker>(relay, first, count, port));
    }
    long cpu0 = 0, cpu1 = 0;
    Clock::time_point t0;
    double measured = 0;
    LoadResult r = PlayRooms(
        workers, seconds, relay ? "relay_load relay" : "relay_load bare",
        [&] {
            cpu0 = server.CpuTicks();
            t0 = Clock::now();
        },
        [&] {
            cpu1 = server.CpuTicks();
            measured = std::chrono::duration<double>(Clock::now() - t0).count();
        });
    r.cpuPct =
        100.0 * static_cast<double>(cpu1 - cpu0) / static_cast<double>(sysconf(_SC_CLK_TCK)) / measured;
    return r;
}

// The same rooms through the relay's WebSocket door.
LoadResult RunWebSocketLoad(const std::string& path, int rooms, int seconds) {
    const std::uint16_t port = FreeUdpPort(), ws = FreeTcpPort();
    Server server({path, "--listen", "127.0.0.1:" + std::to_string(port), "--websocket",
                   "127.0.0.1:" + std::to_string(ws), "--peers-per-address", "0"},
                  port);
    const int threads = std::clamp(rooms / 250, 1, 6);
    std::vector<std::unique_ptr<WsWorker>> workers;
    for (int t = 0; t < threads; ++t) {
        const int first = rooms * t / threads;
        const int count = rooms * (t + 1) / threads - first;
        workers.push_back(std::make_unique<WsWorker>(first, count, ws));
    }
    long cpu0 = 0, cpu1 = 0;
    Clock::time_point t0;
    double measured = 0;
    LoadResult r = PlayRooms(
        workers, seconds, "relay_load websocket",
        [&] {
            cpu0 = server.CpuTicks();
            t0 = Clock::now();
        },
        [&] {
            cpu1 = server.CpuTicks();
            measured = std::chrono::duration<double>(Clock::now() - t0).count();
        });
    r.cpuPct =
        100.0 * static_cast<double>(cpu1 - cpu0) / static_cast<double>(sysconf(_SC_CLK_TCK)) / measured;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int rooms = 2000, seconds = 12, searches = 1000;
    std::string transport = "enet";
    // A missing or non-numeric value, or an unknown flag, is an error rather than a silent 0.
    CLI::App cli{"Load on carrom-relay: a join burst, then rooms of players for some seconds."};
    cli.add_option("--transport", transport, "enet, or websocket for the WebSocket door")->capture_default_str();
    cli.add_option("--rooms", rooms, "rooms to fill (1-2040)")->capture_default_str();
    cli.add_option("--seconds", seconds, "seconds of load (3-40)")->capture_default_str();
    cli.add_option("--searches", searches, "players in the join burst (2-2000, even)")->capture_default_str();
    CLI11_PARSE(cli, argc, argv);
    const bool websocket = transport == "websocket";
    rooms = std::clamp(rooms, 1, 2040);
    seconds = std::clamp(seconds, 3, 40);
    searches = std::clamp(searches / 2 * 2, 2, 2000);
    if (enet_initialize() != 0) return 1;
    if (websocket) {
        // Browsers' rooms: the same match traffic through the WebSocket door (the join burst, the
        // baseline and the attacks are the UDP door's).
        const LoadResult w = RunWebSocketLoad(CARROM_RELAY_PATH, rooms, seconds);
        const double rate = static_cast<double>(w.delivered) / w.seconds;
        std::printf("rooms %d msgs_per_s %.0f p99_ms %.2f cpu_pct %.1f dropped_peers %llu transport websocket\n",
                    w.rooms, rate, w.p99, w.cpuPct, static_cast<unsigned long long>(w.disconnects));
        enet_deinitialize();
        return 0;
    }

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
