// carrom-relay: the realtime room service the online match plays through.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/relay/CommandLine.h"
#include "services/relay/LocalDirectory.h"
#include "services/relay/RedisDirectory.h"
#include "services/relay/RelayServer.h"

namespace {
// One flag for the whole process: each node's Run is handed this same atomic, so a single signal
// stops all the loops.
std::atomic<bool> stopRequested{false};
// Only stores the flag, because a signal handler may not take the log's mutex or print. The
// shutdown itself happens in main, once the Run calls have returned.
void OnSignal(int) {
    stopRequested = true;
}

std::mutex logMutex;
void LogLine(const std::string& line) {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
    std::lock_guard lock(logMutex);
    std::fprintf(stderr, "%s %s\n", stamp, line.c_str());
}

// One node: a server with its own loop, and its place in the cluster when there is one.
struct Node {
    // Declared before the server so that it is destroyed after it: members go in reverse order,
    // and the server's core has been given a raw pointer to this directory.
    std::unique_ptr<carrom::relay::RoomDirectory> directory;
    std::unique_ptr<carrom::relay::RelayServer> server;
};
}  // namespace

int main(int argc, char** argv) {
    using namespace carrom::relay;
    std::string error;
    auto cl = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!cl) {
        std::fprintf(stderr, "carrom-relay: %s\n", error.c_str());
        return 2;
    }
    // Sized once and never grown, so the references and pointers into it stay valid while the node
    // threads run.
    std::vector<Node> nodes(static_cast<std::size_t>(cl->threads));
    // Nodes of one process without Redis still meet: they share a directory in memory.
    auto shared = cl->threads > 1 && cl->cluster.empty() ? LocalDirectory::MakeShared() : nullptr;
    // Node i takes every configured port plus i. With port 7000 and three threads the nodes listen
    // on 7000, 7001 and 7002, and the public and WebSocket ports step the same way.
    for (int i = 0; i < cl->threads; ++i) {
        Node& n = nodes[static_cast<std::size_t>(i)];
        const auto port = static_cast<std::uint16_t>(cl->port + i);
        const std::string prefix = cl->threads > 1 ? "[" + std::to_string(port) + "] " : "";
        auto log = [prefix](const std::string& l) { LogLine(prefix + l); };
        const std::string publicAddress = cl->publicHost + ":" + std::to_string(cl->publicPort + i);
        const std::string publicWs =
            cl->wsPort != 0 ? cl->publicWsHost + ":" + std::to_string(cl->publicWsPort + i) : std::string();
        n.server = std::make_unique<RelayServer>(cl->settings, log);
        // The sockets are bound before the node gets a directory, so a node whose port is taken
        // ends the process without having been announced.
        if (!n.server->Listen(cl->host, port, &error) ||
            (cl->wsPort != 0 &&
             !n.server->ListenWebSocket(cl->wsHost, static_cast<std::uint16_t>(cl->wsPort + i), &error))) {
            std::fprintf(stderr, "carrom-relay: %s\n", error.c_str());
            return 1;
        }
        // Only the first node opens the metrics port, which has no per-node offset and could not
        // be bound twice.
        if (i == 0 && cl->metricsPort != 0 &&
            !n.server->ListenMetrics(cl->metricsHost, cl->metricsPort, &error)) {
            std::fprintf(stderr, "carrom-relay: %s\n", error.c_str());
            return 1;
        }
        // Set only without a cluster, so a node never gets both kinds of directory. A single node
        // without a cluster gets none, and its pointer stays null.
        if (shared) {
            n.directory =
                std::make_unique<LocalDirectory>(shared, "p" + std::to_string(port), publicAddress, publicWs);
            n.server->Core().UseDirectory(n.directory.get());
        }
        if (cl->cluster.empty()) continue;
        ClusterSettings cs;
        cs.redis = *carrom::redis::ParseUrl(cl->cluster, nullptr);
        cs.publicAddress = publicAddress;
        cs.webSocketAddress = publicWs;
        // A node that cannot reach Redis ends the process with code 1 instead of running outside
        // its cluster.
        try {
            n.directory = std::make_unique<RedisDirectory>(cs, log);
        } catch (const carrom::redis::ConnectionError& e) {
            std::fprintf(stderr, "carrom-relay: %s\n", e.what());
            return 1;
        }
        n.server->Core().UseDirectory(n.directory.get());
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    for (int i = 0; i < cl->threads; ++i) {
        const auto& n = nodes[static_cast<std::size_t>(i)];
        LogLine("carrom-relay listening on " + cl->host + ":" + std::to_string(n.server->Port()) +
                (cl->wsPort != 0 ? " and WebSocket " + cl->wsHost + ":" + std::to_string(n.server->WebSocketPort())
                                 : "") +
                (!cl->cluster.empty() ? " in the cluster at " + cl->cluster + " as " + n.directory->NodeId()
                                      : ""));
    }
    std::vector<std::thread> threads;
    // The first node runs on the main thread, so only the others need one. The index is captured
    // by value because the loop goes on changing it.
    for (std::size_t i = 1; i < nodes.size(); ++i)
        threads.emplace_back([&, i] { nodes[i].server->Run(stopRequested); });
    nodes[0].server->Run(stopRequested);
    for (auto& t : threads) t.join();
    LogLine("carrom-relay stopping");
    // Leave the directory before the rooms go, so no search finds them meanwhile.
    for (auto& n : nodes)
        if (n.directory) n.directory->Deregister();
    return 0;
}
