/*
 * Passes a dot's trigger contacts on to player, handing over the dot and not the piece that
 * touched it. Stay events repeat while contact lasts, so collided must tolerate repeated calls.
 */
#include "game/striker/MaskScriptChildren.h"

#include "engine/GameObject.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace game {

void MaskScriptChildren::OnTriggerStay2D(engine::Collider2D& other) {
    if (other.isTrigger() || other.gameObject().CompareTag("Player") || !player) return;
    player->collided(gameObject());
}

void MaskScriptChildren::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.isTrigger() || !player) return;
    player->uncollided(gameObject());
}

}  // namespace game
