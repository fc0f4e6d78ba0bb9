/*
 * Plays the edge's sound at a volume set by impact speed. The audio preference is read in Start,
 * so changing it later does not by itself reach an edge that has already started.
 */
#include "game/striker/BoardEdge.h"

#include <algorithm>

#include "game/presentation/SoundEmitter.h"
#include "engine/GameObject.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

// A relative speed of 4 gives 0.4, and 25 is capped at 1.
float HitVolume(float relativeSpeed) { return std::min(relativeSpeed / 10.0f, 1.0f); }

void BoardEdge::Start() {
    if (!source) source = GetComponent<SoundEmitter>();
    audioEnabled = platform::PlayerPrefs::GetInt("audio", 1) == 1;
}

void BoardEdge::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!audioEnabled || !source || !collision.rigidbody) return;
    source->volume = HitVolume(collision.relativeVelocity.magnitude());
    source->Play();
}

}  // namespace game
