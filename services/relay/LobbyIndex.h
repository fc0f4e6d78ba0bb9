#pragma once
// Join-random's index: every joinable room is listed under each combination of its lobby-visible
// properties (with and without its player count), so a search is one lookup however many rooms
// exist, instead of a walk over all of them.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "protocol/Payload.h"
#include "services/relay/Room.h"

namespace carrom::relay {

class LobbyIndex {
  public:
    // Lists (or lists again, after a change) the room; its lobby keys are at most a handful.
    void List(Room& room);
    void Unlist(Room& room);
    // The oldest matching room that has someone waiting in it, else the oldest empty one; with
    // waitingOnly, only the former. maxPlayers 0 matches any room size.
    Room* Find(const std::string& partition, const protocol::Value& filter, int maxPlayers,
               bool waitingOnly) const;
    std::size_t Lists() const { return lists_.size(); }
    // The list a search looks in; a listed room's Room::indexKeys hold the lists it is on.
    static std::string SearchKey(const std::string& partition, const protocol::Value& filter, int maxPlayers);

    // True when every filter entry is a lobby-visible property of the room with that value.
    static bool Matches(const protocol::Value& props, const std::vector<std::string>& lobbyKeys,
                        const protocol::Value& filter);

  private:
    using Rank = std::pair<int, std::uint64_t>;  // (empty ? 1 : 0, creation order)
    std::unordered_map<std::string, std::map<Rank, Room*>> lists_;
};

}  // namespace carrom::relay
