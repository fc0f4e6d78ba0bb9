/*
 * Sets the background's local scale from the main camera's aspect, again on every update, so a
 * changed screen shape is followed.
 */
#include "game/menu/MainMenuBG.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace game {

// An aspect of 0.6 falls in the third band and gives 0.58 by 0.53.
engine::Vector2 MainMenuBG::ScaleFor(float aspect) {
    if (aspect < 0.5f) return {0.52f, 0.55f};
    if (aspect == 0.5f) return {0.46f, 0.8f};
    if (aspect < 0.75f) return {0.58f, 0.53f};
    return {0.7f, 0.56f};
}

void MainMenuBG::Apply() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vector2 s = ScaleFor(cam->aspect());
    transform().SetLocalScale({s.x, s.y, 1});
}

}  // namespace game
