#pragma once
// Where the relay's doors are, as the endpoint directory names them (empty until it has been read):
// its UDP HOST:PORT and its WebSocket URL. The game's directory owner records them here; the build's
// transport takes the door it speaks when the game connects.
#include <cstdint>
#include <string>

namespace carrom::mp {

struct RelayDoors {
    std::string udpAddress;    // HOST:PORT
    std::string webSocketUrl;  // ws://HOST:PORT or wss://HOST:PORT
};

void SetRelayDoors(RelayDoors doors);
const RelayDoors& GetRelayDoors();

// Splits "ws://HOST:PORT/..." (or wss://); false when it is not such a URL.
bool ParseWebSocketUrl(const std::string& url, bool* secure, std::string* host, std::uint16_t* port);

}  // namespace carrom::mp
