/*
 * Stores, checks and erases the record of a running match in the player preferences; the heartbeat
 * component refreshes its time from Update while the match is running and this client is in a
 * room.
 */
#include "game/online/RejoinRecord.h"

#include <charconv>

#include "engine/Clock.h"
#include "engine/Time.h"
#include "game/online/CarromGameManager.h"
#include "game/online/NetworkService.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using platform::PlayerPrefs;

std::string RejoinRecord::FreshRoom() {
    const std::string room = PlayerPrefs::GetString(kRoomKey, "");
    const std::string seen = PlayerPrefs::GetString(kSeenKey, "");
    int64_t ticks = 0;
    auto [end, ec] = std::from_chars(seen.data(), seen.data() + seen.size(), ticks);
    // The whole string must be a number: an empty one fails to parse, and "123x" stops before its
    // end, so both give no room.
    if (room.empty() || ec != std::errc() || end != seen.data() + seen.size()) return "";
    const int64_t age = engine::Clock::NowTicks() - ticks;
    // A clock set back since then says nothing about the age: no question.
    if (age < 0 || age >= static_cast<int64_t>(kHeldSeconds * engine::DateTime::kTicksPerSecond)) return "";
    return room;
}

void RejoinRecord::Touch() {
    PlayerPrefs::SetString(kSeenKey, std::to_string(engine::Clock::NowTicks()));
    PlayerPrefs::Save();
}

void RejoinRecord::Clear() {
    for (const char* key : {kRoomKey, kStakeKey, kSeenKey}) PlayerPrefs::DeleteKey(key);
    PlayerPrefs::Save();
}

void RejoinHeartbeat::Update() {
    if (!match || !match->IsGameStarted || match->isGameOver) return;
    carrom::mp::MultiplayerClient* c = NetworkService::ClientOrNull();
    // Without a stored room nothing is written, so a heartbeat after Clear does not bring the time
    // key back.
    if (!c || !c->InRoom() || PlayerPrefs::GetString(RejoinRecord::kRoomKey, "").empty()) return;
    // next_ starts at 0, so the first eligible frame writes at once; later writes wait
    // kTouchSeconds, which keeps the flushes rare.
    if (engine::Time::time() < next_) return;
    next_ = engine::Time::time() + RejoinRecord::kTouchSeconds;
    RejoinRecord::Touch();
}

}  // namespace game
