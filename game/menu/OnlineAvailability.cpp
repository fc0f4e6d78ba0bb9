/*
 * Compares the directory state with the one last drawn each frame, so the cards change only when
 * it does, and the work for a late arrival runs before they are redrawn.
 */
#include "game/menu/OnlineAvailability.h"

#include "engine/Log.h"
#include "game/backend/LinkManager.h"
#include "game/menu/MenuManager.h"
#include "game/profile/LeaderBoardManager.h"
#include "game/profile/StoredKeys.h"

namespace game {

bool OnlineAvailability::Waiting() {
    return LinkManager::OnlineWaitsForDirectory();
}

void OnlineAvailability::Refresh() {
    // DirectoryArrived clears this flag first, so the next frame does not store, flush and refresh
    // the profile again.
    if (LinkManager::playingWithoutDirectory && !Waiting()) DirectoryArrived();
    const int waiting = Waiting() ? 1 : 0;
    // shown_ starts at -1, which equals neither state, so the first call draws the cards even when
    // play is already open.
    if (waiting == shown_) return;
    shown_ = waiting;
    for (const Card& card : cards) {
        if (card.group) card.group->alpha = waiting ? kWaitingAlpha : 1.0f;
        if (card.ribbon) card.ribbon->SetActive(waiting);
    }
}

void OnlineAvailability::DirectoryArrived() {
    LinkManager::playingWithoutDirectory = false;
    engine::Log::Info("The endpoint directory arrived: online play is open.");
    keys::can_show_rate_us_Frist.Set(LinkManager::RateStatus);
    FlushStore();
    if (MenuManager* menu = MenuManager::Instance) menu->MarketAndroidVersion = LinkManager::PlayStoreMarketVersion;
    // The start's profile refresh went nowhere; the backend is there now.
    if (const std::string number = keys::number.Get(); !number.empty() && LeaderBoardManager::instance)
        LeaderBoardManager::instance->UpdateProfile(number);
}

}  // namespace game
