#pragma once
// State of one room on the relay. Plain data; RelayCore applies the rules.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "protocol/Payload.h"

namespace carrom::relay {

using PeerId = std::uint32_t;

struct Actor {
    int number = 0;
    PeerId peer = 0;  // 0 while inactive
    std::string userId;
    std::string nick;
    protocol::Value props = protocol::Value::object();
    std::size_t propsBytes = 1;  // props encoded (an empty map is one byte)
    bool active = true;
    std::int64_t inactiveSince = 0;
};

struct NetObject {
    int viewId = 0;
    int creator = 0;
    int owner = 0;
    int returnTo = 0;                  // actor that lost it by going inactive; gets it back on rejoin
    protocol::Bytes instantiateFrame;  // replayed to late joiners
};

struct Room {
    std::string partition;
    std::string name;
    std::uint64_t order = 0;  // creation order: join-random fills the oldest room first
    bool open = true;
    bool visible = true;
    int maxPlayers = 0;  // 0: no limit below the relay's cap
    protocol::Value props = protocol::Value::object();
    std::size_t propsBytes = 1;
    std::vector<std::string> lobbyKeys;
    std::int64_t emptyTtlMs = 0;
    std::int64_t playerTtlMs = 0;
    std::map<int, Actor> actors;
    int nextActor = 1;
    int master = 0;
    std::map<int, NetObject> objects;
    std::size_t objectBytes = 0;  // cached instantiation frames
    std::string level;
    std::int64_t emptySince = -1;  // -1 while someone is active
    // Who the room counts against while it exists.
    PeerId creatorPeer = 0;
    std::string creatorUser;
    std::string creatorAddress;
    // Where join-random's index lists the room (empty when it is not joinable).
    std::vector<std::string> indexKeys;
    std::pair<int, std::uint64_t> indexRank{0, 0};
    // In a cluster: when it was made (wall clock ms, comparable across nodes) and what the directory
    // was last told of it (empty: nothing yet).
    std::int64_t createdWall = 0;
    std::string published;
    // The numbers the current match ticket names (empty: none issued), and how many were issued.
    std::pair<std::string, std::string> ticketFor;
    int matches = 0;

    // What the room holds for late joiners, the budget RelaySettings::maxRoomBytes applies to.
    std::size_t Bytes() const {
        std::size_t n = propsBytes + objectBytes;
        for (const auto& [_, a] : actors) n += a.propsBytes;
        return n;
    }
    int ActiveCount() const {
        int n = 0;
        for (const auto& [_, a] : actors) n += a.active ? 1 : 0;
        return n;
    }
    bool Full(int cap) const {
        const int limit = maxPlayers > 0 ? maxPlayers : cap;
        return static_cast<int>(actors.size()) >= limit;
    }
    int LowestActive() const {
        for (const auto& [n, a] : actors)
            if (a.active) return n;
        return 0;
    }
};

}  // namespace carrom::relay
