#include "game/scenes/GameScenes.h"

#include "engine/Scene.h"
#include "game/scenes/CarromOfflineScene.h"
#include "game/scenes/DemoScene.h"

namespace game {

void RegisterGameScenes() {
    // The splash is a placeholder until the startup sequence exists.
    engine::Scene::Register("Chak", BuildDemoScene);
    engine::Scene::Register("CarromOffline", BuildCarromOfflineScene);
}

}  // namespace game
