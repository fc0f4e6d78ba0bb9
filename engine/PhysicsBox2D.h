#pragma once
// Internal to the engine: the Box2D world behind PhysicsWorld. Game code includes Physics2D.h,
// Rigidbody2D.h and Collider2D.h, never this file.
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"

namespace engine {

// Tuning of the physics layer, in one place.
struct PhysicsTuning {
    // Box2D's default restitution threshold is 1 unit/s, a large speed on a board 5.1 units
    // wide: slow touches would never bounce. Below this closing speed contacts are inelastic.
    static constexpr float kRestitutionThreshold = 0.05f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // A body frozen on both axes still takes part in contacts; this factor on its mass makes it
    // immovable to whatever hits it, as a wall is.
    static constexpr float kFrozenMassFactor = 1e6f;
    // Units are metres to Box2D. At this scale (pieces of radius 0.11, 2 units per step of
    // travel allowed, i.e. 100 units/s) Box2D's slop of 0.005 is under 5% of a piece's radius,
    // so no extra scale factor is used.
};

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

struct PhysicsWorld::Impl : public b2ContactListener {
    enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        EventKind kind;
        Collider2D* a;
        Collider2D* b;
        uint64_t key;
        Vector2 relativeVelocity;  // b's velocity minus a's
        Vector2 point;
        bool checked;  // delivered only while its pair still stands as queued
    };
    enum class PairState { New, EnterQueued, Entered };
    struct Pair {
        Collider2D* a = nullptr;  // lower id
        Collider2D* b = nullptr;
        int touching = 0;  // Box2D contacts currently touching (edge chains give several)
        PairState state = PairState::New;
        bool trigger = false;
        bool begunThisStep = false;
        bool touched = false;
        Vector2 relativeVelocity{};
        Vector2 point{};
    };
    struct Note {
        bool begin;
        uint64_t key;
        Collider2D* a;
        Collider2D* b;
        Vector2 relativeVelocity;
        Vector2 point;
    };

    Impl();
    ~Impl() override;

    b2World& World();
    bool HasWorld() const { return world != nullptr; }

    // Registration by the components.
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c, bool deliver);  // sends the Exit callbacks of its pairs
    unsigned NextColliderId() { return ++colliderIds; }
    void MarkKindChanged() { kindChanged = true; }
    // Wakes sleeping bodies that a new or moved static collider now overlaps, so their
    // contacts update.
    void WakeAround(b2Body& body);

    void SyncBeforeStep(float dt);
    void SyncAfterStep();
    void SyncTransformsOnly();            // before queries
    void MarkCollidersSynced(b2Body& body);
    bool PullTransform(Rigidbody2D& rb);  // false for a disabled body
    void PullColliders();
    void Dispatch();
    void Deliver(const Event& e);
    void DeliverSide(Collider2D* self, Collider2D* other, EventKind kind, const Collision2D* collision);
    static uint64_t Key(const Collider2D* a, const Collider2D* b);
    static Vector2 RelativeVelocity(const Collider2D* a, const Collider2D* b);  // b's minus a's
    bool PairAlive(uint64_t key, bool trigger) const;

    // b2ContactListener: records only; game code never runs inside a Box2D step.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    std::vector<Collider2D*> Query(Vector2 point, float radius, bool firstOnly);

    std::unique_ptr<b2World> world;
    b2Vec2 gravity{0, 0};
    std::vector<Rigidbody2D*> bodies;
    std::vector<Rigidbody2D*> drawMoved;  // bodies a draw moved, put back after it
    std::vector<Collider2D*> colliders;
    std::vector<Note> notes;
    std::vector<Note> dispatchNotes;  // the notes Dispatch works through
    // Looked up for every contact note of every step; where the order of callbacks matters the
    // keys are sorted (collider ids, so the first-made collider's pairs come first).
    std::unordered_map<uint64_t, Pair> pairs;
    template <class Pred>
    std::vector<uint64_t> SortedPairKeys(Pred pred) const {
        std::vector<uint64_t> keys;
        for (const auto& [key, p] : pairs)
            if (pred(p)) keys.push_back(key);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    std::vector<uint64_t> touched;
    std::vector<Event> queue;  // events of the callback phase under way
    size_t queueHead = 0;
    bool dispatching = false;
    bool kindChanged = false;
    int triggerPairs = 0;  // pairs standing as trigger contacts: stays are sent only when some exist
    unsigned colliderIds = 0;
    long steps = 0;
    float lastDt = 0.02f;
};

}  // namespace engine
