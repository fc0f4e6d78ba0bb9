/*
 * Maps scene names to the functions that build them, so callers can load a scene by its string
 * alone.
 */
#include "game/scenes/GameScenes.h"

#include "engine/Scene.h"
#include "game/scenes/CardGameScene.h"
#include "game/scenes/CarromHelpScene.h"
#include "game/scenes/CarromMasterStrikeScene.h"
#include "game/scenes/CarromOnlineScene.h"
#include "game/scenes/CarromOfflineScene.h"
#include "game/scenes/ChakScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/menu/MenuScene.h"

namespace game {

void RegisterGameScenes() {
    // The strings are lookup keys, so a call such as LoadScene("CarromOffline") must use the same
    // spelling. "offline" is the card game, not offline carrom.
    engine::Scene::Register("Chak", BuildChakScene);
    engine::Scene::Register("menu", BuildMenuScene);
    engine::Scene::Register("CarromOffline", BuildCarromOfflineScene);
    engine::Scene::Register("CarromOnline", BuildCarromOnlineScene);
    engine::Scene::Register("CarromMasterStrike", BuildCarromMasterStrikeScene);
    engine::Scene::Register("CarromHelp", BuildCarromHelpScene);
    engine::Scene::Register("offline", BuildCardGameScene);
}

}  // namespace game
