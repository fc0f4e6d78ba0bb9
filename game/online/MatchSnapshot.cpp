/*
 * Packs the state of a match into one keyed value and reads it back with checks. ToValue writes
 * short keys and a list of pieces; FromValue returns a snapshot only if every required field has
 * the right type. Both sides must use the same keys.
 */
#include "game/online/MatchSnapshot.h"

#include "game/online/NetValues.h"

namespace game {

using carrom::mp::Value;

Value MatchSnapshot::ToValue() const {
    Value pieceList = Value::array();
    // Pieces have no keys: the order id, position, rotation, pocketed is what FromValue indexes.
    for (const Piece& p : pieces)
        pieceList.push_back(Value::array({p.viewId, net::ToValue(p.position), p.rotation, p.pocketed}));
    return Value{{"begun", begun},   {"first", first},      {"playing", playingPlayer}, {"ms", masterScore},
                 {"os", otherScore}, {"qa", queenAcquired}, {"pq", pendingQueenActor},  {"mc", masterCoins},
                 {"oc", otherCoins}, {"mg", masterGems},    {"og", otherGems},          {"pass", passTurn},
                 {"over", gameOver}, {"winner", winner},    {"pieces", pieceList},
                 {"city", city},     {"cm", cityMatch}};
}

std::optional<MatchSnapshot> MatchSnapshot::FromValue(const Value& v) {
    if (!v.is_object()) return std::nullopt;
    MatchSnapshot s;
    // Answers false and leaves the target unchanged when the key is missing or holds another type.
    auto integer = [&](const char* key, int& out) {
        auto it = v.find(key);
        if (it == v.end() || !it->is_number_integer()) return false;
        out = it->get<int>();
        return true;
    };
    auto flag = [&](const char* key, bool& out) {
        auto it = v.find(key);
        if (it == v.end() || !it->is_boolean()) return false;
        out = it->get<bool>();
        return true;
    };
    if (!flag("begun", s.begun) || !integer("first", s.first) || !integer("playing", s.playingPlayer) ||
        !integer("ms", s.masterScore) || !integer("os", s.otherScore) || !flag("qa", s.queenAcquired) ||
        !integer("pq", s.pendingQueenActor) || !integer("mc", s.masterCoins) ||
        !integer("oc", s.otherCoins) || !integer("mg", s.masterGems) || !integer("og", s.otherGems) ||
        !flag("pass", s.passTurn) || !flag("over", s.gameOver) || !integer("winner", s.winner))
        return std::nullopt;
    // The table came later than the rest: a snapshot without it is still a snapshot.
    if (!integer("city", s.city) || !flag("cm", s.cityMatch)) {
        // Both are reset together, because the city may already have been read when the flag turns
        // out to be missing; half a table is never kept.
        s.city = -1;
        s.cityMatch = false;
    }
    auto list = v.find("pieces");
    if (list == v.end() || !list->is_array()) return std::nullopt;
    for (const Value& p : *list) {
        // The array and its size are checked before any index is used. The rotation may be a whole
        // number or a fraction, but the id must be an integer. One bad piece rejects the whole
        // snapshot.
        if (!p.is_array() || p.size() != 4 || !p[0].is_number_integer() || !p[2].is_number() ||
            !p[3].is_boolean())
            return std::nullopt;
        auto pos = carrom::protocol::AsVector3(p[1]);
        if (!pos) return std::nullopt;
        s.pieces.push_back({p[0].get<int>(), net::FromProto(*pos), p[2].get<float>(), p[3].get<bool>()});
    }
    return s;
}

}  // namespace game
