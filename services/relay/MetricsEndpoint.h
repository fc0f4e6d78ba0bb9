#pragma once
// A tiny HTTP endpoint for the relay's counters, served from the relay's own loop. Nothing in it ever
// waits: a scraper that connects and says nothing costs one socket until its deadline, never time.
#include <cstdint>
#include <string>
#include <vector>

#include "services/relay/RelayMetrics.h"

namespace carrom::relay {

class MetricsEndpoint {
  public:
    MetricsEndpoint() = default;
    ~MetricsEndpoint();
    MetricsEndpoint(const MetricsEndpoint&) = delete;
    MetricsEndpoint& operator=(const MetricsEndpoint&) = delete;

    bool Listen(const std::string& host, std::uint16_t port, std::string* error);
    std::uint16_t Port() const { return port_; }
    // Accepts, reads and answers whatever is ready now; nowMs drives the per-connection deadline.
    void Serve(const RelayMetrics& m, std::int64_t nowMs);

    static constexpr std::size_t kMaxConnections = 16;
    static constexpr std::int64_t kDeadlineMs = 2000;

  private:
    struct Connection {
        int fd = -1;
        std::int64_t deadline = 0;
        std::string request;
        std::string reply;  // what is still to be written once the request is in
        std::size_t written = 0;
    };
    void Close(Connection& c);

    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::vector<Connection> connections_;
};

}  // namespace carrom::relay
