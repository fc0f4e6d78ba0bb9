/*
 * Fits the backdrop to the main camera's aspect once at start, then puts the first sprite on the
 * object's own renderer; a missing camera, renderer or picture skips just that step.
 */
#include "game/core/BackgroundColorHandler.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

engine::Vector3 BackgroundColorHandler::ScaleForAspect(float aspect) {
    if (aspect < 0.5f) return {10, 11, 1};
    // Tested before the next range, which would otherwise swallow 0.5.
    if (aspect == 0.5f) return {9, 18, 1};
    if (aspect < 0.75f) return {10, 10, 1};
    return {13, 11, 1};
}

void BackgroundColorHandler::Start() {
    if (const engine::Camera* camera = engine::Camera::main())
        transform().SetLocalScale(ScaleForAspect(camera->aspect()));
    if (auto* renderer = GetComponent<engine::SpriteRenderer>(); renderer && !sprites.empty())
        renderer->sprite = sprites.front();
}

}  // namespace game
