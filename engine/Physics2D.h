#pragma once
// 2D physics on Box2D: a top-down world with zero gravity, stepped once per fixed step.
//
// Contract and timing (see Engine.h for the frame order):
// - Each fixed step: FixedUpdate of every component, then PhysicsWorld::Step. Step first pulls
//   what game code changed since the last step (a moved transform teleports its body, keeping
//   its velocity; drag, mass and friction fields are applied), applies board friction, runs one
//   Box2D step, writes every moving body's pose back to its transform, and then delivers the
//   contact callbacks of that step.
// - Callbacks go to every component (disabled ones included, as the engine it mimics does) of
//   the object of each collider, and of its rigidbody's object when that is another object:
//     OnTriggerEnter2D once when a pair with a trigger starts to overlap, OnTriggerStay2D every
//     step while it overlaps (the entering step included, after Enter), OnTriggerExit2D once when
//     it stops; OnCollisionEnter2D once when two solid colliders start to touch (relative
//     velocity taken before the step resolved the impact), OnCollisionExit2D when they part.
// - Switching a collider off (Component::SetEnabled, deactivating or destroying its object)
//   removes it from the world at once and sends the Exit callbacks of its pairs: immediately
//   when done outside the callback phase, or right after the current callback when done inside
//   one. Turning isTrigger on or off while touching ends the old kind of contact and starts the
//   new one in the next step's callbacks.
// - Box2D never calls game code: its listener only records, so bodies are never created or
//   destroyed inside a Box2D callback.
// - A contact bounces with the smaller bounciness of its two colliders (a piece of 0.9 against a
//   frame of 0.75 bounces at 0.75) and slides with the geometric mean of their frictions.
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider2D;
class Component;
class Rigidbody2D;
class GameObject;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};

enum class ForceMode2D { Force, Impulse };

// What a collision callback is told, from the receiving object's point of view: `collider` is the
// other object's collider, `otherCollider` the receiver's own.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the other collider's body (null for a static collider)
    GameObject* gameObject = nullptr;  // the other collider's object
    Vector2 relativeVelocity{};        // other body's velocity minus the receiver's
    Vector2 contactPoint{};            // world position of the contact
};

// Queries on the world. Trigger colliders are hit too.
class Physics2D {
  public:
    // The collider under a world point, or null. When several overlap it, the one nearest the
    // camera (smallest z) wins, then the one created first.
    static Collider2D* OverlapPoint(Vector2 point);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // A collider overlapping the circle, chosen as OverlapPoint does, or null.
    static Collider2D* OverlapCircle(Vector2 center, float radius);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
};

class PhysicsWorld {
  public:
    static PhysicsWorld& Get();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step, then trigger and collision callbacks to components.
    void Step(float dt);
    // Around drawing: bodies with interpolation are shown `alpha` (0..1) of the way from their pose
    // before the last step to their pose after it, then put back exactly, so no game code and no
    // later step ever sees the drawn pose. A body game code moved since the step is drawn as moved.
    void BeginInterpolatedDraw(float alpha);
    void EndInterpolatedDraw();
    // Drops every body (engine shutdown).
    void Reset();

    long stepCount() const;
    size_t bodyCount() const;  // Box2D bodies, static collider bodies included

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    PhysicsWorld();
    // A component that may still be told about contacts (alive and woken).
    static bool Receives(const Component& c);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
