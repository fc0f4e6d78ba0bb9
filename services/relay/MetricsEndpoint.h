#pragma once
// A tiny HTTP endpoint for the relay's counters, served from the relay's own loop (non-blocking).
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
    // Accepts waiting connections and answers each with the counters; never blocks.
    void Serve(const RelayMetrics& m);

  private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace carrom::relay
