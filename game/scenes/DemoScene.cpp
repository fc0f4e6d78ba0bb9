#include "game/scenes/DemoScene.h"

#include "engine/Camera.h"
#include "engine/Scene.h"

namespace game {

void BuildDemoScene(engine::Scene& scene) {
    auto& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>();
}

}  // namespace game
