/*
 * Keeps one process-wide record of the relay's addresses, replaced as a whole by its setter, and
 * splits WebSocket URLs into connection parts.
 */
#include "platform/multiplayer/RelayDoors.h"

#include "protocol/HostPort.h"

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
    auto parsed = protocol::ParseHostPort(hostPort);
    // Host and port are written only on success.
    if (!parsed) return false;
    *host = std::move(parsed->host);
    *port = parsed->port;
    return true;
}

}  // namespace carrom::mp
