/*
 * Derives the full-power pull length from the main camera's visible width, or from the reference
 * width when there is no camera or its width is not positive.
 */
#include "game/striker/AimMath.h"

#include "engine/Camera.h"

namespace game {

float AimMath::Reach() {
    const engine::Camera* cam = engine::Camera::main();
    float width = cam ? 2.0f * cam->orthographicSize * cam->aspect() : tuning::kReferenceViewWidth;
    return Reach(width > 0 ? width : tuning::kReferenceViewWidth);
}

}  // namespace game
