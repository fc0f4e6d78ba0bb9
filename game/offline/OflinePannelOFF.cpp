/*
 * Shows a panel when the scene starts; StartGameOffline hides it and starts the match, skipping
 * whichever object is null.
 */
#include "game/offline/OflinePannelOFF.h"

#include "engine/GameObject.h"
#include "game/offline/OfflineGameManager.h"

namespace game {

void OflinePannelOFF::Start() {
    if (SerchPannelOff) SerchPannelOff->SetActive(true);
}

void OflinePannelOFF::StartGameOffline() {
    if (SerchPannelOff) SerchPannelOff->SetActive(false);
    if (OfflineGameManager::Instance) OfflineGameManager::Instance->StartGame();
}

}  // namespace game
