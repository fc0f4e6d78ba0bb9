// relay_cluster: N relay nodes of one cluster (carrom-relay --threads N on one Redis, a core each),
// rooms spread evenly over them and played as a match plays them; then one node alone with one node's
// share of the rooms, in the same run. scaling_x is the N nodes' delivered messages a second against the
// one node's. Loopback only, bounded, stops by itself; the last line carries the figures.
#include <random>

#include "bench/relay_load/LoadCommon.h"
#include "bench/relay_load/RoomLoadWorker.h"

namespace {
using namespace relay_load;

bool UdpPortFree(std::uint16_t port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// n free ports in a row, for --threads (one port per node).
std::uint16_t FreePortRun(int n) {
    std::mt19937 rng(std::random_device{}());
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto base = static_cast<std::uint16_t>(20000 + rng() % 40000);
        bool free = true;
        for (int i = 0; i < n && free; ++i) free = UdpPortFree(static_cast<std::uint16_t>(base + i));
        if (free) return base;
    }
    return 0;
}

// Client threads share the machine with the nodes: 500 rooms a thread keeps 8000 rooms to 16 threads,
// which a 15-core machine still runs beside 4 nodes (250 a thread starves the nodes of cores).
int kRoomsPerThread = 500;

LoadResult RunCluster(const std::string& redisUrl, int nodes, int rooms, int seconds) {
    const std::uint16_t base = FreePortRun(nodes);
    Server server({CARROM_RELAY_PATH, "--listen", "127.0.0.1:" + std::to_string(base), "--threads",
                   std::to_string(nodes), "--cluster", redisUrl, "--peers-per-address", "0"},
                  base);
    // A client thread drives at most kRoomsPerThread rooms; each node gets the same number of threads.
    const int share = rooms / nodes;
    const int perNode = std::max(1, share / kRoomsPerThread + (share % kRoomsPerThread ? 1 : 0));
    const int threads = perNode * nodes;
    std::vector<std::unique_ptr<Worker>> workers;
    for (int t = 0; t < threads; ++t) {
        const int first = rooms * t / threads;
        const int count = rooms * (t + 1) / threads - first;
        workers.push_back(
            std::make_unique<Worker>(true, first, count, static_cast<std::uint16_t>(base + t % nodes)));
    }
    const std::string label = "relay_cluster nodes " + std::to_string(nodes);
    return PlayRooms(
        workers, seconds, label.c_str(), [] {}, [] {});
}

}  // namespace

int main(int argc, char** argv) {
    int nodes = 4, rooms = 8000, seconds = 12;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--nodes")
            nodes = std::clamp(std::atoi(argv[i + 1]), 1, 8);
        else if (a == "--rooms")
            rooms = std::clamp(std::atoi(argv[i + 1]), 1, 16000);
        else if (a == "--rooms-per-thread")
            kRoomsPerThread = std::clamp(std::atoi(argv[i + 1]), 50, 2000);
        else if (a == "--seconds")
            seconds = std::clamp(std::atoi(argv[i + 1]), 4, 40);
    }
    const char* redisServer = "/usr/bin/redis-server";
    if (access(redisServer, X_OK) != 0) {
        std::printf("relay_cluster: needs %s (scripts/setup installs it)\n", redisServer);
        return 1;
    }
    if (enet_initialize() != 0) return 1;
    const std::uint16_t redisPort = FreeLoopbackPort(SOCK_STREAM);
    Server redis({redisServer, "--port", std::to_string(redisPort), "--bind", "127.0.0.1", "--save", "",
                  "--appendonly", "no", "--dir", "/tmp"},
                 redisPort);
    const std::string url = "redis://127.0.0.1:" + std::to_string(redisPort);

    const LoadResult one = RunCluster(url, 1, rooms / nodes, seconds);
    const double oneRate = static_cast<double>(one.delivered) / one.seconds;
    std::printf("nodes 1 rooms %d msgs_per_s %.0f p99_ms %.2f dropped_peers %llu\n", one.rooms, oneRate,
                one.p99, static_cast<unsigned long long>(one.disconnects));
    std::fflush(stdout);
    const LoadResult many = RunCluster(url, nodes, rooms, seconds);
    const double manyRate = static_cast<double>(many.delivered) / many.seconds;
    std::printf("nodes %d rooms %d msgs_per_s %.0f p99_ms %.2f scaling_x %.2f\n", nodes, many.rooms, manyRate,
                many.p99, oneRate > 0 ? manyRate / oneRate : 0.0);
    enet_deinitialize();
    return 0;
}
