#include "game/profile/StoredKeys.h"

#include <cstdint>
#include <limits>

#include "platform/prefs/PlayerPrefs.h"

namespace game {

using platform::PlayerPrefs;

int IntKey::Get(int otherFallback) const {
    return PlayerPrefs::GetInt(name, otherFallback);
}
void IntKey::Set(int value) const {
    PlayerPrefs::SetInt(name, value);
}
bool IntKey::Has() const {
    return PlayerPrefs::HasKey(name);
}

std::string TextKey::Get(const std::string& otherFallback) const {
    return PlayerPrefs::GetString(name, otherFallback);
}
void TextKey::Set(const std::string& value) const {
    PlayerPrefs::SetString(name, value);
}
bool TextKey::Has() const {
    return PlayerPrefs::HasKey(name);
}

void FlushStore() {
    // A store that was never opened (tests) keeps values in memory only.
    if (PlayerPrefs::isOpen()) PlayerPrefs::Save();
}

int BalanceChangeCount() {
    return keys::balance_changes.Get();
}

void AcknowledgeBalanceChanges(int changeCount) {
    // Past the count: an upload gathered before the store was wiped.
    if (changeCount <= keys::balance_changes_pushed.Get() || changeCount > BalanceChangeCount()) return;
    keys::balance_changes_pushed.Set(changeCount);
    FlushStore();
}

bool BalanceUnacknowledged() {
    return keys::balance_changes_pushed.Get() < BalanceChangeCount();
}

int ChangeBalance(const IntKey& key, int delta) {
    return ChangeBalance(key, delta, key.fallback);
}

int ChangeBalance(const IntKey& key, int delta, int fallback) {
    const int64_t sum = static_cast<int64_t>(key.Get(fallback)) + delta;
    const int value = sum > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
                      : sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                              : static_cast<int>(sum);
    key.Set(value);
    // Counted in the same flush as the balance, so a restart knows the backend has not seen it.
    keys::balance_changes.Set(BalanceChangeCount() + 1);
    FlushStore();
    return value;
}

bool SpendBalance(const IntKey& key, int price, int fallback) {
    if (price < 0 || key.Get(fallback) < price) return false;
    ChangeBalance(key, -price, fallback);
    return true;
}

}  // namespace game
