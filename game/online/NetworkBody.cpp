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
    const bool mine = v->IsMine();
    if (owner != lastOwner_) {
        lastOwner_ = owner;
        rb_->interpolation = mine;
        // Owned elsewhere from now on: it stays where this device has it (what this device last
        // told, or where it was made) until the owner says otherwise.
        if (mine)
            sync_.Reset();
        else
            sync_.Follow(GetBodyState());
    } else if (!mine && rb_->MovedByCode() && !(heard_ && transform().version() == heardVersion_)) {
        // Placed here by a call or event both devices run (a glide, the striker's slide, a piece put
        // back): follow that move instead of pulling the body back to the last streamed state. A
        // state heard after the move wins.
        sync_.Follow(GetBodyState());
    }
    heard_ = false;
    mp::MultiplayerClient* client = NetworkService::ClientOrNull();
    if (!mine && client) sync_.Smooth(engine::Time::fixedDeltaTime(), client->SerializationRate());
}

void NetworkBody::GlideTo(engine::Vector3 position) {
    mp::BodyState s = GetBodyState();
    s.position = {position.x, position.y};
    s.velocity = {0, 0};
    s.angularVelocity = 0;
    sync_.Follow(s);
}

void NetworkBody::WriteState(mp::StateWriter& stream) {
    if (NetworkService::Instance && NetworkService::Instance->holdStreams) return;
    sync_.WriteState(stream);
}

void NetworkBody::ReadState(mp::StateReader& stream, const mp::StateInfo& info) {
    sync_.ReadState(stream, info);
    heard_ = true;
    heardVersion_ = transform().version();
}

mp::BodyState NetworkBody::GetBodyState() const {
    mp::BodyState s;
    if (!rb_) return s;
    // The transform, not the physics body: game code may have moved it since the last step.
    engine::Vector3 p = transform().position();
    engine::Vector2 vel = rb_->velocity();
    s.position = {p.x, p.y};
    s.rotation = transform().eulerZ();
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
