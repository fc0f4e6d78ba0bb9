#pragma once
// "HOST:PORT" as the command lines, the relay's redirects and the Redis address write it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace carrom::protocol {

struct HostPort {
    std::string host;
    std::uint16_t port = 0;
};

struct HostPortRules {
    std::uint16_t minPort = 1;               // 0 where "any free port" is meant (a listen address)
    std::optional<std::uint16_t> defaultPort;  // set: "HOST" alone is accepted with this port
};

// The port is the decimal number after the last ':' (so "::1:7000" is host "::1"); an IPv6 host may
// also be bracketed, "[::1]:7000", and comes back without the brackets. The host must not be empty.
// nullopt when the text is not one.
std::optional<HostPort> ParseHostPort(std::string_view text, HostPortRules rules = {});

}  // namespace carrom::protocol
