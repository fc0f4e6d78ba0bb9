/*
 * Keeps a piece in step between devices by two routes: a state stream for tint and trigger flag,
 * and the remote calls "AnimatePuck" and "SyncPuck", which hand movement to the PuckAnimator on
 * the same object. Awake caches the sibling components, and OnPhotonInstantiate stores the network
 * link that Start, TransferOwnership and OnDestroy read later. MarkSynced records a pose, and
 * MovedSinceSync compares the current one with it.
 */
#include "game/online/PuckMovement.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "game/core/PuckColor.h"
#include "game/online/CarromGameManager.h"
#include "game/online/NetValues.h"
#include "game/online/NetworkService.h"
#include "game/striker/PuckAnimator.h"
#include "platform/multiplayer/NetworkView.h"

namespace game {

namespace mp = carrom::mp;

bool PuckMovement::IsWhite(engine::Color c) {
    // Alpha counts too, so a faded white fails. One 8-bit step down on a single channel already
    // gives about 1.5e-5, far above the limit.
    float d = (c.r - 1) * (c.r - 1) + (c.g - 1) * (c.g - 1) + (c.b - 1) * (c.b - 1) + (c.a - 1) * (c.a - 1);
    return d < 9.9999994e-11f;
}

void PuckMovement::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
    circleCollider = GetComponent<engine::CircleCollider2D>();
    spriterenderer = GetComponent<engine::SpriteRenderer>();
}

void PuckMovement::Start() {
    // Interpolation is on for a piece without a network link or owned here, and off for one that
    // another player owns.
    if (rb) rb->interpolation = !link_ || link_->IsMine();
}

void PuckMovement::OnPhotonInstantiate(NetView& view, const mp::InstantiateInfo&) {
    link_ = &view;
    if (mp::NetworkView* v = view.view()) {
        v->AddObserved(this);
        v->AddRpc("AnimatePuck", [this](const mp::Args& a, const mp::RpcInfo&) {
            auto target = net::Vec3(a, 0);
            if (!target) return engine::Log::Warning("Ignored AnimatePuck: malformed arguments");
            if (auto* anim = GetComponent<PuckAnimator>()) anim->AnimatePuck(*target);
        });
        v->AddRpc("SyncPuck", [this](const mp::Args& a, const mp::RpcInfo&) {
            auto position = net::Vec3(a, 0);
            auto rotation = net::Quat(a, 1);
            // Both values must decode before either is applied, so a bad rotation never leaves the
            // piece with only its position changed.
            if (!position || !rotation) return engine::Log::Warning("Ignored SyncPuck: malformed arguments");
            if (auto* anim = GetComponent<PuckAnimator>()) anim->SyncPuck(*position, *rotation);
            MarkSynced();
        });
    }
    // A piece without a PuckColor is not added to the match controller.
    if (CarromGameManager* gm = CarromGameManager::Instance; gm && GetComponent<PuckColor>())
        gm->AddPuck(view.viewId(), rb, GetComponent<PuckColor>());
    // Made where its creator put it, on every device alike.
    MarkSynced();
}

void PuckMovement::OnDestroy() {
    if (link_)
        if (mp::NetworkView* v = link_->view()) v->RemoveObserved(this);
}

void PuckMovement::WriteState(mp::StateWriter& stream) {
    // The two values are sent together or not at all, in the order ReadState takes them.
    if (!spriterenderer || (NetworkService::Instance && NetworkService::Instance->holdStreams)) return;
    stream.SendNext(IsWhite(spriterenderer->color()) ? 1 : 0);
    stream.SendNext(circleCollider && circleCollider->isTrigger());
}

void PuckMovement::ReadState(mp::StateReader& stream, const mp::StateInfo&) {
    if (!spriterenderer) return;
    // Both items are taken before either is checked, so one of the wrong type does not shift the
    // reading of what follows.
    auto white = stream.ReceiveNext();
    auto trigger = stream.ReceiveNext();
    // An integer other than 1 gives the out-of-play tint; a value of another type leaves the tint
    // alone.
    if (white && white->is_number_integer())
        spriterenderer->SetColor(white->get<int>() == 1 ? engine::Color::white() : disabled);
    if (trigger && trigger->is_boolean() && circleCollider &&
        circleCollider->isTrigger() != trigger->get<bool>())
        circleCollider->SetTrigger(trigger->get<bool>());
}

void PuckMovement::TransferOwnership(int newOwner) {
    if (!link_) return;
    if (mp::NetworkView* v = link_->view(); v && v->OwnerActorNr() != newOwner)
        v->TransferOwnership(newOwner);
}

bool PuckMovement::MovedSinceSync() const {
    // The comparison is exact, so the smallest drift counts as movement. Before the first
    // MarkSynced the answer is true.
    return !synced_ || !(transform().position() == syncedPosition_) || transform().eulerZ() != syncedRotation_;
}

void PuckMovement::MarkSynced() {
    synced_ = true;
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().eulerZ();
}

void PuckMovement::StopPuck(engine::Vector3 position) {
    if (rb) {
        // Velocity is cleared and the position frozen before the transform is set, so the body
        // carries no leftover motion to its new place.
        rb->SetVelocity({0, 0});
        rb->SetConstraints(engine::RigidbodyConstraints2D::FreezePosition);
    }
    transform().SetPosition(position);
    // With this tint and the trigger set below, the owner's next WriteState sends 0 and true.
    if (spriterenderer) spriterenderer->SetColor(disabled);
    if (circleCollider) {
        circleCollider->SetTrigger(true);
        circleCollider->SetEnabled(false);
    }
}

}  // namespace game
