// Colliders as Box2D fixtures, on their Rigidbody2D's body or on a static body of their own.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/PhysicsBox2D.h"

namespace engine {
namespace {
// Box2D dislikes zero-sized shapes; anything smaller is treated as this.
constexpr float kMinExtent = 1e-4f;

// Scales the point, turns it, then shifts it by origin. With scale (2, 2), a quarter turn and
// origin (1, 0), point (1, 0) becomes (2, 0), then (0, 2), then (1, 2).
b2Vec2 Map(const Vector2& p, Vector2 origin, float angle, Vector2 scale) {
    float x = p.x * scale.x, y = p.y * scale.y;
    float c = std::cos(angle), s = std::sin(angle);
    return {origin.x + c * x - s * y, origin.y + s * x + c * y};
}
}  // namespace

Collider2D::Collider2D() : id_(PhysicsWorld::Get().impl().NextColliderId()) {}

// Sends no Exit callbacks. Once OnDisable or OnDestroy has detached the collider, Detach returns
// at its first test.
Collider2D::~Collider2D() {
    Detach(false);
}

void Collider2D::OnEnable() {
    Attach();
}
void Collider2D::OnDisable() {
    Detach(true);
}
void Collider2D::OnDestroy() {
    Detach(true);
}

Rigidbody2D* Collider2D::NearestRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

Rigidbody2D* Collider2D::CarrierBody() const {
    Rigidbody2D* rb = NearestRigidbody();
    return rb && rb->body_ ? rb : nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return inWorld_ ? attached_ : NearestRigidbody();
}

bool Collider2D::Frame::Near(const Frame& o) const {
    if (origin == o.origin && angle == o.angle && scale == o.scale) return true;  // the usual case, cheaply
    constexpr float kTolerance = 1e-5f;
    // remainder wraps the difference to at most half a turn either way, so angles a full turn
    // apart compare as equal.
    float turn = std::remainder(angle - o.angle, 2 * kPi);
    return std::fabs(origin.x - o.origin.x) < kTolerance && std::fabs(origin.y - o.origin.y) < kTolerance &&
           std::fabs(turn) < kTolerance && std::fabs(scale.x - o.scale.x) < kTolerance &&
           std::fabs(scale.y - o.scale.y) < kTolerance;
}

// Depends on attached_, so Attach sets that first. A collider on the body's own object, or on its
// static body, keeps origin 0 and angle 0 because the body already sits at the transform; just the
// scale remains. On a child object the offset is turned back by the body's angle: a child 1 unit
// up in the world from a body turned 90 degrees has origin (1, 0).
Collider2D::Frame Collider2D::ComputeFrame() const {
    Transform& t = transform();
    Vector3 s = t.lossyScale();
    Frame f;
    f.scale = {s.x, s.y};
    if (attached_ && &attached_->gameObject() != &gameObject()) {
        Transform& bt = attached_->transform();
        Vector2 d = Vector2(t.position()) - Vector2(bt.position());
        float ba = bt.eulerZ() * kDeg2Rad;
        float c = std::cos(-ba), sn = std::sin(-ba);
        f.origin = {c * d.x - sn * d.y, sn * d.x + c * d.y};
        f.angle = (t.eulerZ() - bt.eulerZ()) * kDeg2Rad;
    }
    return f;
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    fixtures_.clear();
}

void Collider2D::Attach() {
    auto& impl = PhysicsWorld::Get().impl();
    b2World& world = impl.World();
    // Fixtures go before ownBody_ can be destroyed, since DestroyBody frees a body's fixtures and
    // would leave dangling pointers in fixtures_.
    DestroyFixtures();
    Rigidbody2D* rb = CarrierBody();
    Transform& t = transform();
    b2Body* body = nullptr;
    if (rb) {
        if (ownBody_) {
            world.DestroyBody(ownBody_);
            ownBody_ = nullptr;
        }
        attached_ = rb;
        body = rb->body_;
    } else {
        attached_ = nullptr;
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(t.position());
            def.angle = t.eulerZ() * kDeg2Rad;
            ownBody_ = world.CreateBody(&def);
        } else {
            ownBody_->SetTransform(ToB2(t.position()), t.eulerZ() * kDeg2Rad);
        }
        body = ownBody_;
    }
    builtFrame_ = ComputeFrame();
    AddShapes(*body, builtFrame_);
    seenVersion_ = t.version();
    // Rebuild also comes through here, so a collider already in the world is not registered twice.
    if (!inWorld_) {
        inWorld_ = true;
        impl.AddCollider(this);
    }
    if (rb) {
        rb->ApplyMass();
        body->SetAwake(true);
    } else {
        impl.WakeAround(*body);
    }
}

// Undoes Attach. A collider with no fixtures, no static body and no place in the world returns at
// once, so a repeated call does no work.
void Collider2D::Detach(bool deliver) {
    if (!inWorld_ && fixtures_.empty() && !ownBody_) return;
    auto& impl = PhysicsWorld::Get().impl();
    DestroyFixtures();
    if (ownBody_) {
        if (impl.world) impl.world->DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    if (inWorld_) {
        inWorld_ = false;
        impl.RemoveCollider(this, deliver);
    }
    Rigidbody2D* rb = attached_;
    attached_ = nullptr;
    if (rb && rb->body_) rb->ApplyMass();
}

void Collider2D::Rebuild() {
    if (inWorld_) Attach();
}

// Moves a static collider's body in place; fixtures are rebuilt just when the frame differs from
// builtFrame_, for instance after a change of scale. For a collider on a child object of its body,
// moving it relative to that body also changes the frame.
void Collider2D::SyncFromTransform() {
    Transform& t = transform();
    seenVersion_ = t.version();
    if (ownBody_) {
        b2Vec2 p = ToB2(t.position());
        float a = t.eulerZ() * kDeg2Rad;
        if (p != ownBody_->GetPosition() || a != ownBody_->GetAngle()) {
            ownBody_->SetTransform(p, a);
            PhysicsWorld::Get().impl().WakeAround(*ownBody_);
        }
    }
    if (!ComputeFrame().Near(builtFrame_)) Rebuild();
}

b2Fixture* Collider2D::AddFixture(b2Body& body, const void* shape) {
    b2FixtureDef def;
    def.shape = static_cast<const b2Shape*>(shape);
    def.density = isTrigger_ ? 0.0f : 1.0f;  // triggers carry no mass: they leave the centre of mass alone
    def.friction = friction_;
    def.restitution = bounciness_;
    def.restitutionThreshold = PhysicsTuning::kRestitutionThreshold;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2Fixture* f = body.CreateFixture(&def);
    fixtures_.push_back(f);
    return f;
}

// Box2D mixes materials when a contact is created, so contacts that already exist need the new
// values written to them. ResetFriction mixes the fixtures' friction again; restitution is set by
// hand to the smaller value (0.8 against 0.3 gives 0.3), where Box2D's own mix takes the larger.
// Callers must update the fixtures first.
void Collider2D::UpdateContactMaterials() {
    for (b2Fixture* f : fixtures_) {
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            // The list covers the whole body, which may carry other colliders' fixtures.
            if (c->GetFixtureA() != f && c->GetFixtureB() != f) continue;
            c->ResetFriction();
            auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
            auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
            if (a && b) c->SetRestitution(std::min(a->bounciness_, b->bounciness_));
        }
    }
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (!inWorld_) return;
    // Fixtures are switched in place. SetDensity does not change the body's mass by itself, hence
    // the ApplyMass below.
    for (b2Fixture* f : fixtures_) {
        f->SetSensor(trigger);
        f->SetDensity(trigger ? 0.0f : 1.0f);
    }
    auto& impl = PhysicsWorld::Get().impl();
    impl.MarkKindChanged();
    if (ownBody_) {
        impl.WakeAround(*ownBody_);
    } else if (attached_ && attached_->body_) {
        attached_->ApplyMass();
        attached_->body_->SetAwake(true);
    }
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    for (b2Fixture* f : fixtures_) f->SetFriction(friction_);
    UpdateContactMaterials();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness_);
    UpdateContactMaterials();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    Rebuild();
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!inWorld_) return false;
    // Moved transforms must reach the bodies before the test, so this precedes the loop. Edge
    // shapes contain no points in Box2D, so an EdgeCollider2D answers false.
    PhysicsWorld::Get().impl().SyncTransformsOnly();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

// ---- shapes ----

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

// The larger axis decides, sign ignored: radius 0.5 at scale (2, -3) gives 1.5.
float CircleCollider2D::worldRadius() const {
    Vector3 s = transform().lossyScale();
    return std::max(kMinExtent, radius_ * std::max(std::fabs(s.x), std::fabs(s.y)));
}

void CircleCollider2D::AddShapes(b2Body& body, const Frame& frame) {
    b2CircleShape shape;
    shape.m_p = Map(offset(), frame.origin, frame.angle, frame.scale);
    shape.m_radius =
        std::max(kMinExtent, radius_ * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y)));
    AddFixture(body, &shape);
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider2D::AddShapes(b2Body& body, const Frame& frame) {
    b2PolygonShape shape;
    // SetAsBox takes half sizes: width 1 at scale 2 gives hx = 1.
    float hx = std::max(kMinExtent, std::fabs(size_.x * frame.scale.x) * 0.5f);
    float hy = std::max(kMinExtent, std::fabs(size_.y * frame.scale.y) * 0.5f);
    shape.SetAsBox(hx, hy, Map(offset(), frame.origin, frame.angle, frame.scale), frame.angle);
    AddFixture(body, &shape);
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Rebuild();
}

void EdgeCollider2D::AddShapes(b2Body& body, const Frame& frame) {
    // Testing i + 1 against the size keeps the unsigned count from wrapping on an empty list;
    // fewer than two points produce no segment.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        b2Vec2 a = Map(points_[i] + offset(), frame.origin, frame.angle, frame.scale);
        b2Vec2 b = Map(points_[i + 1] + offset(), frame.origin, frame.angle, frame.scale);
        // Neighbouring points closer than 1e-4 after scaling yield no segment; the lengths are
        // compared as squares to avoid a root.
        if ((b - a).LengthSquared() < kMinExtent * kMinExtent) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(a, b);
        AddFixture(body, &shape);
    }
}

}  // namespace engine
