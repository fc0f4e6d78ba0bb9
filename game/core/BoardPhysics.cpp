/*
 * Switches the physics constraints of the tagged pieces, looking them up by tag on each call, so
 * no list of pieces is kept between calls. Freezing and freeing share one walk that passes over
 * pieces without a body, while the turn check does its own walk because it also handles colliders
 * and logs what is missing.
 */
#include "game/core/BoardPhysics.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"

namespace game {

namespace {

template <class F>
void ForEachPieceBody(F&& apply) {
    for (engine::GameObject* piece : engine::GameObject::FindGameObjectsWithTag(BoardPhysics::kPuckTag))
        if (auto* body = piece->GetComponent<engine::Rigidbody2D>()) apply(*body);
}

}  // namespace

void BoardPhysics::RBStaticSet() {
    ForEachPieceBody([](engine::Rigidbody2D& body) {
        body.SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation |
                            engine::RigidbodyConstraints2D::FreezePosition);
    });
}

void BoardPhysics::RBDinamicSet() {
    ForEachPieceBody(
        [](engine::Rigidbody2D& body) { body.SetConstraints(engine::RigidbodyConstraints2D::None); });
}

void BoardPhysics::CheckPuckColliders() {
    for (engine::GameObject* piece : engine::GameObject::FindGameObjectsWithTag(kPuckTag)) {
        // Collider and body are handled separately: a piece without a collider is logged but its
        // body is still freed.
        if (auto* collider = piece->GetComponent<engine::Collider2D>()) {
            if (!collider->enabled()) collider->SetEnabled(true);
        } else {
            engine::Log::Warning("Collider2D not found on puck " + piece->name + ".");
        }
        if (auto* body = piece->GetComponent<engine::Rigidbody2D>())
            body->SetConstraints(engine::RigidbodyConstraints2D::None);
        else
            engine::Log::Warning("Rigidbody2D not found on puck " + piece->name + ".");
    }
}

}  // namespace game
