#include "game/online/NetworkBody.h"

#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "game/online/NetworkService.h"
#include "platform/multiplayer/NetworkView.h"

namespace game {

namespace mp = carrom::mp;

NetworkBody::NetworkBody() : sync_(*this) {}

void NetworkBody::Awake() {
    rb_ = GetComponent<engine::Rigidbody2D>();
}

void NetworkBody::OnPhotonInstantiate(NetView& view, const mp::InstantiateInfo&) {
    link_ = &view;
    if (mp::NetworkView* v = view.view()) v->AddObserved(this);
}

void NetworkBody::OnDestroy() {
    if (link_)
        if (mp::NetworkView* v = link_->view()) v->RemoveObserved(this);
}

void NetworkBody::FixedUpdate() {
    if (!link_ || !rb_) return;
    mp::NetworkView* v = link_->view();
    if (!v) return;
    const int owner = v->OwnerActorNr();
    if (owner != lastOwner_) {
        // A new owner: whatever this device heard from the old one no longer applies.
        lastOwner_ = owner;
        sync_.Reset();
        rb_->interpolation = v->IsMine();
    }
    mp::MultiplayerClient* client = NetworkService::ClientOrNull();
    if (!v->IsMine() && client) sync_.Smooth(engine::Time::fixedDeltaTime(), client->SerializationRate());
}

void NetworkBody::WriteState(mp::StateWriter& stream) {
    if (NetworkService::Instance && NetworkService::Instance->holdStreams) return;
    sync_.WriteState(stream);
}

void NetworkBody::ReadState(mp::StateReader& stream, const mp::StateInfo& info) {
    sync_.ReadState(stream, info);
}

mp::BodyState NetworkBody::GetBodyState() const {
    mp::BodyState s;
    if (!rb_) return s;
    engine::Vector2 p = rb_->position(), vel = rb_->velocity();
    s.position = {p.x, p.y};
    s.rotation = rb_->rotation();
    s.velocity = {vel.x, vel.y};
    s.angularVelocity = rb_->angularVelocity();
    return s;
}

void NetworkBody::SetBodyState(const mp::BodyState& s) {
    if (!rb_) return;
    engine::Vector3 now = transform().position();
    if (now.x != s.position.x || now.y != s.position.y)
        transform().SetPosition({s.position.x, s.position.y, now.z});
    if (transform().eulerZ() != s.rotation) transform().SetEulerZ(s.rotation);
    rb_->SetVelocity({s.velocity.x, s.velocity.y});
    rb_->SetAngularVelocity(s.angularVelocity);
}

}  // namespace game
