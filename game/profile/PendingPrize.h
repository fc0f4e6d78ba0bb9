#pragma once
// A prize the player has won but not yet collected. It is stored the moment it is won, so a game
// killed while the prize panel shows still owes it at the next start, and it is paid exactly once:
// the flush that adds it to the balance is the one that clears it.
#include "game/profile/StoredKeys.h"

namespace game {

class PendingPrize {
  public:
    // Adds `amount` to what is owed on `balance` (coins or gems); stored and flushed at once.
    static void Owe(const IntKey& balance, int amount);
    // What is owed on `balance` now.
    static int Owed(const IntKey& balance);
    // Adds what is owed on `balance` to it; the amount paid, 0 when nothing was owed.
    static int Pay(const IntKey& balance);
    // Pays whatever is owed on every balance; true when anything was paid.
    static bool PayAll();
};

}  // namespace game
