#pragma once
// State of one room on the relay. Plain data; RelayCore applies the rules.
#include <cstdint>
#include <map>
#include <string>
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
    std::vector<std::string> lobbyKeys;
    std::int64_t emptyTtlMs = 0;
    std::int64_t playerTtlMs = 0;
    std::map<int, Actor> actors;
    int nextActor = 1;
    int master = 0;
    std::map<int, NetObject> objects;
    std::string level;
    std::int64_t emptySince = -1;  // -1 while someone is active
    PeerId creatorPeer = 0;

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
    bool LobbyMatches(const protocol::Value& filter) const {
        for (const auto& [k, v] : filter.items()) {
            bool listed = false;
            for (const auto& key : lobbyKeys) listed = listed || key == k;
            if (!listed || !props.contains(k) || props[k] != v) return false;
        }
        return true;
    }
};

}  // namespace carrom::relay
