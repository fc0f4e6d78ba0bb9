/*
 * Runs a piece's knock and its glides. Each Animate method stores a target, resets its timer,
 * raises a flag and wakes Update, which moves the piece until the timer reaches its length, does
 * the arrival work and goes idle once no flag is left. The return glide also keeps the piece out
 * of physics on the way and looks for a free landing spot both at the start and on arrival.
 */
#include "game/striker/PuckAnimator.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/core/FreeSpot.h"
#include "game/presentation/SoundEmitter.h"
#include "game/striker/BoardEdge.h"
#include "game/striker/Settling.h"
#include "game/striker/StrikerTuning.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Vector3;

void PuckAnimator::Awake() {
    collider2d = GetComponent<engine::CircleCollider2D>();
    spriterender = GetComponent<engine::SpriteRenderer>();
    if (!source) source = GetComponent<SoundEmitter>();
    // Taken before any pocket can shrink the piece; AnimatePuck restores this scale.
    defaultScale = transform().localScale();
}

void PuckAnimator::Start() {
    audioEnabled = platform::PlayerPrefs::GetInt("audio", 1) == 1;
    SetUpdateIdle(!isGliding());  // a piece at rest has nothing to do each frame
}

void PuckAnimator::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!audioEnabled || !source || !collision.rigidbody) return;
    source->volume = HitVolume(collision.relativeVelocity.magnitude());
    source->Play();
}

void PuckAnimator::SyncPuck(Vector3 position, engine::Quaternion rotation) {
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    if (collider2d) collider2d->SetTrigger(false);
    if (spriterender) spriterender->SetColor(engine::Color::white());
}

Vector3 PuckAnimator::FreeSpotNear(Vector3 wanted) const {
    // What lies on the board: pieces at rest or rolling, and where returning pieces will land.
    std::vector<Disc> taken;
    // A returning piece counts at its landing point, not where it is now, so two pieces sent to
    // the centre together get different spots. Pocketed pieces, whose colliders are disabled
    // triggers, take up no room.
    for (PuckAnimator* other : engine::Scene::Current().FindObjectsOfType<PuckAnimator>()) {
        if (other == this || !other->collider2d) continue;
        float r = other->collider2d->worldRadius();
        if (other->animateStriker)
            taken.push_back({other->end, r});
        else if (other->collider2d->enabled() && !other->collider2d->isTrigger() &&
                 other->gameObject().CompareTag("Puck"))
            taken.push_back({other->transform().position(), r});
    }
    float radius = collider2d ? collider2d->worldRadius() : tuning::kPieceRadius;
    engine::Vector2 spot = NearestFreeSpot(wanted, radius, taken, tuning::kSurfaceHalf, tuning::kSurfaceHalf);
    // Only x and y are searched; the wanted depth is kept.
    return {spot.x, spot.y, wanted.z};
}

void PuckAnimator::AnimatePuck(Vector3 target) {
    end = FreeSpotNear(target);
    animateStriker = true;
    animateStrikerDuration = 0;
    // Update may be idle for a piece at rest, and without this call the glide would not advance.
    SetUpdateIdle(false);
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
        rb->SetVelocity({0, 0});
        // Frozen and without a collider, the piece slides over others without pushing them. Update
        // undoes both on arrival.
        rb->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    }
    if (collider2d) collider2d->SetEnabled(false);
    if (spriterender) spriterender->SetColor(engine::Color::white());
    transform().SetLocalScale(defaultScale);
}

void PuckAnimator::AnimatePuckToScore(Vector3 target) {
    // The return glide reads the same end, so the two glides must not run on one piece at once.
    end = target;
    animatePuck = true;
    animatePuckDuration = 0;
    SetUpdateIdle(false);
}

void PuckAnimator::AnimateQueen(Vector3 target) {
    queenend = target;
    animateQueenPuck = true;
    animateQueenPuckDuration = 0;
    SetUpdateIdle(false);
}

void PuckAnimator::Update() {
    // Advances one glide and answers true just on the frame it finishes, so the arrival work below
    // runs once per glide. By then the step factor is 1 and the piece is exactly on its target.
    auto glide = [&](bool& flag, float& elapsed, float length, Vector3 target) {
        if (!flag) return false;
        settling::GlideStep(transform(), elapsed, length, target);
        if (elapsed >= length) {
            flag = false;
            return true;
        }
        return false;
    };
    if (glide(animateStriker, animateStrikerDuration, animateStrikerEndDuration, end)) {
        // Something rolled onto the spot meanwhile: slide on to the nearest free one first.
        if (Vector3 spot = FreeSpotNear(end); !(spot == end)) {
            end = spot;
            animateStriker = true;
            // Restarting at 85% of the length keeps the extra slide short: with a length of 2 the
            // timer resumes at 1.7, leaving 0.3 seconds. The check repeats at the next arrival,
            // and until then the collider stays off and the body frozen.
            animateStrikerDuration = animateStrikerEndDuration * 0.85f;
            return;
        }
        // Back on the board as an ordinary piece.
        if (collider2d) {
            // Made solid before it is enabled, so the piece does not come back as a trigger.
            collider2d->SetTrigger(false);
            collider2d->SetEnabled(true);
        }
        if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetConstraints(engine::RigidbodyConstraints2D::None);
    }
    if (glide(animatePuck, animatePuckDuration, animatePuckEndDuration, end)) engine::GameObject::Destroy(&gameObject());
    glide(animateQueenPuck, animateQueenPuckDuration, animateQueenPuckEndDuration, queenend);
    // Sleeps only when all three flags are down, since one glide may end while another still runs.
    if (!isGliding()) SetUpdateIdle(true);
}

}  // namespace game
