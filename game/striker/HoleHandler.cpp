/*
 * Trigger contacts from both enter and stay events run through one path: filter by tag and
 * collider state, test the swept centre against the mouth, pin the object, then report it to the
 * current StrikerHost. Disabling the collider is what ends that path for a caught object. Removing
 * a piece over the network is a separate, delayed step that depends on the host's state when the
 * timer fires.
 */
#include "game/striker/HoleHandler.h"

#include "game/presentation/SoundEmitter.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/core/PuckColor.h"
#include "game/striker/StrikerHost.h"
#include "game/striker/Tint.h"
#include "game/striker/trajectoryScript.h"

namespace game {

using engine::Vector2;

void HoleHandler::Start() {
    // Child 1, when there is one, marks the mouth; otherwise the pocket's own position serves. The
    // capture test and the pinning both use this point.
    if (engine::GameObject* c = gameObject().GetChild(1)) center = c->transform().position();
    else center = transform().position();
    if (!source) source = GetComponent<SoundEmitter>();
}

bool HoleHandler::CentreOverMouth(engine::Collider2D& other) const {
    // Swept over the last step so a fast piece cannot skip across the mouth between two steps.
    Vector2 c{center.x, center.y};
    Vector2 p = other.transform().position();
    Vector2 prev = p;
    if (auto* rb = other.attachedRigidbody()) prev = p - rb->velocity() * engine::Time::fixedDeltaTime();
    Vector2 seg = p - prev;
    float len2 = seg.sqrMagnitude();
    // Finds where on the step's path the piece came closest to the centre, as a fraction from 0 to
    // 1. Moving from (-0.3, 0) to (0.3, 0) past a centre at (0, 0) gives 0.5 and distance 0, a
    // catch although both ends lie outside the 0.153 radius. A piece that barely moved takes 1,
    // its present position, which avoids dividing by almost zero.
    float t = len2 > 1e-12f ? std::clamp(Vector2::Dot(c - prev, seg) / len2, 0.0f, 1.0f) : 1.0f;
    Vector2 nearest = prev + seg * t;
    return (nearest - c).sqrMagnitude() <= captureRadius * captureRadius;
}

void HoleHandler::OnTriggerStay2D(engine::Collider2D& other) {
    engine::GameObject& obj = other.gameObject();
    if (!obj.CompareTag("Player") && !obj.CompareTag("Puck")) return;
    auto* circle = obj.GetComponent<engine::CircleCollider2D>();
    // HandleCollision leaves the collider a disabled trigger, so a further enter or stay event for
    // the same object stops here and cannot score it twice.
    if (!circle || circle->isTrigger() || !circle->enabled()) return;
    if (!CentreOverMouth(other)) return;
    // Pinning comes first, so the host hears of an object that is already still and at the
    // pocket's centre.
    HandleCollision(other, *circle);
    if (obj.CompareTag("Puck"))
        HandlePuckGoal(other);
    else
        HandleStrikerGoal(other);
}

void HoleHandler::HandleCollision(engine::Collider2D& other, engine::CircleCollider2D& circle) {
    if (source) source->Play();
    engine::GameObject& obj = other.gameObject();
    circle.SetTrigger(true);
    if (auto* rb = obj.GetComponent<engine::Rigidbody2D>()) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
        rb->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    }
    SetTint(obj, delected);
    obj.transform().SetPosition(center);
    engine::Vector3 s = obj.transform().localScale();
    // The shrink multiplies the current scale, so whatever puts the object back must set its full
    // scale again, as PuckAnimator::AnimatePuck and StrikerAnimator::MoveBackStriker do.
    obj.transform().SetLocalScale({s.x * 0.95f, s.y * 0.95f, s.z * 0.95f});
    // StrikerAnimator::AllStopped reads a disabled striker collider as a pocketed striker.
    circle.SetEnabled(false);
    // Pinned, still and out of every contact: it need not be simulated until it is put back.
    if (auto* rb = obj.GetComponent<engine::Rigidbody2D>()) rb->Sleep();
}

void HoleHandler::HandlePuckGoal(engine::Collider2D& other) {
    auto* color = other.gameObject().GetComponent<PuckColor>();
    // A puck without a colour tag stays pinned but is not reported.
    if (!color) return;
    if (StrikerHost* host = StrikerHost::Current()) host->GoaledColor(GoaledPuck(&other.gameObject(), color->suit));
}

void HoleHandler::HandleStrikerGoal(engine::Collider2D& other) {
    // Online the other device tints its copy of the striker as pocketed too.
    if (auto* aim = other.gameObject().GetComponent<trajectoryScript>(); aim && aim->calls.connected())
        aim->calls.Others("ChangeStrikerColor", {false});
    if (StrikerHost* host = StrikerHost::Current())
        host->GoaledColor(GoaledPuck(&other.gameObject(), PuckColor::STRIKER_COLOR));
}

void HoleHandler::DestroyPuck(engine::GameObject& piece) {
    // The piece's own colour tag keeps the timer, so a piece gone meanwhile takes its timer along.
    auto* owner = piece.GetComponent<PuckColor>();
    if (!owner) return;
    engine::GameObject* target = &piece;
    owner->Invoke(
        [target] {
            // Connection and turn are checked when the timer fires, not when it was set, so a turn
            // that changed during the half second counts.
            StrikerHost* host = StrikerHost::Current();
            if (host && host->IsConnected() && host->IsPlayerTurn()) host->DestroyOverNetwork(*target);
        },
        0.5f);
}

void HoleHandler::RPC_DestroyPuck(int viewId) {
    StrikerHost* host = StrikerHost::Current();
    if (engine::GameObject* piece = host ? host->ObjectOfView(viewId) : nullptr)
        piece->SetActive(false);
    else
        engine::Log::Warning("No network view with ID " + std::to_string(viewId) + " was found.");
}

}  // namespace game
