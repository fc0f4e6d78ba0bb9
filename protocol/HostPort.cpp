/*
 * Splits an address into host and port, by brackets or else by the last colon. Both routes then
 * meet the same checks for an empty host, a missing port and the port's range.
 */
#include "protocol/HostPort.h"

#include <charconv>

namespace carrom::protocol {

std::optional<HostPort> ParseHostPort(std::string_view text, HostPortRules rules) {
    HostPort out;
    std::string_view host, port;
    bool hasPort = false;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            port = rest.substr(1);
            hasPort = true;
        }
        if (host.find_first_of("[]") != std::string_view::npos) return std::nullopt;
    } else {
        // An IPv6 host needs brackets to go without a port, since its last group would be taken
        // for one here.
        const auto colon = text.rfind(':');
        hasPort = colon != std::string_view::npos;
        host = hasPort ? text.substr(0, colon) : text;
        if (hasPort) port = text.substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    out.host = std::string(host);
    // Only a missing colon brings in the default; "host:" has an empty port and is refused below.
    if (!hasPort) {
        if (!rules.defaultPort) return std::nullopt;
        out.port = *rules.defaultPort;
        return out;
    }
    // Wider than the result, so 70000 reaches the range check instead of wrapping to 4464. Testing
    // ptr against end refuses trailing text, as in "70x".
    unsigned value = 0;
    const char* end = port.data() + port.size();
    auto [ptr, ec] = std::from_chars(port.data(), end, value);
    if (port.empty() || ec != std::errc() || ptr != end || value < rules.minPort || value > 65535)
        return std::nullopt;
    out.port = static_cast<std::uint16_t>(value);
    return out;
}

}  // namespace carrom::protocol
