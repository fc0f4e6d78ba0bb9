#include "game/scenes/GameScenes.h"

#include "engine/Scene.h"
#include "game/scenes/CarromOfflineScene.h"
#include "game/scenes/DemoScene.h"

namespace game {

void RegisterGameScenes() {
    // The splash is a placeholder until the startup sequence exists.
    engine::Scene::Register("Chak", BuildDemoScene);
    // The match's home button goes to "menu"; until the menu exists it is the same placeholder.
    engine::Scene::Register("menu", BuildDemoScene);
    engine::Scene::Register("CarromOffline", BuildCarromOfflineScene);
}

}  // namespace game
