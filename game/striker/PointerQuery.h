#pragma once
// Whether the pointer's world position lies on a given object's collider.
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
}  // namespace engine

namespace game {

bool PointerTouches(engine::Vector2 world, const engine::GameObject& target);

// Whether `other` lies on the striker's own disc. The striker's touch area shares its body and
// reports its overlaps to the striker too; only a piece on the disc itself forbids a shot.
bool LiesOnStriker(const engine::CircleCollider2D* strikerDisc, const engine::Collider2D& other);

}  // namespace game
