#pragma once
// Tuning of carrom-relay: limits that keep one client from hurting others, and time-outs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "protocol/Wire.h"

namespace carrom::relay {

// The application id the game sends; accepted when no --app-id is given.
inline constexpr const char* kDefaultAppId = protocol::kGameAppId;

struct RelaySettings {
    std::vector<std::string> appIds{kDefaultAppId};
    std::size_t maxMessageBytes = protocol::kMaxMessageBytes;  // a 20-body state batch is well under 1 KB
    double messagesPerSecond = 200;  // sustained per peer (states 20/s + calls + pings)
    double messageBurst = 400;       // short bursts allowed on top (scene start sends many calls)
    // Create, join, join-random and leave: a scene start sends two or three, a rematch a few more.
    double matchmakingPerSecond = 4;
    double matchmakingBurst = 12;
    // Matchmaking requests served per pass of the relay's loop; the rest wait for the next pass, so a
    // flood of searches never delays the routing of a match in progress.
    int matchmakingPerLoop = 64;
    // In a cluster each request waits for the directory (a Redis round trip or three), so fewer fit in a
    // pass before the routing of matches in play would feel it.
    int clusterMatchmakingPerLoop = 8;
    std::size_t maxPendingPerPeer = 64;       // messages of one peer waiting behind its deferred request
    int maxRoomsPerUser = 4;                  // rooms a user id created that still exist
    int maxRoomsPerAddress = 64;              // the same for every connection from one address
    std::size_t maxPropertyBytes = 2048;      // one property update, encoded
    std::size_t maxRoomPropertyBytes = 8192;  // all properties of one room or player, encoded
    // Everything a room keeps for late joiners: its properties, every player's and the cached objects.
    std::size_t maxRoomBytes = 65536;
    int maxRoomObjects = 1000;
    std::size_t maxNameLength = 64;  // room, method, template, level and property names
    std::size_t maxNickLength = 32;
    std::size_t maxLobbyKeys = 4;  // join-random indexes every combination of them
    int maxPlayersCap = 16;
    std::int64_t maxTtlMs = 600000;           // neither TTL may keep a room longer than this
    std::int64_t joinRandomTicketMs = 10000;  // a failed search's create may still meet a match this long
    int strikesBeforeDisconnect = 100;        // refused messages before a peer is thrown out
    int maxPeers = 4095;                      // ENet's ceiling per host
    // Players behind one carrier NAT share an address, so the cap is generous; 0 turns off every
    // per-address limit (this one and maxRoomsPerAddress).
    int maxPeersPerAddress = 64;
    // Tests and benchmarks run every client on loopback; a deployment never should.
    bool exemptLoopback = false;
    std::int64_t helloTimeoutMs = 5000;  // a connection that has not said hello by then is dropped
    double logLinesPerSecond = 20;       // refusal and abuse lines, all peers together
    // Peer time-outs (ENet): a silent peer is dropped within about the ping interval + timeoutMinMs
    // (timeoutMaxMs at worst).
    std::uint32_t peerTimeoutLimit = 32;
    std::uint32_t peerTimeoutMinMs = 1000;
    std::uint32_t peerTimeoutMaxMs = 3000;
    // A little longer than the game's keep-alive (every 2 s): a live client is never pinged on top
    // of its own pings, a silent one after this long.
    std::uint32_t pingIntervalMs = 2500;
    // Signs a match ticket (room, both players' numbers) when a room's match starts; empty: no tickets.
    std::function<std::string(const std::string& room, const std::string& a, const std::string& b)> issueTicket;
};

using KickReason = protocol::DisconnectCode;

}  // namespace carrom::relay
