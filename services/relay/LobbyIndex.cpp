/*
 * Turns a room search into one hash lookup: List files a room under a key for every subset of its
 * lobby-visible properties, and Find packs the filter into the same form of key and takes the
 * first room of that list. Both sides go through Canonical and Key, so listing and searching have
 * to change together. The lists hold plain Room pointers, so a room must be unlisted before it is
 * destroyed.
 */
#include "services/relay/LobbyIndex.h"

#include <algorithm>
#include <cmath>

namespace carrom::relay {

using protocol::Value;

namespace {

// Equal values must give equal keys: 2 and 2.0 compare equal in a filter, so whole floats count as
// integers here.
Value Canonical(const Value& v) {
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Below 9.0e15, which is under 2^53, a whole double converts exactly: 2.0 becomes 2, while
        // 2.5, NaN and infinities stay as they are.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return static_cast<std::int64_t>(d);
        return v;
    }
    if (v.is_array()) {
        Value out = Value::array();
        for (const auto& x : v) out.push_back(Canonical(x));
        return out;
    }
    if (v.is_object()) {
        Value out = Value::object();
        for (const auto& [k, x] : v.items()) out[k] = Canonical(x);
        return out;
    }
    return v;
}

std::string Key(const std::string& partition, const std::string& size, const Value& subset) {
    const auto bytes = protocol::Pack(subset);
    std::string key = partition;
    key += '\x1f';
    key += size;
    key += '\x1f';
    key.append(bytes.begin(), bytes.end());
    return key;
}

}  // namespace

bool LobbyIndex::Matches(const Value& props, const std::vector<std::string>& lobbyKeys, const Value& filter) {
    for (const auto& [k, v] : filter.items()) {
        if (std::find(lobbyKeys.begin(), lobbyKeys.end(), k) == lobbyKeys.end()) return false;
        auto it = props.find(k);
        if (it == props.end() || *it != v) return false;
    }
    return true;
}

void LobbyIndex::List(Room& room) {
    std::vector<std::string> present;
    for (const auto& k : room.lobbyKeys)
        if (room.props.contains(k) && std::find(present.begin(), present.end(), k) == present.end())
            present.push_back(k);
    std::vector<std::string> keys;
    const std::string sizes[] = {"*", std::to_string(room.maxPlayers)};
    // Each bit of mask picks one present property, so three properties give 8 subsets and, with
    // the two sizes, 16 keys. Mask 0 is the empty subset, the one a filter of {} finds.
    for (std::uint32_t mask = 0; mask < (1u << present.size()); ++mask) {
        Value subset = Value::object();
        for (std::size_t i = 0; i < present.size(); ++i)
            if (mask & (1u << i)) subset[present[i]] = Canonical(room.props[present[i]]);
        for (const auto& size : sizes) keys.push_back(Key(room.partition, size, subset));
    }
    const Rank rank{room.ActiveCount() > 0 ? 0 : 1, room.order};
    if (keys == room.indexKeys && rank == room.indexRank) return;
    // Must run before indexKeys and indexRank change: the old entries can only be found by the old
    // rank.
    Unlist(room);
    for (const auto& k : keys) lists_[k][rank] = &room;
    room.indexKeys = std::move(keys);
    room.indexRank = rank;
}

void LobbyIndex::Unlist(Room& room) {
    for (const auto& k : room.indexKeys) {
        auto it = lists_.find(k);
        if (it == lists_.end()) continue;
        it->second.erase(room.indexRank);
        if (it->second.empty()) lists_.erase(it);
    }
    room.indexKeys.clear();
}

std::string LobbyIndex::SearchKey(const std::string& partition, const Value& filter, int maxPlayers) {
    return Key(partition, maxPlayers == 0 ? "*" : std::to_string(maxPlayers), Canonical(filter));
}

Room* LobbyIndex::Find(const std::string& partition, const Value& filter, int maxPlayers,
                       bool waitingOnly) const {
    auto it = lists_.find(SearchKey(partition, filter, maxPlayers));
    if (it == lists_.end() || it->second.empty()) return nullptr;
    const auto& [rank, room] = *it->second.begin();
    // Rank 0 sorts first, so if the first room has no one active, no room in the list has.
    if (waitingOnly && rank.first != 0) return nullptr;
    return room;
}

}  // namespace carrom::relay
