#pragma once
// Whether the pointer's world position lies on a given object's collider.
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace game {

bool PointerTouches(engine::Vector2 world, const engine::GameObject& target);

}  // namespace game
