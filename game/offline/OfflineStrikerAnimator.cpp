/*
 * Watches a shot until the board is at rest and moves the striker between its places by timed
 * glides. OfflineStriker sets isMoving at the launch; Update then polls AllStoppedMoving, clears
 * the flag and reports the end of the round to OfflineGameManager, directly or by way of
 * HandleRoundComplete. The Move methods only store a target, rewind a timer and raise a flag, and
 * UpdateGlides does the moving on later frames. The player's turn is switched on when a back or in
 * glide ends, not when it is requested.
 */
#include "game/offline/OfflineStrikerAnimator.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/offline/OfflineGameManager.h"
#include "game/offline/OfflineStriker.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundEmitter.h"
#include "game/striker/Settling.h"

namespace game {

using engine::Vector3;

void OfflineStrikerAnimator::Awake() {
    ballRB = GetComponent<engine::Rigidbody2D>();
    circlecollider = GetComponent<engine::CircleCollider2D>();
    ballRenderer = GetComponent<engine::SpriteRenderer>();
    source = GetComponent<SoundEmitter>();
    TrilComponnent = GetComponent<engine::TrailRenderer>();
}

void OfflineStrikerAnimator::Start() {
    // A striker the match has already called in (before this Start) is on its way out of the dock.
    if (hideWhenDocked && !isGliding() && Vector3::Distance(transform().position(), restPosition) < 1e-3f)
        SetDocked(true);
}

// docked_ is recorded in every case, and OfflineStriker::Update stops on it, but sprites and
// colliders change only with hideWhenDocked set.
void OfflineStrikerAnimator::SetDocked(bool docked) {
    docked_ = docked;
    if (!hideWhenDocked) return;
    // Out of sight and out of touch: a docked striker takes no part in contacts either (its
    // triggers would only overlap its handle's, step after step).
    for (auto* sr : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        sr->SetEnabled(!docked);
    for (auto* c : gameObject().GetComponentsInChildren<engine::Collider2D>(true)) c->SetEnabled(!docked);
}

void OfflineStrikerAnimator::Glide(bool& flag, float& elapsed, float length, Vector3 target) {
    if (flag) settling::GlideStep(transform(), elapsed, length, target);
}

// Ends are tested before the steps, so a glide finishes on the frame after its time has passed the
// length: with a length of 1, a step that reaches 1.02 still moves the striker, and the next frame
// drops the flag.
void OfflineStrikerAnimator::UpdateGlides() {
    OfflineGameManager* gm = OfflineGameManager::Instance;
    // Glides that have run their length end here.
    if (animateStriker && animateStrikerDuration > animateStrikerEndDuration) {
        animateStriker = false;
        if (circlecollider) circlecollider->SetEnabled(true);
        if (gm) gm->isPlayerTurn = true;
    }
    if (animateStrikerOut && animateStrikerOutDuration > animateStrikerOutEndDuration) {
        animateStrikerOut = false;
        animateStriker = false;
        // Must come before SetDocked, which switches the colliders off again when docked strikers
        // are hidden.
        if (circlecollider) circlecollider->SetEnabled(true);
        SetDocked(true);
    }
    if (animateStrikerIn && animateStrikerInDuration > animateStrikerInEndDuration) {
        animateStrikerIn = false;
        if (gm) gm->isPlayerTurn = true;
    }
    Glide(animateStriker, animateStrikerDuration, animateStrikerEndDuration, position);
    Glide(animateStrikerOut, animateStrikerOutDuration, animateStrikerOutEndDuration, outPosition);
    Glide(animateStrikerIn, animateStrikerInDuration, animateStrikerInEndDuration, inPosition);
}

void OfflineStrikerAnimator::StopSoundAtRest() {
    // The shot's sound ends with the striker's motion.
    if (ballRB && source && ballRB->velocity().sqrMagnitude() == 0 && source->isPlaying()) source->Stop();
}

void OfflineStrikerAnimator::Update() {
    OfflineGameManager* gm = OfflineGameManager::Instance;
    UpdateGlides();
    if (isMoving && AllStoppedMoving()) {
        // Cleared at once so that one shot ends one round.
        isMoving = false;
        // A circle that is disabled at rest marks a striker that ended in a hole. It is first
        // reset and sent to its rest point after a delay, and only then is the round reported.
        if (circlecollider && circlecollider->enabled()) {
            engine::Log::Error("Ball stopped");
            circlecollider->SetTrigger(true);
            if (gm) gm->RoundComplete(0.5f);
        } else {
            engine::Log::Error("Ball stopped inside hole");
            Invoke([this] { HandleRoundComplete(); }, 0.5f);
        }
    }
    StopSoundAtRest();
}

bool OfflineStrikerAnimator::AllStoppedMoving() {
    OfflineGameManager* gm = OfflineGameManager::Instance;
    // Without a manager the list is emptied, so no body from an earlier frame is tested and the
    // striker alone decides.
    if (gm)
        gm->PieceBodies(pieceBodies_);
    else
        pieceBodies_.clear();
    if (!settling::StopIfAtRest(pieceBodies_, ballRB)) return false;
    if (ballRenderer) ballRenderer->SetColor(disabledColor);
    return true;
}

void OfflineStrikerAnimator::HandleRoundComplete() {
    if (ballRB) {
        ballRB->SetConstraints(engine::RigidbodyConstraints2D::None);
        // Whatever was frozen before, only rotation stays frozen.
        ballRB->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    }
    if (ballRenderer) ballRenderer->SetColor(engine::Color::white());
    transform().SetLocalScale({strikerScale, strikerScale, strikerScale});
    // Started before the round is reported, so isGliding() is already true when the manager
    // reacts.
    MoveStrikerOut(restPosition);
    if (auto* gm = OfflineGameManager::Instance) gm->RoundComplete(0.5f);
}

void OfflineStrikerAnimator::MoveBackStriker(Vector3 target) {
    AudioManager::Play(AudioManager::PLAY_STRIKER_DRAG);
    if (ballRenderer) ballRenderer->SetColor(engine::Color::white());
    transform().SetLocalScale({strikerScale, strikerScale, strikerScale});
    if (ballRB) {
        ballRB->SetVelocity({0, 0});
        ballRB->SetAngularVelocity(0);
    }
    if (circlecollider) circlecollider->SetTrigger(true);
    position = target;
    // The timer keeps its value after a glide. Left at, say, 1.02 with a length of 1, it would end
    // the new glide before its first step.
    animateStrikerDuration = 0;
    animateStriker = true;
}

void OfflineStrikerAnimator::MoveStrikerOut(Vector3 target) {
    if (ballRenderer) ballRenderer->SetColor(engine::Color::white());
    transform().SetLocalScale({strikerScale, strikerScale, strikerScale});
    if (ballRB) ballRB->SetVelocity({0, 0});
    if (circlecollider) circlecollider->SetTrigger(true);
    outPosition = target;
    animateStrikerOutDuration = 0;
    animateStrikerOut = true;
    if (TrilComponnent) TrilComponnent->emitting = false;
}

void OfflineStrikerAnimator::MoveStrikerIn(Vector3 target) {
    AudioManager::Play(AudioManager::PLAY_STRIKER_DRAG);
    // Comes first because it makes docked() false, which lets OfflineStriker::Update run again.
    // The circle is still enabled explicitly below, since SetDocked leaves colliders alone when
    // hideWhenDocked is off.
    SetDocked(false);
    if (auto* striker = GetComponent<OfflineStriker>()) {
        if (ballRenderer) ballRenderer->SetColor(striker->enabledColor);
        striker->canStrike = true;
    }
    if (circlecollider) {
        circlecollider->SetEnabled(true);
        // As a trigger the striker can slide in over pieces without pushing them, and overlaps
        // reach OfflineStriker's trigger callbacks.
        circlecollider->SetTrigger(true);
    }
    inPosition = target;
    animateStrikerInDuration = 0;
    animateStrikerIn = true;
    StartCoroutine(settling::RestartTrail(TrilComponnent));
}

}  // namespace game
