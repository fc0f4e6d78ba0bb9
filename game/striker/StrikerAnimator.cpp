/*
 * Awake registers the motion methods by name in a StrikerCalls table, so remote calls and local
 * code reach the same methods. Those methods set targets, timers and flags, and Update carries the
 * glides on and watches for the end of a shot. isMoving links the two sides: SetStrikerMoving
 * raises it, Update looks for rest while it is up, and AllStopped lowers it and completes the
 * round.
 */
#include "game/striker/StrikerAnimator.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundEmitter.h"
#include "game/striker/Settling.h"
#include "game/striker/StrikerHost.h"
#include "game/striker/trajectoryScript.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Vector3;
namespace proto = carrom::protocol;

namespace {
// Gives nothing for a missing or unreadable vector, and the registered calls then do nothing.
std::optional<Vector3> ArgV3(const StrikerCalls::Args& a) {
    if (a.empty()) return std::nullopt;
    auto v = proto::AsVector3(a[0]);
    if (!v) return std::nullopt;
    return Vector3{v->x, v->y, v->z};
}
}  // namespace

void StrikerAnimator::Awake() {
    ballRB = GetComponent<engine::Rigidbody2D>();
    circlecollider = GetComponent<engine::CircleCollider2D>();
    ballRenderer = GetComponent<engine::SpriteRenderer>();
    source = GetComponent<SoundEmitter>();
    trajectory = GetComponent<trajectoryScript>();
    TrilComponnent = GetComponent<engine::TrailRenderer>();
    // Sharing the trajectory component's table puts both components' calls in one place. The
    // fallback table means calls is set once Awake has run, which Update relies on.
    calls = trajectory ? &trajectory->calls : &ownCalls_;
    // The trajectory component gets a pointer to the flag itself, so it sees each change without
    // being told.
    if (trajectory) trajectory->strikerMoving = &isMoving;
    auto withTarget = [](auto fn) {
        return [fn](const StrikerCalls::Args& a) {
            if (auto p = ArgV3(a)) fn(*p);
        };
    };
    calls->Register("MoveBackStriker", withTarget([this](Vector3 p) { MoveBackStriker(p); }));
    calls->Register("AnimateStriker", withTarget([this](Vector3 p) { AnimateStriker(p); }));
    calls->Register("MoveStrikerOut", withTarget([this](Vector3 p) { MoveStrikerOut(p); }));
    calls->Register("MoveStrikerIn", withTarget([this](Vector3 p) { MoveStrikerIn(p); }));
    calls->Register("EnableOrDisableCollider", [this](const StrikerCalls::Args& a) {
        // A missing or non-boolean argument counts as false, which makes the collider solid.
        EnableOrDisableCollider(!a.empty() && a[0].is_boolean() && a[0].get<bool>());
    });
    calls->Register("SetStrikerMoving", [this](const StrikerCalls::Args&) { SetStrikerMoving(); });
    calls->Register("AllStopped", [this](const StrikerCalls::Args&) { AllStopped(); });
    calls->Register("ReEnableStriker", [this](const StrikerCalls::Args&) { ReEnableStriker(); });
    calls->Register("SmallForce", [this](const StrikerCalls::Args&) { SmallForce(); });
    calls->Register("StopAudio", [this](const StrikerCalls::Args&) {
        if (audioEnabled && source && source->isPlaying()) source->Play();  // from the start
    });
}

void StrikerAnimator::Start() { audioEnabled = platform::PlayerPrefs::GetInt("audio", 1) == 1; }

void StrikerAnimator::Glide(bool& flag, float& elapsed, float length, Vector3 target) {
    if (flag) settling::GlideStep(transform(), elapsed, length, target);
}

void StrikerAnimator::Update() {
    // 1. Glides that have run their length end.
    if (animateStriker && animateStrikerDuration > animateStrikerEndDuration) {
        // The test uses the timer from the previous frame. With a length of 1, the frame that
        // brings the timer to 1.02 still moves the striker fully onto its target, and the glide is
        // closed on the frame after.
        animateStriker = false;
        if (circlecollider) circlecollider->SetEnabled(true);
    }
    if (animateStrikerOut && animateStrikerOutDuration > animateStrikerOutEndDuration) {
        animateStrikerOut = false;
        // Also drops a glide back that is still running, which would otherwise pull the striker
        // away from where the out glide left it.
        animateStriker = false;
        if (circlecollider) circlecollider->SetEnabled(true);
    }
    if (animateStrikerIn && animateStrikerInDuration > animateStrikerInEndDuration) animateStrikerIn = false;
    // 2. Active glides move on.
    Glide(animateStriker, animateStrikerDuration, animateStrikerEndDuration, position);
    // Glides that overlap each move the striker in turn, so the later ones in this order have the
    // last word on its position.
    Glide(animateStrikerOut, animateStrikerOutDuration, animateStrikerOutEndDuration, outPosition);
    Glide(animateStrikerIn, animateStrikerInDuration, animateStrikerInEndDuration, inPosition);

    // 3. The opponent's device declares the end of the shot and tells the shooter.
    StrikerHost* host = StrikerHost::Current();
    // The order of these tests matters. AllStoppedMoving stops the bodies and tints the striker as
    // a side effect, so it must run only during a shot, and it stands before the ownership test so
    // that both devices do this. The shooter's own copy keeps isMoving until the AllStopped call
    // arrives.
    if (isMoving && AllStoppedMoving() && !calls->IsMine() && host && host->IsConnected()) {
        // Cleared before the call goes out, so the end of a shot is declared once and not on every
        // frame at rest.
        isMoving = false;
        host->BeginWaitForOpponent();
        calls->Others("AllStopped");
    }
    // 4. The shot's sound ends with the striker's motion.
    if (ballRB && source && ballRB->velocity().sqrMagnitude() == 0 && source->isPlaying()) {
        source->Stop();
        calls->Others("StopAudio");
    }
}

bool StrikerAnimator::AllStoppedMoving() {
    StrikerHost* host = StrikerHost::Current();
    // Without a host the piece list is empty and the striker alone decides.
    if (!settling::StopIfAtRest(host ? host->PieceBodies() : std::vector<engine::Rigidbody2D*>{}, ballRB)) return false;
    if (ballRenderer) ballRenderer->SetColor(disabledColor);
    return true;
}

void StrikerAnimator::AllStopped() {
    isMoving = false;
    StrikerHost* host = StrikerHost::Current();
    // A pocket disables the collider of what it catches, so an enabled one means the striker came
    // to rest on the board. In the other case the pocket has also frozen the body, and
    // HandleRoundComplete has it released before the round is completed.
    if (circlecollider && circlecollider->enabled()) {
        calls->All("EnableBallTrigger");
        if (host) host->RoundComplete();
    } else {
        engine::Log::Error("Ball stopped inside hole");
        HandleRoundComplete();
    }
}

void StrikerAnimator::HandleRoundComplete() {
    // Sent ahead of RoundComplete so that the freeze is dealt with before the round moves on.
    calls->All("ReEnableStriker");
    if (StrikerHost* host = StrikerHost::Current()) host->RoundComplete();
}

void StrikerAnimator::ReEnableStriker() {
    if (!ballRB) return;
    ballRB->SetConstraints(engine::RigidbodyConstraints2D::None);
    // Ends with the position free and the rotation still locked, in place of the full freeze a
    // pocket applies.
    ballRB->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
}

void StrikerAnimator::MoveBackStriker(Vector3 target) {
    AudioManager::Play(AudioManager::PLAY_STRIKER_DRAG);
    if (ballRenderer) ballRenderer->SetColor(engine::Color::white());
    // A pocket shrinks the striker by 5%, from 0.4 to 0.38; setting the scale outright keeps
    // repeated falls from adding up.
    transform().SetLocalScale({strikerScale, strikerScale, strikerScale});
    if (ballRB) {
        ballRB->SetVelocity({0, 0});
        ballRB->SetAngularVelocity(0);
    }
    calls->Others("EnableOrDisableCollider", {true});
    // As a trigger the striker glides through pieces without pushing them. A collider that a
    // pocket disabled is enabled again when the glide ends in Update, still as a trigger.
    if (circlecollider) circlecollider->SetTrigger(true);
    AnimateStriker(target);
}

void StrikerAnimator::AnimateStriker(Vector3 target) {
    // The glide starts from wherever the striker is now, so a new call during a glide simply
    // redirects it and restarts the timer.
    position = target;
    animateStrikerDuration = 0;
    animateStriker = true;
}

void StrikerAnimator::MoveStrikerOut(Vector3 target) {
    if (ballRenderer) ballRenderer->SetColor(engine::Color::white());
    transform().SetLocalScale({strikerScale, strikerScale, strikerScale});
    outPosition = target;
    animateStrikerOutDuration = 0;
    animateStrikerOut = true;
    calls->All("EnableOrDisableCollider", {true});
    // Turned off so the glide out draws no trail; MoveStrikerIn brings it back.
    if (TrilComponnent) TrilComponnent->emitting = false;
}

void StrikerAnimator::MoveStrikerIn(Vector3 target) {
    AudioManager::Play(AudioManager::PLAY_STRIKER_DRAG);
    // Unlike the glides back and out, this one leaves tint, scale and collider as they are, both
    // here and when it ends in Update.
    inPosition = target;
    animateStrikerInDuration = 0;
    animateStrikerIn = true;
    StartCoroutine(settling::RestartTrail(TrilComponnent));
}

void StrikerAnimator::SmallForce() {
    engine::Log::Info("SmallForce: releasing the striker");
    if (trajectory) trajectory->ReleseStrikerOntime();
}

void StrikerAnimator::EnableOrDisableCollider(bool state) {
    // Changes the trigger flag alone: true lets the striker pass through pieces, false makes it
    // solid. Whether the collider is enabled, which AllStopped depends on, stays as it was.
    if (circlecollider) circlecollider->SetTrigger(state);
}

}  // namespace game
