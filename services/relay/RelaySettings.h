#pragma once
// Tuning of carrom-relay: limits that keep one client from hurting others, and time-outs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/Wire.h"

namespace carrom::relay {

// The application id the game sends; accepted when no --app-id is given.
inline constexpr const char* kDefaultAppId = protocol::kGameAppId;

struct RelaySettings {
    std::vector<std::string> appIds{kDefaultAppId};
    std::size_t maxMessageBytes = 8192;       // one frame; a 20-body state batch is well under 1 KB
    double messagesPerSecond = 200;           // sustained per peer (states 20/s + calls + pings)
    double messageBurst = 400;                // short bursts allowed on top (scene start sends many calls)
    int maxRoomsPerPeer = 4;                  // rooms a peer created that still exist
    std::size_t maxPropertyBytes = 2048;      // one property update, encoded
    std::size_t maxRoomPropertyBytes = 8192;  // all properties of one room or player, encoded
    std::size_t maxNameLength = 64;           // room, method, template, level and property names
    std::size_t maxNickLength = 32;
    int maxPlayersCap = 16;
    std::int64_t maxTtlMs = 600000;           // neither TTL may keep a room longer than this
    std::int64_t joinRandomTicketMs = 10000;  // a failed search's create may still meet a match this long
    int strikesBeforeDisconnect = 100;        // refused messages before a peer is thrown out
    int maxPeers = 4095;                      // ENet's ceiling per host
    // Peer time-outs (ENet): a silent peer is dropped within about timeoutMaxMs + ping interval.
    std::uint32_t peerTimeoutLimit = 32;
    std::uint32_t peerTimeoutMinMs = 1000;
    std::uint32_t peerTimeoutMaxMs = 3000;
    std::uint32_t pingIntervalMs = 500;
};

using KickReason = protocol::DisconnectCode;

}  // namespace carrom::relay
