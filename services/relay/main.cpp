// carrom-relay: the realtime room service the online match plays through.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "services/relay/CommandLine.h"
#include "services/relay/RelayServer.h"

namespace {
std::atomic<bool> stopRequested{false};
void OnSignal(int) {
    stopRequested = true;
}

void LogLine(const std::string& line) {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
    std::fprintf(stderr, "%s %s\n", stamp, line.c_str());
}
}  // namespace

int main(int argc, char** argv) {
    using namespace carrom::relay;
    std::string error;
    auto cl = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!cl) {
        std::fprintf(stderr, "carrom-relay: %s\n", error.c_str());
        return 2;
    }
    RelayServer server(cl->settings, LogLine);
    if (!server.Listen(cl->host, cl->port, &error)) {
        std::fprintf(stderr, "carrom-relay: %s\n", error.c_str());
        return 1;
    }
    if (cl->metricsPort != 0 && !server.ListenMetrics(cl->metricsHost, cl->metricsPort, &error)) {
        std::fprintf(stderr, "carrom-relay: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    LogLine("carrom-relay listening on " + cl->host + ":" + std::to_string(server.Port()));
    server.Run(stopRequested);
    LogLine("carrom-relay stopping");
    return 0;
}
