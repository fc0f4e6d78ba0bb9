#pragma once

namespace game {

// The two sides of a match as a controller sees them. Online: `Player` is this device's player and
// `Opponent` the other device's. Offline: `Player` is player 1 (bottom, white), `Opponent` player 2.
enum class Seat { Player = 0, Opponent = 1 };

inline Seat OtherSeat(Seat seat) {
    return seat == Seat::Player ? Seat::Opponent : Seat::Player;
}

}  // namespace game
