// Rigidbody2D on a Box2D body.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/PhysicsBox2D.h"

namespace engine {

// The colliders are only detached here. After OnDestroy this does nothing, because body_ is
// already null.
Rigidbody2D::~Rigidbody2D() {
    DestroyBody(false);
}

int Rigidbody2D::EffectiveType() const {
    switch (type_) {
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Builds the Box2D body from the transform and from whatever was set while there was no body:
// velocities, sleep request, constraints and bullet flag.
void Rigidbody2D::CreateBody() {
    auto& impl = PhysicsWorld::Get().impl();
    Transform& t = transform();
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(EffectiveType());
    def.position = ToB2(t.position());
    def.angle = t.eulerZ() * kDeg2Rad;
    def.linearVelocity = ToB2(pendingVelocity_);
    def.angularVelocity = pendingAngularVelocity_;
    def.linearDamping = std::max(0.0f, drag);
    def.angularDamping = std::max(0.0f, angularDrag);
    def.fixedRotation = (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0;
    def.bullet = bullet_;
    def.awake = !sleepRequested_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = impl.World().CreateBody(&def);
    appliedDrag_ = drag;
    appliedAngularDrag_ = angularDrag;
    // Marks the present pose as already taken over, so MovedByCode stays false until the transform
    // changes again.
    syncedVersion_ = t.version();
    impl.AddBody(this);
    // Colliders that were added before the body (or sit on child objects) now belong to it.
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(true))
        if (c->inWorld_ && c->attached_ != this && c->CarrierBody() == this) c->Attach();
    // Comes after the colliders are attached, because the inertia is scaled from their fixtures.
    ApplyMass();
}

void Rigidbody2D::DestroyBody(bool reattachColliders) {
    if (!body_) return;
    auto& impl = PhysicsWorld::Get().impl();
    std::vector<Collider2D*> carried;
    for (Collider2D* c : impl.colliders)
        if (c->attached_ == this) carried.push_back(c);
    // Fixtures belong to the Box2D body and are freed with it, so the colliders must let go of
    // theirs while the body still exists.
    for (Collider2D* c : carried) c->DestroyFixtures();
    impl.RemoveBody(this);
    if (impl.world) impl.world->DestroyBody(body_);
    body_ = nullptr;
    for (Collider2D* c : carried) {
        c->attached_ = nullptr;
        if (reattachColliders) c->Attach();  // onto a parent's body, or a static one
    }
}

void Rigidbody2D::OnEnable() {
    if (!body_) {
        CreateBody();
        return;
    }
    Transform& t = transform();
    // The transform may have moved while the body was disabled, so the pose is taken afresh.
    // OnDisable keeps the body, and with it its velocity.
    body_->SetTransform(ToB2(t.position()), t.eulerZ() * kDeg2Rad);
    syncedVersion_ = t.version();
    body_->SetEnabled(true);
    if (!sleepRequested_) body_->SetAwake(true);  // so its new contacts are looked at
}

void Rigidbody2D::OnDisable() {
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    DestroyBody(true);
}

void Rigidbody2D::ApplyType() {
    if (!body_) return;
    auto t = static_cast<b2BodyType>(EffectiveType());
    if (body_->GetType() != t) body_->SetType(t);
    // Changing the type makes Box2D recompute the mass from the fixtures, so the chosen mass has
    // to be put back.
    ApplyMass();
}

// Sets the body's mass to the mass field while keeping the mass distribution of its fixtures.
// Static and kinematic bodies have no mass to set.
void Rigidbody2D::ApplyMass() {
    appliedMass_ = mass;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // Box2D turns a mass of zero or less into 1, so a tiny positive floor keeps such a body light.
    float m = std::max(mass, 1e-6f);
    // Both position axes must be frozen for the factor to apply; one alone leaves the mass as it
    // is.
    if ((constraints_ & RigidbodyConstraints2D::FreezePosition) == RigidbodyConstraints2D::FreezePosition)
        m *= PhysicsTuning::kFrozenMassFactor;
    if (md.mass > 0) {
        // Inertia grows in proportion to mass. If the fixtures give mass 0.5 and inertia 0.02 and
        // the wanted mass is 2, k is 4 and the inertia becomes 0.08.
        float k = m / md.mass;
        md.I *= k;
    } else {
        md.I = 0;
        md.center.SetZero();
    }
    md.mass = m;
    body_->SetMassData(&md);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (body_)
        body_->SetLinearVelocity(ToB2(v));
    else
        pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : pendingAngularVelocity_) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Stored in radians, as Box2D wants it, also while pending. Frozen rotation turns any request
    // into zero.
    float w = constraints_ & RigidbodyConstraints2D::FreezeRotation ? 0 : degreesPerSecond * kDeg2Rad;
    if (body_)
        body_->SetAngularVelocity(w);
    else
        pendingAngularVelocity_ = w;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    ApplyType();
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetConstraints(int constraints) {
    int before = constraints_;
    constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
    if (!body_) return;
    body_->SetFixedRotation((constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0);
    // Speed left on a newly frozen axis would carry the body on, so it is removed at once.
    b2Vec2 v = body_->GetLinearVelocity();
    if (constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
    if (constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
    body_->SetLinearVelocity(v);
    // The XOR finds position bits that changed. Going from X to X and Y takes a new hold point;
    // changing only the rotation bit keeps the old one.
    if ((before ^ constraints_) & RigidbodyConstraints2D::FreezePosition) {
        frozenAt_ = FromB2(body_->GetPosition());
        body_->SetAwake(true);
    }
    // SetFixedRotation also resets Box2D's mass data, so the mass is applied again.
    ApplyMass();
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

Vector2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : Vector2(transform().position());
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : transform().eulerZ();
}

// With a body, this only records the target and wakes the body; the pose does not change until a
// physics step. Without one, the transform moves at once and keeps its z.
void Rigidbody2D::MovePosition(Vector2 p) {
    if (!body_) {
        transform().SetPosition({p.x, p.y, transform().position().z});
        return;
    }
    hasMoveTarget_ = true;
    moveTarget_ = p;
    body_->SetAwake(true);
}

// An impulse changes the velocity immediately, while a force is collected until the next step.
// Before the body exists, both are dropped.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::Sleep() {
    // Before the body exists the request is kept for its creation; after, the body simply sleeps
    // until something wakes it (a hit, a push, a new velocity).
    if (body_)
        body_->SetAwake(false);
    else
        sleepRequested_ = true;
}

void Rigidbody2D::WakeUp() {
    sleepRequested_ = false;
    if (body_) body_->SetAwake(true);
}

// Compares version counters instead of poses, so setting the transform to the same place may count
// as a move too.
bool Rigidbody2D::MovedByCode() const {
    return body_ && transform().version() != syncedVersion_;
}

bool Rigidbody2D::IsSleeping() const {
    return body_ ? !body_->IsAwake() : sleepRequested_;
}

}  // namespace engine
