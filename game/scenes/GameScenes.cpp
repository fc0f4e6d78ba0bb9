#include "game/scenes/GameScenes.h"

#include "engine/Scene.h"
#include "game/scenes/CarromHelpScene.h"
#include "game/scenes/CarromMasterStrikeScene.h"
#include "game/scenes/CarromOnlineScene.h"
#include "game/scenes/CarromOfflineScene.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/SceneKit.h"

namespace game {

void RegisterGameScenes() {
    // The splash is a placeholder until the startup sequence exists.
    auto placeholder = [](engine::Scene& scene) {
        EnsureServices(scene);
        BuildDemoScene(scene);
    };
    engine::Scene::Register("Chak", placeholder);
    // The match's home button goes to "menu"; until the menu exists it is the same placeholder.
    engine::Scene::Register("menu", placeholder);
    engine::Scene::Register("CarromOffline", BuildCarromOfflineScene);
    engine::Scene::Register("CarromOnline", BuildCarromOnlineScene);
    engine::Scene::Register("CarromMasterStrike", BuildCarromMasterStrikeScene);
    engine::Scene::Register("CarromHelp", BuildCarromHelpScene);
}

}  // namespace game
