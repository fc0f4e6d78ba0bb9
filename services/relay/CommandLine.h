#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/relay/RelaySettings.h"

namespace carrom::relay {

struct CommandLine {
    std::string host = "127.0.0.1";
    std::uint16_t port = 5055;
    // The WebSocket door for browsers (port 0: none).
    std::string wsHost;
    std::uint16_t wsPort = 0;
    std::string metricsHost;
    std::uint16_t metricsPort = 0;  // 0: no metrics endpoint
    RelaySettings settings;
    // Cluster: the room directory's Redis ("redis://HOST:PORT", empty: this node alone) and the address
    // clients of other nodes are sent to.
    std::string cluster;
    std::string publicHost;
    std::uint16_t publicPort = 0;
    // Where browsers sent here from another node connect (defaults to the WebSocket door itself).
    std::string publicWsHost;
    std::uint16_t publicWsPort = 0;
    // Nodes in this process, one per thread, on consecutive ports from the listening one (and from the
    // WebSocket one).
    int threads = 1;
};

// Parses carrom-relay's arguments; nullopt with a one-line reason on a bad flag.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error);
// Splits "HOST:PORT"; false when malformed.
bool ParseHostPort(const std::string& text, std::string* host, std::uint16_t* port);

}  // namespace carrom::relay
