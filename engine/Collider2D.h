#pragma once
// 2D collider shapes. A collider belongs to the nearest Rigidbody2D on its object or a parent
// object; without one it is static and follows its transform when game code moves it.
//
// Enabling and disabling (Component::SetEnabled, or the object's active flag) adds and removes
// the collider from the world; see Physics2D.h for the callbacks that follow. Sizes are in the
// object's local units and scale with its transform (a circle's radius by the larger of the
// x and y scales).
#include <vector>

#include "engine/Component.h"
#include "engine/Physics2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Material: sliding friction (mixed as the geometric mean) and bounciness 0..1 (a contact
    // takes the smaller of the two).
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    // The body that carries it (the nearest Rigidbody2D up the hierarchy), or null when static.
    Rigidbody2D* attachedRigidbody() const;
    // True when the world point lies inside this (enabled) collider.
    bool OverlapPoint(Vector2 point) const;
    // Smallest z wins in point queries; creation order breaks ties.
    unsigned id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    Collider2D();
    // Shapes are rebuilt when a size changes.
    void Rebuild();

    // Where shape coordinates land in the body's frame: p_body = origin + R(angle)·(scale⊙p).
    struct Frame {
        Vector2 origin{};
        float angle = 0;  // radians
        Vector2 scale{1, 1};
        // Equal up to rounding, so a child collider on a turning body is not rebuilt every step.
        bool Near(const Frame& o) const;
    };
    virtual void AddShapes(b2Body& body, const Frame& frame) = 0;
    b2Fixture* AddFixture(b2Body& body, const void* shape);  // shape is a b2Shape

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    friend class Rigidbody2D;
    void Attach();              // (re)creates the fixtures on the right body
    void Detach(bool deliver);  // leaves the world, sending Exit callbacks when asked
    void DestroyFixtures();
    void UpdateContactMaterials();
    Rigidbody2D* NearestRigidbody() const;
    Rigidbody2D* CarrierBody() const;  // nearest Rigidbody2D, when it has a Box2D body
    Frame ComputeFrame() const;
    void SyncFromTransform();

    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    Vector2 offset_{};
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body when no Rigidbody2D carries it
    std::vector<b2Fixture*> fixtures_;
    Frame builtFrame_{};
    unsigned id_ = 0;
    unsigned seenVersion_ = ~0u;
    bool inWorld_ = false;
    size_t index_ = 0;  // slot in the world's collider list
};

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Radius in world units, after scale.
    float worldRadius() const;

  protected:
    void AddShapes(b2Body& body, const Frame& frame) override;

  private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

  protected:
    void AddShapes(b2Body& body, const Frame& frame) override;

  private:
    Vector2 size_{1, 1};
};

// A polyline of two-sided segments (board cushions).
class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

  protected:
    void AddShapes(b2Body& body, const Frame& frame) override;

  private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
