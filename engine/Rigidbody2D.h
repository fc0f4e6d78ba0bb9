#pragma once
// A 2D physics body. Colliders on its object (and on child objects without a body of their own)
// move with it. Velocities are world units per second, angular velocity degrees per second.
//
// The body takes its pose from the transform when game code moves the transform (a teleport
// that keeps the velocity) and writes the transform after every physics step. The tuning
// fields are read at every step, so setting them any time is enough.
#include "engine/Component.h"
#include "engine/Physics2D.h"

class b2Body;

namespace engine {

class Rigidbody2D : public Component {
  public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    float drag = 0;             // linear damping, 1/s (Box2D's damping model)
    float angularDrag = 0.05f;  // angular damping, 1/s
    float mass = 1;             // fixed mass, whatever the colliders' sizes
    // Powdered-board friction: a constant deceleration (units/s²) against the direction of
    // motion that brings the body to rest and never pushes it backwards. 0: none.
    float surfaceFriction = 0;
    // Drawn between physics steps: each frame draws the body where it was between the last two
    // steps (the share of a step that the frame's time has run into the next one), so motion is
    // smooth whatever the frame rate. Game code always sees the stepped pose; only drawing moves.
    bool interpolation = false;

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool kinematic);
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    bool isBullet() const { return bullet_; }
    // Continuous collision against other moving bodies, so a fast striker does not tunnel.
    void SetBullet(bool bullet);

    Vector2 position() const;
    float rotation() const;  // degrees
    // Kinematic bodies travel to the point during the next step (pushing what they meet);
    // other bodies are placed there.
    void MovePosition(Vector2 position);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    // True when game code has set the transform since the physics last placed the body (the next
    // step teleports the body there).
    bool MovedByCode() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend struct PhysicsWorld::Impl;
    void CreateBody();
    void DestroyBody(bool reattachColliders);
    int EffectiveType() const;  // b2BodyType
    void ApplyType();
    void ApplyMass();

    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    int constraints_ = RigidbodyConstraints2D::None;
    bool bullet_ = false;
    bool sleepRequested_ = false;
    Vector2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;  // radians per second
    // What was last given to Box2D, to notice field changes cheaply.
    float appliedDrag_ = -1, appliedAngularDrag_ = -1, appliedMass_ = -1;
    unsigned syncedVersion_ = ~0u;
    bool hasMoveTarget_ = false;
    bool awakeBeforeStep_ = false;
    bool sweeping_ = false;  // a kinematic MovePosition under way
    Vector2 velocityBeforeMove_{};
    Vector2 moveTarget_{};
    Vector2 frozenAt_{};  // position held on frozen axes
    // Pose before the last step, and the pose a draw put the transform back to (interpolation).
    Vector2 stepFrom_{};
    float stepFromAngle_ = 0;
    bool drawMoved_ = false;
    Vector3 drawSavedPosition_{};
    float drawSavedAngle_ = 0;
    size_t index_ = 0;    // slot in the world's body list
};

}  // namespace engine
