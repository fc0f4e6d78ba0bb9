/*
 * Keeps the rooms of several nodes in one shared table, so that a player on one node can get a
 * place in a room another node owns. The methods that touch the table take the mutex once and then
 * work through Shared, whose own methods do not lock. Join and FindRandom count a place at once
 * when the caller owns the room; otherwise they hold it under a ticket, which Arrive later turns
 * into a taken place. Node ids must differ, since ownership and tickets go by them.
 */
#include "services/relay/LocalDirectory.h"

#include <algorithm>

namespace carrom::relay {

namespace {
// Lower scores come first, and the offsets keep the groups apart: a room created at 1.7e12 scores
// 1.7e12 with someone waiting, 1.17e13 when empty, and 2e13 more in either case once its places
// are used up.
constexpr double kPromised = 2e13;  // added to the score of a room whose free places are all held
constexpr double kEmpty = 1e13;     // added to the score of a room no one waits in

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
std::string RoomKey(const std::string& partition, const std::string& name) {
    return partition + '\x1f' + name;
}
}  // namespace

struct LocalDirectory::Shared {
    struct Entry {
        std::string node;
        std::string partition, name;
        int capacity = 0, taken = 0;
        bool open = false;
        double score = 0;
        std::set<std::string> lobbyKeys;
        std::map<std::string, std::int64_t> held;  // ticket -> expiry
    };
    std::mutex mutex;
    std::map<std::string, std::string> nodes;  // id -> addresses (NodeAddresses)
    std::map<std::string, Entry> rooms;
    // Lobby key -> (score, room key), best first. Entries are found again by exact score, so an
    // Entry's score and lobbyKeys may change only between Unlist and List.
    std::map<std::string, std::set<std::pair<double, std::string>>> lobby;

    void Unlist(const std::string& rk, Entry& e) {
        for (const auto& k : e.lobbyKeys) {
            auto it = lobby.find(k);
            if (it == lobby.end()) continue;
            it->second.erase({e.score, rk});
            if (it->second.empty()) lobby.erase(it);
        }
    }
    void List(const std::string& rk, Entry& e) {
        for (const auto& k : e.lobbyKeys) lobby[k].insert({e.score, rk});
    }
    void Drop(const std::string& rk) {
        auto it = rooms.find(rk);
        if (it == rooms.end()) return;
        Unlist(rk, it->second);
        // Comes last because rk may refer to this very key, as it does when Deregister calls.
        rooms.erase(it);
    }
    // Taken places plus live holds. Expired holds are swept here, when a count is needed, not by a
    // timer.
    int Used(Entry& e, std::int64_t now) {
        for (auto it = e.held.begin(); it != e.held.end();)
            it = it->second <= now ? e.held.erase(it) : std::next(it);
        return e.taken + static_cast<int>(e.held.size());
    }
    Placement Take(const std::string& rk, const std::string& node, const std::string& ticket,
                   std::int64_t hold) {
        Placement p;
        auto it = rooms.find(rk);
        if (it == rooms.end()) return p;
        Entry& e = it->second;
        p.node = e.node;
        p.address = nodes[e.node];
        SplitNodeAddresses(p);
        p.name = e.name;
        if (!e.open) {
            p.status = DirectoryStatus::Closed;
            return p;
        }
        const std::int64_t now = NowMs();
        const int used = Used(e, now);
        if (used >= e.capacity) {
            p.status = DirectoryStatus::Full;
            return p;
        }
        p.status = DirectoryStatus::Ok;
        // The owner's own player needs no ticket: the place counts as taken at once.
        if (e.node == node) {
            ++e.taken;
            return p;
        }
        e.held[ticket] = now + hold;
        p.ticket = ticket;
        // This hold uses the last place: with capacity 4, 2 taken and 1 held, used is 3, so the
        // room moves behind those with places free.
        if (used + 1 >= e.capacity) {
            Unlist(rk, e);
            e.score += kPromised;
            List(rk, e);
        }
        return p;
    }
    Placement Find(const std::string& key, const std::string& node, const std::string& ticket,
                   std::int64_t hold, bool waitingOnly, const std::string& except) {
        auto it = lobby.find(key);
        if (it == lobby.end()) return {};
        int looked = 0;
        // Take may move a room within this list; walk a copy of its head.
        std::vector<std::pair<double, std::string>> head;
        // Only the 32 best rooms are tried, which bounds the time under the lock; a free room
        // further down is not seen.
        for (auto r = it->second.begin(); r != it->second.end() && looked < 32; ++r, ++looked)
            head.push_back(*r);
        for (const auto& [score, rk] : head) {
            // Scores ascend, so no later room qualifies either. Rooms with kPromised added are
            // past this limit too.
            if (waitingOnly && score >= kEmpty) break;
            if (rk == except) continue;
            Placement p = Take(rk, node, ticket, hold);
            if (p.status == DirectoryStatus::Ok) return p;
        }
        return {};
    }
    bool Publish(const std::string& node, const DirectoryRoom& room) {
        const std::string rk = RoomKey(room.partition, room.name);
        auto found = rooms.find(rk);
        if (found != rooms.end() && found->second.node != node) return false;
        Entry& e = rooms[rk];
        // Comes before the fields are overwritten, since the old score and keys locate the old
        // entries. held is left alone, so tickets already handed out stay good and count in Used
        // below.
        Unlist(rk, e);
        e.node = node;
        e.partition = room.partition;
        e.name = room.name;
        e.capacity = room.capacity;
        e.taken = room.taken;
        e.open = room.open;
        e.score = static_cast<double>(room.created) + (room.waiting ? 0.0 : kEmpty);
        if (Used(e, NowMs()) >= e.capacity) e.score += kPromised;
        e.lobbyKeys = std::set<std::string>(room.lobbyKeys.begin(), room.lobbyKeys.end());
        List(rk, e);
        return true;
    }
};

std::shared_ptr<LocalDirectory::Shared> LocalDirectory::MakeShared() {
    return std::make_shared<Shared>();
}

LocalDirectory::LocalDirectory(std::shared_ptr<Shared> shared, std::string nodeId, std::string publicAddress,
                               std::string webSocketAddress, std::int64_t holdMs)
    : shared_(std::move(shared)), node_(std::move(nodeId)), holdMs_(holdMs) {
    std::lock_guard lock(shared_->mutex);
    shared_->nodes[node_] = NodeAddresses(publicAddress, webSocketAddress);
}

LocalDirectory::~LocalDirectory() = default;

void LocalDirectory::Deregister() {
    std::lock_guard lock(shared_->mutex);
    for (auto it = shared_->rooms.begin(); it != shared_->rooms.end();) {
        auto next = std::next(it);
        if (it->second.node == node_) shared_->Drop(it->first);
        it = next;
    }
}

// A newly claimed name has capacity 0, is closed and has no lobby keys: Locate finds it, Join gets
// Closed, and searches do not see it until Publish fills it in.
DirectoryStatus LocalDirectory::ClaimName(const std::string& partition, const std::string& name) {
    std::lock_guard lock(shared_->mutex);
    const std::string rk = RoomKey(partition, name);
    auto it = shared_->rooms.find(rk);
    if (it != shared_->rooms.end() && it->second.node != node_) return DirectoryStatus::Taken;
    auto& e = shared_->rooms[rk];
    e.node = node_;
    e.partition = partition;
    e.name = name;
    return DirectoryStatus::Ok;
}

DirectoryStatus LocalDirectory::Publish(const DirectoryRoom& room) {
    std::lock_guard lock(shared_->mutex);
    return shared_->Publish(node_, room) ? DirectoryStatus::Ok : DirectoryStatus::Taken;
}

Placement LocalDirectory::PublishUnlessMatched(const DirectoryRoom& room, const std::string& matchKey) {
    std::lock_guard lock(shared_->mutex);
    // Search and publish happen under one lock, so when two nodes look for the same match at once,
    // the second can find the room the first has just published.
    Placement p = shared_->Find(matchKey, node_, node_ + "-" + std::to_string(++tickets_), holdMs_, true,
                                RoomKey(room.partition, room.name));
    if (p.status == DirectoryStatus::Ok) return p;
    // NotFound means that nothing matched and the room is now published; an Ok above means it was
    // not.
    p.status = shared_->Publish(node_, room) ? DirectoryStatus::NotFound : DirectoryStatus::Taken;
    return p;
}

void LocalDirectory::Remove(const std::string& partition, const std::string& name) {
    std::lock_guard lock(shared_->mutex);
    const std::string rk = RoomKey(partition, name);
    auto it = shared_->rooms.find(rk);
    if (it != shared_->rooms.end() && it->second.node == node_) shared_->Drop(rk);
}

Placement LocalDirectory::FindRandom(const std::string&, const std::string& lobbyKey, bool waitingOnly) {
    std::lock_guard lock(shared_->mutex);
    // The partition goes unused: the lookup is by lobby key alone, so the key itself must tell
    // partitions apart, as one from LobbyIndex::SearchKey does.
    return shared_->Find(lobbyKey, node_, node_ + "-" + std::to_string(++tickets_), holdMs_, waitingOnly, "");
}

Placement LocalDirectory::Join(const std::string& partition, const std::string& name) {
    std::lock_guard lock(shared_->mutex);
    return shared_->Take(RoomKey(partition, name), node_, node_ + "-" + std::to_string(++tickets_), holdMs_);
}

Placement LocalDirectory::Locate(const std::string& partition, const std::string& name) {
    std::lock_guard lock(shared_->mutex);
    Placement p;
    auto it = shared_->rooms.find(RoomKey(partition, name));
    if (it == shared_->rooms.end()) return p;
    p.status = DirectoryStatus::Ok;
    p.node = it->second.node;
    p.address = shared_->nodes[p.node];
    SplitNodeAddresses(p);
    p.name = name;
    return p;
}

DirectoryStatus LocalDirectory::Arrive(const std::string& partition, const std::string& name,
                                       const std::string& ticket) {
    std::lock_guard lock(shared_->mutex);
    const std::string rk = RoomKey(partition, name);
    auto it = shared_->rooms.find(rk);
    // Turns the hold into a taken place, leaving the total as it was: 3 taken and 1 held become 4
    // taken. Expiry is not checked, because a hold still present has not been swept, so Take has
    // not given its place away. A swept or empty ticket falls through to Take and needs a free
    // place.
    if (it != shared_->rooms.end() && !ticket.empty() && it->second.held.erase(ticket) == 1) {
        ++it->second.taken;
        return DirectoryStatus::Ok;
    }
    return shared_->Take(rk, node_, "", holdMs_).status;
}

}  // namespace carrom::relay
