// The physics world on Box2D: stepping, transform sync, contact bookkeeping and callbacks.
#include "engine/PhysicsBox2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

// The instance is built on the first call. That builds no b2World: World() does so when something
// first needs one, and until then Step only counts and queries come back empty.
PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// The gate DeliverSide puts before each callback: a component that has not awoken yet, or is
// already destroyed, hears nothing.
bool PhysicsWorld::Receives(const Component& c) {
    return c.awoken_ && !c.destroyed_;
}

long PhysicsWorld::stepCount() const {
    return impl_->steps;
}
size_t PhysicsWorld::bodyCount() const {
    return impl_->world ? static_cast<size_t>(impl_->world->GetBodyCount()) : 0;
}

// The order matters. Transforms edited by game code go into Box2D first, the solver runs, the
// results go back to the transforms, and contact callbacks run last. Callbacks therefore see
// settled positions and run while the Box2D world is unlocked, so they may create or remove
// bodies.
void PhysicsWorld::Step(float dt) {
    Impl& m = *impl_;
    ++m.steps;
    if (!m.world) return;
    m.lastDt = dt;
    m.SyncBeforeStep(dt);
    m.world->Step(dt, PhysicsTuning::kVelocityIterations, PhysicsTuning::kPositionIterations);
    m.SyncAfterStep();
    m.Dispatch();
}

// Moves each transform to a blend of the last step's start and end poses: from x = 1 to x = 2 with
// alpha 0.25 it is drawn at 1.25. The bodies themselves stay put. EndInterpolatedDraw has to run
// before the next step or query, because PullTransform would otherwise take the drawn pose for a
// move by game code and teleport the body to it.
void PhysicsWorld::BeginInterpolatedDraw(float alpha) {
    Impl& m = *impl_;
    m.drawMoved.clear();
    if (!m.world) return;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (Rigidbody2D* rb : m.bodies) {
        b2Body* b = rb->body_;
        if (!rb->interpolation || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        Transform& t = rb->transform();
        if (t.version() != rb->syncedVersion_) continue;  // moved by game code after the step
        b2Vec2 to = b->GetPosition();
        float toAngle = b->GetAngle();
        if (rb->stepFrom_ == FromB2(to) && rb->stepFromAngle_ == toAngle) continue;  // did not move
        Vector2 p = rb->stepFrom_ + (FromB2(to) - rb->stepFrom_) * alpha;
        // A plain blend is enough here, since Box2D lets a body's angle run on past a full turn
        // instead of wrapping it.
        float angle = rb->stepFromAngle_ + (toAngle - rb->stepFromAngle_) * alpha;
        // The local pose is kept, so restoring it writes back the same values without a round trip
        // through the parent's world pose.
        rb->drawSavedPosition_ = t.localPosition();
        rb->drawSavedAngle_ = t.localEulerZ();
        t.SetPosition({p.x, p.y, t.position().z});
        t.SetEulerZ(angle * kRad2Deg);
        rb->drawMoved_ = true;
        m.drawMoved.push_back(rb);
    }
}

void PhysicsWorld::EndInterpolatedDraw() {
    Impl& m = *impl_;
    for (Rigidbody2D* rb : m.drawMoved) {
        if (!rb->drawMoved_) continue;  // removed meanwhile
        Transform& t = rb->transform();
        t.SetLocalPosition(rb->drawSavedPosition_);
        t.SetLocalEulerZ(rb->drawSavedAngle_);
        rb->syncedVersion_ = t.version();  // back where the step left it: no teleport
        // The draw also raised the versions of the transforms under this body. Without this,
        // PullColliders would resync each of its colliders although nothing moved on the body.
        m.MarkCollidersSynced(*rb->body_);
        rb->drawMoved_ = false;
    }
    m.drawMoved.clear();
}

// Returns to the state before any world existed, without sending Exit callbacks. Components that
// outlive the reset lose their pointers into Box2D and their place in the lists. The collider id
// counter runs on, so ids given out later do not repeat earlier ones.
void PhysicsWorld::Reset() {
    Impl& m = *impl_;
    for (Rigidbody2D* rb : m.bodies) rb->body_ = nullptr;
    for (Collider2D* c : m.colliders) {
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->inWorld_ = false;
    }
    m.bodies.clear();
    m.drawMoved.clear();
    m.colliders.clear();
    m.notes.clear();
    m.pairs.clear();
    m.triggerPairs = 0;
    m.queue.clear();
    m.queueHead = 0;
    m.dispatching = false;
    m.kindChanged = false;
    // Destroying the world frees all its bodies and fixtures, which is why the components'
    // pointers to them were cleared above.
    m.world.reset();
    m.gravity = {0, 0};
    m.steps = 0;
}

// ---- Impl ----

PhysicsWorld::Impl::Impl() = default;
PhysicsWorld::Impl::~Impl() = default;

// Creates the world on first need, with whatever gravity was set before. This object becomes its
// contact listener, so it must stay at the same address for as long as the world lives.
b2World& PhysicsWorld::Impl::World() {
    if (!world) {
        world = std::make_unique<b2World>(gravity);
        world->SetContactListener(this);
    }
    return *world;
}

void PhysicsWorld::Impl::AddBody(Rigidbody2D* rb) {
    rb->index_ = bodies.size();
    bodies.push_back(rb);
}

// Constant-time removal: the last body takes the freed slot and its index_ is updated. Removing
// slot 1 of 4 moves the body in slot 3 to slot 1, so the list keeps no particular order.
void PhysicsWorld::Impl::RemoveBody(Rigidbody2D* rb) {
    std::erase(drawMoved, rb);
    size_t i = rb->index_;
    // index_ may be stale, for instance after Reset emptied the list, so the slot must really hold
    // this body before it is touched.
    if (i >= bodies.size() || bodies[i] != rb) return;
    bodies[i] = bodies.back();
    bodies[i]->index_ = i;
    bodies.pop_back();
}

void PhysicsWorld::Impl::AddCollider(Collider2D* c) {
    c->index_ = colliders.size();
    colliders.push_back(c);
}

// Takes the collider out of the list and drops its pairs. With deliver false the pairs go
// silently; otherwise each pair whose Enter was delivered gets an Exit.
void PhysicsWorld::Impl::RemoveCollider(Collider2D* c, bool deliver) {
    size_t i = c->index_;
    if (i < colliders.size() && colliders[i] == c) {
        colliders[i] = colliders.back();
        colliders[i]->index_ = i;
        colliders.pop_back();
    }
    // Contacts that ended because its fixtures went are settled here, not at the next step.
    std::erase_if(notes, [c](const Note& n) { return n.a == c || n.b == c; });
    // Exits are gathered first and sent once the pairs are gone, because a callback may itself
    // change the pair table. SortedPairKeys returns a copy of the keys, so erasing inside the loop
    // is fine.
    std::vector<Event> exits;
    for (uint64_t key : SortedPairKeys([c](const Pair& p) { return p.a == c || p.b == c; })) {
        auto it = pairs.find(key);
        Pair& p = it->second;
        // A pair still in EnterQueued gets no Exit: nobody has heard its Enter, and Deliver will
        // drop that queued Enter when it finds the pair missing.
        if (p.state == PairState::Entered) {
            Vector2 rv = RelativeVelocity(p.a, p.b);
            exits.push_back({p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.a, p.b, key, rv,
                             p.point, false});
        }
        if (p.trigger) --triggerPairs;
        pairs.erase(it);
    }
    if (!deliver) return;
    // During a callback phase the exits join the end of the queue, behind events already waiting,
    // instead of nesting inside the running callback. Outside one they are sent before this call
    // returns.
    if (dispatching) {
        queue.insert(queue.end(), exits.begin(), exits.end());
    } else {
        for (const Event& e : exits) Deliver(e);
    }
}

// The same key results whichever way round the pair is given. Ids 7 and 3 give 3 in the high half
// and 7 in the low half, so sorted keys run by lower id first, then by the higher one.
uint64_t PhysicsWorld::Impl::Key(const Collider2D* a, const Collider2D* b) {
    uint64_t x = a->id_, y = b->id_;
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

// Uses the linear velocity of the attached bodies and leaves spin out. A collider without a
// rigidbody, or whose rigidbody has no Box2D body, counts as standing still.
Vector2 PhysicsWorld::Impl::RelativeVelocity(const Collider2D* a, const Collider2D* b) {
    auto vel = [](const Collider2D* c) {
        return c->attached_ && c->attached_->body_ ? FromB2(c->attached_->body_->GetLinearVelocity())
                                                   : Vector2{};
    };
    return vel(b) - vel(a);
}

// Builds one box around all the body's shapes and wakes the non-static bodies found in it. The
// query works on Box2D's slightly enlarged boxes, so a near neighbour may be woken without
// touching.
void PhysicsWorld::Impl::WakeAround(b2Body& body) {
    if (!world) return;
    b2AABB box;
    bool any = false;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, body.GetTransform(), i);
            if (any) {
                box.Combine(a);
            } else {
                // A default b2AABB holds no usable bounds, so the first box is copied and later
                // ones are merged into it.
                box = a;
                any = true;
            }
        }
    }
    if (!any) return;
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    world->QueryAABB(&waker, box);
}

// Compares version counters, not poses, to see whether the transform changed since the last sync.
// A disabled body returns early with its old version, so a move made meanwhile is picked up once
// it is enabled again.
bool PhysicsWorld::Impl::PullTransform(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b->IsEnabled()) return false;
    Transform& t = rb.transform();
    if (t.version() != rb.syncedVersion_) {
        // Game code moved the object: teleport, keeping the velocity. It wakes so its contacts are
        // looked at again; a still body with no collider has none, and sleeping costs no step.
        b->SetTransform(ToB2(t.position()), t.eulerZ() * kDeg2Rad);
        if (b->GetFixtureList() || b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0)
            b->SetAwake(true);
        rb.syncedVersion_ = t.version();
    }
    return true;
}

void PhysicsWorld::Impl::PullColliders() {
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* c = colliders[i];
        if (c->transform().version() != c->seenVersion_) c->SyncFromTransform();
    }
}

// Brings each enabled body up to date, then applies what Box2D does not do by itself: move
// targets, frozen axes and surface friction.
void PhysicsWorld::Impl::SyncBeforeStep(float dt) {
    for (Rigidbody2D* rb : bodies) {
        if (!PullTransform(*rb)) continue;
        b2Body* b = rb->body_;
        // Taken after any teleport but before a move target is applied. Drawing thus jumps with a
        // teleport, yet glides through a MovePosition.
        rb->stepFrom_ = FromB2(b->GetPosition());
        rb->stepFromAngle_ = b->GetAngle();
        // The raw value is remembered, not the clamped one. A drag of -1 is applied once as 0 and
        // then matches, instead of being set again each step.
        if (rb->drag != rb->appliedDrag_) {
            b->SetLinearDamping(std::max(0.0f, rb->drag));
            rb->appliedDrag_ = rb->drag;
        }
        if (rb->angularDrag != rb->appliedAngularDrag_) {
            b->SetAngularDamping(std::max(0.0f, rb->angularDrag));
            rb->appliedAngularDrag_ = rb->angularDrag;
        }
        if (rb->mass != rb->appliedMass_) rb->ApplyMass();
        if (rb->hasMoveTarget_) {
            Vector2 travel = rb->moveTarget_ - FromB2(b->GetPosition());
            // Box2D caps travel per step; a longer move is a teleport.
            if (b->GetType() == b2_kinematicBody && travel.sqrMagnitude() < 0.8f * b2_maxTranslationSquared) {
                rb->velocityBeforeMove_ = FromB2(b->GetLinearVelocity());
                // The speed that covers the distance in exactly one step: 0.1 units at dt 0.02
                // gives 5 units/s. Sweeping lets the body push what it meets, which a teleport
                // would not do.
                b->SetLinearVelocity(ToB2(travel / dt));
                rb->sweeping_ = true;
            } else {
                b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
                b->SetAwake(true);
            }
        }
        // SyncAfterStep needs this to tell a body that slept throughout from one that fell asleep
        // during the step and still has a last pose to write.
        rb->awakeBeforeStep_ = b->IsAwake();
        if (b->GetType() != b2_dynamicBody || !rb->awakeBeforeStep_) continue;
        b2Vec2 v = b->GetLinearVelocity();
        bool changed = false;
        int frozen = rb->constraints_ & RigidbodyConstraints2D::FreezePosition;
        if (frozen) {
            // Read after a move target was applied, so a frozen body that was moved on purpose is
            // held at its new place. The solver can still push it during the step; SyncAfterStep
            // puts it back.
            rb->frozenAt_ = FromB2(b->GetPosition());
            if (frozen & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
            if (frozen & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
            changed = true;
        }
        if (rb->surfaceFriction > 0) {
            float s2 = v.x * v.x + v.y * v.y;
            if (s2 > 0) {
                float s = std::sqrt(s2);
                float dv = rb->surfaceFriction * dt;
                // Slows by a fixed amount per second and keeps the direction. With friction 2 and
                // dt 0.02, dv is 0.04: speed 1 drops to 0.96, while speed 0.03 stops dead rather
                // than reversing.
                v = s <= dv ? b2Vec2(0, 0) : (s - dv) / s * v;
                changed = true;
            }
        }
        if (changed) b->SetLinearVelocity(v);
    }
    PullColliders();
}

// Writes the solver's poses back to the transforms and undoes what was set up just for this step.
void PhysicsWorld::Impl::SyncAfterStep() {
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = rb->body_;
        if (!b->IsEnabled()) continue;
        // The solver does not move static bodies, so the one pose to write back is a requested
        // move, which SyncBeforeStep already gave to the body.
        if (b->GetType() == b2_staticBody) {
            if (rb->hasMoveTarget_) {
                rb->hasMoveTarget_ = false;
                rb->transform().SetPosition(
                    {rb->moveTarget_.x, rb->moveTarget_.y, rb->transform().position().z});
                rb->syncedVersion_ = rb->transform().version();
            }
            continue;
        }
        if (rb->sweeping_) {
            // The sweep speed served this one step. Left in place, it would carry the kinematic
            // body on past its target in the next.
            b->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
            rb->sweeping_ = false;
        }
        if (rb->hasMoveTarget_) {
            // Where MovePosition asked, whatever the step did on the way.
            b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
            rb->hasMoveTarget_ = false;
        }
        // A body asleep both before and after the step has not moved. One that woke or fell asleep
        // during it passes on to have its pose written.
        if (!rb->awakeBeforeStep_ && !b->IsAwake()) continue;
        b2Vec2 p = b->GetPosition();
        float angle = b->GetAngle();
        int frozen = rb->constraints_ & RigidbodyConstraints2D::FreezePosition;
        if (frozen && b->GetType() == b2_dynamicBody) {
            b2Vec2 held = p;
            b2Vec2 v = b->GetLinearVelocity();
            // The comma joins both assignments under the if: the axis goes back to its held value
            // and loses the speed contacts gave it.
            if (frozen & RigidbodyConstraints2D::FreezePositionX) held.x = rb->frozenAt_.x, v.x = 0;
            if (frozen & RigidbodyConstraints2D::FreezePositionY) held.y = rb->frozenAt_.y, v.y = 0;
            b->SetLinearVelocity(v);
            if (held.x != p.x || held.y != p.y) {
                b->SetTransform(held, angle);
                p = held;
            }
        }
        Transform& t = rb->transform();
        Vector3 cur = t.position();
        float degrees = angle * kRad2Deg;
        if (cur.x != p.x || cur.y != p.y) t.SetPosition({p.x, p.y, cur.z});
        if (t.eulerZ() != degrees) t.SetEulerZ(degrees);
        // Recorded after the writes above, so the next PullTransform does not take them for a move
        // by game code.
        rb->syncedVersion_ = t.version();
        MarkCollidersSynced(*b);
    }
}

void PhysicsWorld::Impl::MarkCollidersSynced(b2Body& body) {
    // The body's own move changed its colliders' transforms, not their place on the body: the
    // next pull need not rebuild or even compare them.
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer))
            c->seenVersion_ = c->transform().version();
}

// Lets a query see transforms changed since the last step without advancing time. Move targets,
// drag and the other per-step settings wait for SyncBeforeStep.
void PhysicsWorld::Impl::SyncTransformsOnly() {
    for (Rigidbody2D* rb : bodies) PullTransform(*rb);
    PullColliders();
}

// ---- contacts ----

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!a || !b) return;
    // Box2D mixes restitution by taking the larger value; here the smaller wins. A 0.8 ball on a 0
    // wall does not bounce.
    if (!(fa->IsSensor() || fb->IsSensor()))
        contact->SetRestitution(std::min(a->bounciness_, b->bounciness_));
    // The lower id comes first, as Key and Pair expect. The fixtures are swapped along with the
    // colliders so that the velocity below stays b's minus a's.
    if (a->id_ > b->id_) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    Vector2 rv = FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    Vector2 point;
    if ((fa->IsSensor() || fb->IsSensor())) {
        // Box2D computes no contact points for sensors, so the midpoint of the two body positions
        // stands in: (0, 0) and (2, 0) give (1, 0).
        point = (FromB2(fa->GetBody()->GetPosition()) + FromB2(fb->GetBody()->GetPosition())) * 0.5f;
    } else {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        b2Vec2 sum(0, 0);
        for (int i = 0; i < n; ++i) sum += wm.points[i];
        // The mean of the contact points, of which a box lying flat has two. Without points, a's
        // body position is used.
        point = n > 0 ? FromB2(sum) / static_cast<float>(n) : FromB2(fa->GetBody()->GetPosition());
    }
    notes.push_back({true, Key(a, b), a, b, rv, point});
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    // Box2D also reports an end when a touching fixture is destroyed outside a step, so notes can
    // build up between steps. Velocity and point stay empty because Dispatch takes them from the
    // bodies and the pair.
    auto* a = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
    if (!a || !b) return;
    if (a->id_ > b->id_) std::swap(a, b);
    notes.push_back({false, Key(a, b), a, b, {}, {}});
}

bool PhysicsWorld::Impl::PairAlive(uint64_t key, bool trigger) const {
    auto it = pairs.find(key);
    return it != pairs.end() && it->second.trigger == trigger;
}

// Works in three stages: fold the notes into the pair table, queue events from the net change,
// then run the callbacks. Queuing everything first keeps game code from changing the table while
// it is being walked.
void PhysicsWorld::Impl::Dispatch() {
    if (notes.empty() && pairs.empty()) return;
    queue.clear();
    queueHead = 0;

    // Net effect of this step's contact changes, pair by pair, in the order Box2D reported them.
    std::vector<Note>& local = dispatchNotes;  // kept between steps, so no step allocates it
    local.clear();
    // Leaves notes empty, so contact ends caused by callbacks below are collected for the next
    // Dispatch instead of changing the list being read.
    local.swap(notes);
    touched.clear();
    for (const Note& n : local) {
        if (n.begin) {
            auto [it, inserted] = pairs.try_emplace(n.key);
            Pair& p = it->second;
            if (inserted) {
                p.a = n.a;
                p.b = n.b;
            }
            // Counts contacts, not colliders. Sliding from one edge of a chain to the next goes 1,
            // 2, 1, so the pair never reaches 0 and sends neither Exit nor Enter.
            ++p.touching;
            if (!p.begunThisStep) {
                p.begunThisStep = true;
                p.relativeVelocity = n.relativeVelocity;
                p.point = n.point;
            }
            if (!p.touched) {
                p.touched = true;
                touched.push_back(n.key);
            }
        } else {
            auto it = pairs.find(n.key);
            if (it == pairs.end()) continue;
            Pair& p = it->second;
            // Held at 0, since an end can arrive for a contact that the current pair never
            // counted.
            p.touching = std::max(0, p.touching - 1);
            if (!p.touched) {
                p.touched = true;
                touched.push_back(n.key);
            }
        }
    }
    for (uint64_t key : touched) {
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        Pair& p = it->second;
        p.touched = false;
        bool begun = p.begunThisStep;
        p.begunThisStep = false;
        bool trigger = p.a->isTrigger_ || p.b->isTrigger_;
        if (p.touching > 0) {
            // A pair that already had its Enter stays as it is, even if it parted and touched
            // again within this step.
            if (p.state == PairState::New) {
                p.state = PairState::EnterQueued;
                p.trigger = trigger;
                triggerPairs += trigger;
                queue.push_back({trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p.a, p.b, key,
                                 p.relativeVelocity, p.point, true});
            }
            continue;
        }
        if (p.state == PairState::Entered) {
            // Unchecked, because the pair is erased just below and a lookup in Deliver would find
            // nothing.
            queue.push_back({p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.a, p.b, key,
                             RelativeVelocity(p.a, p.b), p.point, false});
        } else if (begun) {
            // Touched and parted within one step (a fast bounce): still worth both callbacks.
            queue.push_back({trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p.a, p.b, key,
                             p.relativeVelocity, p.point, false});
            queue.push_back({trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.a, p.b, key,
                             p.relativeVelocity, p.point, false});
        }
        // p.trigger is set only once an Enter has been queued and counted, so a pair that came and
        // went within this step does not lower the count.
        if (p.trigger) --triggerPairs;
        pairs.erase(it);
    }
    // A collider switched between trigger and solid while touching. Its standing pairs send an
    // Exit of the old kind and then an Enter of the new one, and return to EnterQueued so that
    // Deliver accepts that Enter.
    if (kindChanged) {
        kindChanged = false;
        for (uint64_t key : SortedPairKeys([](const Pair& p) {
                 return p.state == PairState::Entered && (p.a->isTrigger_ || p.b->isTrigger_) != p.trigger;
             })) {
            Pair& p = pairs.find(key)->second;
            bool trigger = p.a->isTrigger_ || p.b->isTrigger_;
            queue.push_back({p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.a, p.b, key,
                             RelativeVelocity(p.a, p.b), p.point, false});
            p.trigger = trigger;
            triggerPairs += trigger ? 1 : -1;
            p.state = PairState::EnterQueued;
            queue.push_back({trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p.a, p.b, key,
                             RelativeVelocity(p.a, p.b), p.point, true});
        }
    }
    // Pairs whose Enter was queued above are included. Their Enter comes earlier in the queue, so
    // by the time the Stay is reached the pair is Entered and gets both in one step.
    if (triggerPairs > 0)
        for (uint64_t key : SortedPairKeys(
                 [](const Pair& p) { return p.trigger && p.touching > 0 && p.state != PairState::New; })) {
            const Pair& p = pairs.find(key)->second;
            queue.push_back({EventKind::TriggerStay, p.a, p.b, key, {}, p.point, true});
        }

    dispatching = true;
    while (queueHead < queue.size()) {
        // Copied, not referenced: a callback may remove a collider, which appends exits and can
        // reallocate the queue. The size is read again on each pass, so those exits are sent in
        // this phase too.
        Event e = queue[queueHead++];
        Deliver(e);
    }
    dispatching = false;
    queue.clear();
    queueHead = 0;
}

// A checked event is tested against the pair as it stands now, because an earlier callback may
// have removed it. An Enter needs EnterQueued and a Stay needs Entered; otherwise the event is
// dropped.
void PhysicsWorld::Impl::Deliver(const Event& e) {
    if (e.checked) {
        auto it = pairs.find(e.key);
        if (it == pairs.end()) return;
        Pair& p = it->second;
        bool triggerKind = e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerStay;
        if (p.trigger != triggerKind) return;
        if (e.kind == EventKind::TriggerStay) {
            if (p.state != PairState::Entered) return;
        } else {
            if (p.state != PairState::EnterQueued) return;
            // Set before the callbacks run, so if one of them removes a collider of this pair,
            // RemoveCollider sees Entered and sends the matching Exit.
            p.state = PairState::Entered;
        }
    }
    switch (e.kind) {
        case EventKind::TriggerEnter:
        case EventKind::TriggerStay:
        case EventKind::TriggerExit:
            DeliverSide(e.a, e.b, e.kind, nullptr);
            DeliverSide(e.b, e.a, e.kind, nullptr);
            break;
        case EventKind::CollisionEnter:
        case EventKind::CollisionExit: {
            Collision2D toA{e.b,    e.a, e.b->attachedRigidbody(), &e.b->gameObject(), e.relativeVelocity,
                            e.point};
            DeliverSide(e.a, e.b, e.kind, &toA);
            // Each side gets the other's velocity relative to its own. If a is still and b moves
            // at (-3, 0), a receives (-3, 0) and b receives (3, 0).
            Collision2D toB{e.a,    e.b, e.a->attachedRigidbody(), &e.a->gameObject(), -e.relativeVelocity,
                            e.point};
            DeliverSide(e.b, e.a, e.kind, &toB);
            break;
        }
    }
}

// Tells the components on the collider's own object first, then those on its rigidbody's object if
// that is a different one, so a body hears about contacts of colliders on other objects.
void PhysicsWorld::Impl::DeliverSide(Collider2D* self, Collider2D* other, EventKind kind,
                                     const Collision2D* collision) {
    auto notify = [&](GameObject& go) {
        if (go.isPendingDestroy() || !go.activeInHierarchy()) return;
        // Index loop: a callback may add components.
        for (size_t i = 0; i < go.components().size(); ++i) {
            // Fetched afresh on each pass, since adding a component can move the array. Receives
            // is asked each time too, so a component destroyed by an earlier callback is passed
            // over.
            Component* c = go.components()[i].get();
            if (!c || !PhysicsWorld::Receives(*c)) continue;
            switch (kind) {
                case EventKind::TriggerEnter:
                    c->OnTriggerEnter2D(*other);
                    break;
                case EventKind::TriggerStay:
                    c->OnTriggerStay2D(*other);
                    break;
                case EventKind::TriggerExit:
                    c->OnTriggerExit2D(*other);
                    break;
                case EventKind::CollisionEnter:
                    c->OnCollisionEnter2D(*collision);
                    break;
                case EventKind::CollisionExit:
                    c->OnCollisionExit2D(*collision);
                    break;
            }
        }
    };
    GameObject& own = self->gameObject();
    notify(own);
    Rigidbody2D* rb = self->attached_;
    if (rb && &rb->gameObject() != &own) notify(rb->gameObject());
}

// ---- queries ----

std::vector<Collider2D*> PhysicsWorld::Impl::Query(Vector2 point, float radius, bool firstOnly) {
    std::vector<Collider2D*> hits;
    if (!world) return hits;
    SyncTransformsOnly();
    // Keeps the box from having zero size in a point query: x = 2 searches from 1.9999 to 2.0001.
    // The exact test below decides what counts as a hit.
    constexpr float kPad = 1e-4f;
    b2AABB box;
    box.lowerBound = b2Vec2(point.x - radius - kPad, point.y - radius - kPad);
    box.upperBound = b2Vec2(point.x + radius + kPad, point.y + radius + kPad);
    struct Collect : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } collect;
    world->QueryAABB(&collect, box);
    b2CircleShape probe;
    probe.m_radius = radius;
    b2Transform at(ToB2(point), b2Rot(0));
    for (b2Fixture* f : collect.found) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (!c || !c->inWorld_) continue;
        // A collider can own several fixtures, and a chain can be reported once per edge, yet it
        // should be listed once. Only hits are compared, so a miss on one fixture does not rule
        // out the next.
        if (std::find(hits.begin(), hits.end(), c) != hits.end()) continue;
        bool hit = false;
        // A point lies inside filled shapes only; Box2D's edges and chains have no inside and are
        // not found this way.
        if (radius <= 0) {
            hit = f->TestPoint(ToB2(point));
        } else {
            for (int32 i = 0; i < f->GetShape()->GetChildCount() && !hit; ++i)
                hit = b2TestOverlap(f->GetShape(), i, &probe, 0, f->GetBody()->GetTransform(), at);
        }
        if (hit) hits.push_back(c);
    }
    // Smallest z first, then the lower collider id, so equal depths still give the same order each
    // time.
    auto nearer = [](Collider2D* x, Collider2D* y) {
        float zx = x->transform().position().z, zy = y->transform().position().z;
        if (zx != zy) return zx < zy;
        return x->id_ < y->id_;
    };
    if (firstOnly) {
        // Picks the winner instead of sorting and shrinking the list: GCC 12 at -O3 takes a
        // shrinking resize for an out-of-bounds write (a false -Warray-bounds).
        if (hits.size() > 1) hits = {*std::min_element(hits.begin(), hits.end(), nearer)};
        return hits;
    }
    std::sort(hits.begin(), hits.end(), nearer);
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    auto hits = PhysicsWorld::Get().impl().Query(point, 0, true);
    return hits.empty() ? nullptr : hits.front();
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    return PhysicsWorld::Get().impl().Query(point, 0, false);
}
Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius) {
    // A radius of zero or less would switch Query to the point test. The tiny minimum keeps it on
    // the overlap test, which can also hit edges.
    auto hits = PhysicsWorld::Get().impl().Query(center, std::max(radius, 1e-6f), true);
    return hits.empty() ? nullptr : hits.front();
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) {
    return PhysicsWorld::Get().impl().Query(center, std::max(radius, 1e-6f), false);
}

Vector2 Physics2D::gravity() {
    return FromB2(PhysicsWorld::Get().impl().gravity);
}
// Stored even when there is no world yet, so that World() can start with it. Changing gravity does
// not by itself wake sleeping bodies in Box2D.
void Physics2D::SetGravity(Vector2 g) {
    auto& m = PhysicsWorld::Get().impl();
    m.gravity = ToB2(g);
    if (m.world) m.world->SetGravity(m.gravity);
}

}  // namespace engine
