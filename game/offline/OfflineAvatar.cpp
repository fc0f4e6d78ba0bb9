#include "game/offline/OfflineAvatar.h"

#include "engine/Random.h"

namespace game {

const OfflineAvatar::Entry& OfflineAvatar::getFirstOfflinePlayer() {
    firstPlayerIndex = engine::Random::Between(0, static_cast<int>(offlineAvatars.size()) - 1);
    return offlineAvatars[static_cast<size_t>(firstPlayerIndex)];
}

const OfflineAvatar::Entry& OfflineAvatar::getSecondOfflinePlayer() {
    int n = static_cast<int>(offlineAvatars.size());
    if (n < 2) return offlineAvatars.front();
    // Drawing from the n - 1 others directly ends where "draw again until it differs" ends,
    // without an unbounded loop.
    int i = engine::Random::Between(0, n - 2);
    if (i >= firstPlayerIndex) ++i;
    return offlineAvatars[static_cast<size_t>(i)];
}

}  // namespace game
