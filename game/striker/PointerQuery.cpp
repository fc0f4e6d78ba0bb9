#include "game/striker/PointerQuery.h"

#include "engine/Collider2D.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace game {

bool PointerTouches(engine::Vector2 world, const engine::GameObject& target) {
    // Ask the target's own colliders: the world query returns one collider, and the striker's
    // body and its larger touch area overlap.
    for (auto* c : target.GetComponents<engine::Collider2D>())
        if (c->enabled() && c->OverlapPoint(world)) return true;
    return false;
}

bool LiesOnStriker(const engine::CircleCollider2D* strikerDisc, const engine::Collider2D& other) {
    auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&other);
    if (!strikerDisc || !circle) return true;
    float reach = strikerDisc->worldRadius() + circle->worldRadius() + 0.005f;
    engine::Vector2 d = engine::Vector2(other.transform().position()) - engine::Vector2(strikerDisc->transform().position());
    return d.sqrMagnitude() < reach * reach;
}

}  // namespace game
