#pragma once
// What a device that stayed in the room tells a player who comes back to it (after a dropped
// connection or a restart): enough to carry on the same match. Scores are kept per seat of the
// room (the master client's side and the other side), so both devices read them the same way.
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "platform/multiplayer/NetworkTypes.h"

namespace game {

struct MatchSnapshot {
    struct Piece {
        int viewId = 0;
        engine::Vector3 position{};
        float rotation = 0;
        bool pocketed = false;  // lying in a pocket, not judged yet
        friend bool operator==(const Piece&, const Piece&) = default;
    };

    bool begun = false;
    int first = 0;          // BeginGame's argument: 0 the master shot first, 1 the other player
    int playingPlayer = 0;  // actor number of the shooter
    int masterScore = 0;
    int otherScore = 0;
    bool queenAcquired = false;
    int pendingQueenActor = 0;            // actor whose pocketed queen waits to be covered, 0 none
    int masterCoins = 0, otherCoins = 0;  // streak coins and gems won in this match, per side
    int masterGems = 0, otherGems = 0;
    bool passTurn = false;  // the shooter's last shot was judged and the turn passes on resuming
    bool gameOver = false;
    int winner = 0;
    std::vector<Piece> pieces;
    // The room's table as the stayer plays it (the city gives the stake, target and board), so a
    // device that restarted with another table chosen in the menu plays the same one. A city of -1:
    // not told (the player's own table stays).
    int city = -1;
    bool cityMatch = false;  // a staked city table, not a private room

    carrom::mp::Value ToValue() const;
    // Nullopt for a value that is not a snapshot (a malformed call).
    static std::optional<MatchSnapshot> FromValue(const carrom::mp::Value& v);
    friend bool operator==(const MatchSnapshot&, const MatchSnapshot&) = default;
};

}  // namespace game
