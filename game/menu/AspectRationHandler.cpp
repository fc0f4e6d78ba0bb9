/*
 * Sets the main camera's orthographic size from its aspect every frame: 0.46 gives 6, exactly 0.5
 * gives 5.6, 0.56 gives 5.
 */
#include "game/menu/AspectRationHandler.h"

#include "engine/Camera.h"

namespace game {

float AspectRationHandler::SizeFor(float aspect) {
    if (aspect < 0.5f) return 6.0f;
    if (aspect == 0.5f) return 5.6f;
    return 5.0f;
}

void AspectRationHandler::Apply() {
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = SizeFor(cam->aspect());
}

}  // namespace game
