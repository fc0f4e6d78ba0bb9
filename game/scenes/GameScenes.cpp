#include "game/scenes/GameScenes.h"

#include "engine/Scene.h"
#include "game/scenes/DemoScene.h"

namespace game {

void RegisterGameScenes() {
    // The splash is a placeholder until the startup sequence exists.
    engine::Scene::Register("Chak", BuildDemoScene);
}

}  // namespace game
