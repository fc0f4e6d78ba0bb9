#include "game/profile/PendingPrize.h"

#include <string>

#include "engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
const IntKey* OwedKey(const IntKey& balance) {
    if (&balance == &keys::coins) return &keys::pending_coins;
    if (&balance == &keys::gems) return &keys::pending_gems;
    return nullptr;
}
}  // namespace

void PendingPrize::Owe(const IntKey& balance, int amount) {
    const IntKey* owed = OwedKey(balance);
    if (amount <= 0) return;
    if (!owed) {
        // Nowhere to keep it owed: paid at once rather than lost.
        ChangeBalance(balance, amount);
        return;
    }
    // Through the balance rule, so it is flushed and cannot wrap.
    ChangeBalance(*owed, amount);
}

int PendingPrize::Owed(const IntKey& balance) {
    const IntKey* owed = OwedKey(balance);
    return owed ? owed->Get() : 0;
}

int PendingPrize::Pay(const IntKey& balance) {
    const IntKey* owed = OwedKey(balance);
    const int amount = owed ? owed->Get() : 0;
    if (amount <= 0) return 0;
    // Cleared in memory first: the balance change's flush then writes both in one file.
    platform::PlayerPrefs::DeleteKey(owed->name);
    ChangeBalance(balance, amount);
    return amount;
}

bool PendingPrize::PayAll() {
    bool paid = false;
    for (const IntKey* balance : {&keys::coins, &keys::gems}) {
        if (const int amount = Pay(*balance); amount > 0) {
            engine::Log::Info("An uncollected prize was paid: " + std::to_string(amount) + " " +
                              balance->name);
            paid = true;
        }
    }
    return paid;
}

}  // namespace game
