#include "game/scenes/GameScenes.h"

#include "engine/Scene.h"
#include "game/scenes/CardGameScene.h"
#include "game/scenes/CarromHelpScene.h"
#include "game/scenes/CarromMasterStrikeScene.h"
#include "game/scenes/CarromOfflineScene.h"
#include "game/scenes/ChakScene.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/SceneKit.h"

namespace game {

void RegisterGameScenes() {
    engine::Scene::Register("Chak", BuildChakScene);
    // Until the menu exists, "menu" is a placeholder that leads to Pass & Play.
    engine::Scene::Register("menu", [](engine::Scene& scene) {
        EnsureServices(scene);
        BuildDemoScene(scene);
    });
    engine::Scene::Register("CarromOffline", BuildCarromOfflineScene);
    engine::Scene::Register("CarromMasterStrike", BuildCarromMasterStrikeScene);
    engine::Scene::Register("CarromHelp", BuildCarromHelpScene);
    engine::Scene::Register("offline", BuildCardGameScene);
}

}  // namespace game
