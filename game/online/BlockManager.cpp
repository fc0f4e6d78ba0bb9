/*
 * Keeps the blocked numbers as one comma-joined string in the key store and parses it afresh on
 * each query, so no second copy can go stale. A change reads the list, edits it and writes it back
 * whole. Numbers are tested with Storable before they are written, which keeps the separator out
 * of the entries.
 */
#include "game/online/BlockManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/profile/StoredKeys.h"

namespace game {

std::vector<std::string> BlockManager::GetBlockList() const {
    std::vector<std::string> out;
    const std::string stored = keys::BlockList.Get();
    size_t start = 0;
    // The "<=" covers a trailing comma: for "a," start becomes 2, the size, where substr still
    // works and gives an empty part that is dropped. An empty store gives an empty list.
    while (start <= stored.size()) {
        size_t comma = stored.find(',', start);
        std::string part = stored.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty()) out.push_back(part);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

bool BlockManager::IsNumberBlocked(const std::string& phoneNumber) const {
    const std::vector<std::string> list = GetBlockList();
    return std::find(list.begin(), list.end(), phoneNumber) != list.end();
}

bool BlockManager::Storable(const std::string& phoneNumber) {
    return !phoneNumber.empty() && phoneNumber.find(',') == std::string::npos;
}

void BlockManager::Store(const std::vector<std::string>& numbers) {
    std::string joined;
    for (const std::string& n : numbers) joined += (joined.empty() ? "" : ",") + n;
    keys::BlockList.Set(joined);
}

void BlockManager::AddToBlockList(const std::string& phoneNumber) {
    if (!Storable(phoneNumber)) {
        engine::Log::Warning("Not a number the block list can hold: \"" + phoneNumber + "\"");
        return;
    }
    std::vector<std::string> list = GetBlockList();
    if (std::find(list.begin(), list.end(), phoneNumber) != list.end()) {
        engine::Log::Info(phoneNumber + " is already in the block list.");
        return;
    }
    list.push_back(phoneNumber);
    Store(list);
    engine::Log::Info(phoneNumber + " added to block list.");
}

// Replaces the stored list and merges nothing, so a number held only here is lost. {"5", "6,7",
// "5"} is stored as "5".
void BlockManager::KeepInStepWith(const std::vector<std::string>& backendList) {
    std::vector<std::string> list;
    for (const std::string& n : backendList)
        if (Storable(n) && std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
    Store(list);
}

void BlockManager::Start() {
    if (joiningPhoneNumber.empty()) return;
    engine::Log::Info(joiningPhoneNumber + (IsNumberBlocked(joiningPhoneNumber) ? " is blocked." : " is not blocked."));
}

}  // namespace game
