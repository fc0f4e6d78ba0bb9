#include "game/scenes/GameScenes.h"

#include "engine/Scene.h"
#include "game/scenes/CarromOfflineScene.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/menu/MenuScene.h"

namespace game {

void RegisterGameScenes() {
    // The splash is a placeholder until the startup sequence exists.
    auto placeholder = [](engine::Scene& scene) {
        EnsureServices(scene);
        BuildDemoScene(scene);
    };
    engine::Scene::Register("Chak", placeholder);
    engine::Scene::Register("menu", BuildMenuScene);
    engine::Scene::Register("CarromOffline", BuildCarromOfflineScene);
}

}  // namespace game
