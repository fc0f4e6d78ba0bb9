#include "game/core/BackgroundColorHandler.h"

#include "engine/Camera.h"
#include "engine/Transform.h"

namespace game {

engine::Vector3 BackgroundColorHandler::ScaleForAspect(float aspect) {
    if (aspect < 0.5f) return {10, 11, 1};
    if (aspect == 0.5f) return {9, 18, 1};
    if (aspect < 0.75f) return {10, 10, 1};
    return {13, 11, 1};
}

void BackgroundColorHandler::Start() {
    if (const engine::Camera* camera = engine::Camera::main())
        transform().SetLocalScale(ScaleForAspect(camera->aspect()));
    // Showing sprites[0] is the renderer's job once the object has one; the picture is scene data.
}

}  // namespace game
