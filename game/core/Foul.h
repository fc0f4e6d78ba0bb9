#pragma once

#include <string>
#include <utility>

namespace game {

// The verdict on one shot. The counts are the pieces of each side still existing when the shot was
// judged, so pieces pocketed by this very shot are included.
struct Foul {
    Foul() = default;
    Foul(int playerCoins, int opponentCoins, bool foul, std::string label)
        : playerCoinsCount(playerCoins),
          opponentCoinsCount(opponentCoins),
          isFoul(foul),
          message(std::move(label)) {}

    int playerCoinsCount = 0;
    int opponentCoinsCount = 0;
    bool isFoul = false;
    std::string message;  // fixed label of the foul kind; never shown on screen

    friend bool operator==(const Foul&, const Foul&) = default;
};

}  // namespace game
