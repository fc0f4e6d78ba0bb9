#pragma once
// The rooms of every relay node of a cluster, for matchmaking across nodes. Each node publishes the
// rooms it owns; a search or a join by name on any node finds them, and a place in a room on another
// node is held for the player until it arrives there. The owning node stays the judge of its rooms:
// the directory only keeps two nodes from promising the same place.
//
// Every call is synchronous. Unavailable means the directory cannot be reached: the node then serves
// its own rooms alone until it can again.
#include <cstdint>
#include <string>
#include <vector>

namespace carrom::relay {

// What the directory knows of one room.
struct DirectoryRoom {
    std::string partition;
    std::string name;
    int capacity = 0;  // players the room takes
    int taken = 0;     // players in it now, inactive ones keeping their place included
    bool open = true;
    bool waiting = false;                // someone active is in it (searches prefer these)
    std::vector<std::string> lobbyKeys;  // where searches find it; empty when it is not listed
    std::int64_t created = 0;            // wall clock ms: older rooms fill first
};

enum class DirectoryStatus { Ok, NotFound, Full, Closed, Taken, Unavailable };

struct Placement {
    DirectoryStatus status = DirectoryStatus::NotFound;
    std::string node;     // owner's id
    std::string address;  // owner's public HOST:PORT
    std::string wsAddress;  // owner's public WebSocket HOST:PORT (empty when it has no WebSocket door)
    std::string name;     // the room
    std::string ticket;   // the place held for the player on the owner (empty on its own node)
};

// A node's addresses as a directory keeps them, in one text: the UDP HOST:PORT, then a space and the
// WebSocket HOST:PORT when the node has that door.
inline std::string NodeAddresses(const std::string& udp, const std::string& ws) {
    return ws.empty() ? udp : udp + " " + ws;
}
// Splits p.address as NodeAddresses wrote it into p.address and p.wsAddress.
inline void SplitNodeAddresses(Placement& p) {
    const auto space = p.address.find(' ');
    if (space == std::string::npos) return;
    p.wsAddress = p.address.substr(space + 1);
    p.address.resize(space);
}

class RoomDirectory {
  public:
    virtual ~RoomDirectory() = default;
    virtual const std::string& NodeId() const = 0;
    virtual bool Up() const = 0;

    // Keeps this node registered; call often (it acts about once a second). True when the
    // directory has just (re)gained this node, so every room must be published again.
    virtual bool Heartbeat(std::int64_t nowMs) = 0;
    // Leaves the directory at once (clean shutdown), with every room of this node.
    virtual void Deregister() = 0;

    // Reserves a new room's name across the cluster (Taken when a live node has it).
    virtual DirectoryStatus ClaimName(const std::string& partition, const std::string& name) = 0;
    // Lists or updates a room of this node. Taken when another live node owns that name.
    virtual DirectoryStatus Publish(const DirectoryRoom& room) = 0;
    // Publishes a room unless a waiting room under matchKey takes the player first; Ok then with the
    // placement (a place in that room is claimed), NotFound when the room was published.
    virtual Placement PublishUnlessMatched(const DirectoryRoom& room, const std::string& matchKey) = 0;
    virtual void Remove(const std::string& partition, const std::string& name) = 0;

    // Claims a place in the oldest joinable room listed under lobbyKey.
    virtual Placement FindRandom(const std::string& partition, const std::string& lobbyKey,
                                 bool waitingOnly) = 0;
    // Claims a place in the named room (its owner's answer when it is full or closed).
    virtual Placement Join(const std::string& partition, const std::string& name) = 0;
    // Where the named room lives, claiming nothing (a rejoin keeps its own place).
    virtual Placement Locate(const std::string& partition, const std::string& name) = 0;
    // On the owner: the player holding ticket has arrived. Ok when its place was held (or is free).
    virtual DirectoryStatus Arrive(const std::string& partition, const std::string& name,
                                   const std::string& ticket) = 0;
};

}  // namespace carrom::relay
