#include "platform/multiplayer/RelayDoors.h"

#include <charconv>

namespace carrom::mp {

namespace {
RelayDoors& Doors() {
    static RelayDoors doors;
    return doors;
}
}  // namespace

void SetRelayDoors(RelayDoors doors) {
    Doors() = std::move(doors);
}

const RelayDoors& GetRelayDoors() {
    return Doors();
}

bool ParseWebSocketUrl(const std::string& url, bool* secure, std::string* host, std::uint16_t* port) {
    std::size_t at = 0;
    if (url.rfind("ws://", 0) == 0) {
        *secure = false;
        at = 5;
    } else if (url.rfind("wss://", 0) == 0) {
        *secure = true;
        at = 6;
    } else {
        return false;
    }
    const std::size_t end = url.find('/', at);
    const std::string hostPort = url.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const auto colon = hostPort.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    unsigned value = 0;
    const char* b = hostPort.data() + colon + 1;
    const char* e = hostPort.data() + hostPort.size();
    auto [p, ec] = std::from_chars(b, e, value);
    if (ec != std::errc() || p != e || b == e || value == 0 || value > 65535) return false;
    *host = hostPort.substr(0, colon);
    *port = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace carrom::mp
