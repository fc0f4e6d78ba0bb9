// Per-step cost of the engine's physics layer (components, transform sync, contact callbacks)
// against raw Box2D with the same bodies, materials and board friction, on one break shot:
// 19 pieces in the opening rosette, the striker shot into the pack from its baseline, every
// body stepped until all are at rest. Both run interleaved in one process; the last line is
// "overhead_ratio X" (engine time / raw time, medians over the repetitions).
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"

namespace {

constexpr float kDt = 0.02f;
constexpr float kPieceRadius = 0.11f, kStrikerRadius = 0.145f;
constexpr float kPieceMass = 1, kStrikerMass = 2.8f;
constexpr float kDrag = 0.25f, kAngularDrag = 2.0f, kFriction = 2.2f;  // friction: units/s²
constexpr float kDiscBounce = 0.9f, kFrameBounce = 0.75f, kMaterialFriction = 0.08f;
constexpr float kHalfBoard = 2.55f;
const b2Vec2 kStrikerStart{0.05f, -1.741f};
const b2Vec2 kShot{0, 12};  // units/s toward the pack: a full-power shot
constexpr int kMaxSteps = 5000;
constexpr int kRepetitions = 201;

std::vector<b2Vec2> Rosette() {
    std::vector<b2Vec2> p{{0, 0}};
    for (int i = 0; i < 6; ++i) {
        float a = (90 + 60 * i) * 3.14159265f / 180;
        p.push_back({0.2192f * std::cos(a), 0.2192f * std::sin(a)});
    }
    for (int i = 0; i < 6; ++i) {
        float a = (90 + 60 * i) * 3.14159265f / 180, b = (60 * i) * 3.14159265f / 180;
        p.push_back({0.4384f * std::cos(a), 0.4384f * std::sin(a)});
        p.push_back({0.3796f * std::cos(b), 0.3796f * std::sin(b)});
    }
    return p;
}

const b2Vec2 kCorners[4] = {{-kHalfBoard, -kHalfBoard},
                            {kHalfBoard, -kHalfBoard},
                            {kHalfBoard, kHalfBoard},
                            {-kHalfBoard, kHalfBoard}};

bool AtRest(float speedSquared) {
    return speedSquared < 1e-6f;
}

// ---- raw Box2D, written as a game using Box2D directly would ----
struct MinRestitution : b2ContactListener {
    void BeginContact(b2Contact* c) override {
        if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor())
            c->SetRestitution(
                std::min(c->GetFixtureA()->GetRestitution(), c->GetFixtureB()->GetRestitution()));
    }
};

struct RawScene {
    std::unique_ptr<b2World> world;
    MinRestitution listener;
    std::vector<b2Body*> discs;

    RawScene() {
        world = std::make_unique<b2World>(b2Vec2(0, 0));
        world->SetContactListener(&listener);
        for (int i = 0; i < 4; ++i) {  // a static body per cushion, as the engine makes them
            b2BodyDef frameDef;
            b2Body* frame = world->CreateBody(&frameDef);
            b2EdgeShape edge;
            edge.SetTwoSided(kCorners[i], kCorners[(i + 1) % 4]);
            b2FixtureDef fd;
            fd.shape = &edge;
            fd.restitution = kFrameBounce;
            fd.friction = kMaterialFriction;
            fd.restitutionThreshold = 0.05f;
            frame->CreateFixture(&fd);
        }
        for (b2Vec2 p : Rosette()) Add(p, kPieceRadius, kPieceMass, false);
        b2Body* striker = Add(kStrikerStart, kStrikerRadius, kStrikerMass, true);
        striker->SetLinearVelocity(kShot);
    }
    b2Body* Add(b2Vec2 at, float radius, float mass, bool bullet) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        def.linearDamping = kDrag;
        def.angularDamping = kAngularDrag;
        def.bullet = bullet;
        b2Body* b = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1;
        fd.restitution = kDiscBounce;
        fd.friction = kMaterialFriction;
        fd.restitutionThreshold = 0.05f;
        b->CreateFixture(&fd);
        b2MassData md;
        b->GetMassData(&md);
        md.I *= mass / md.mass;
        md.mass = mass;
        b->SetMassData(&md);
        discs.push_back(b);
        return b;
    }
    // One step with the same board friction the engine applies; true when all are at rest.
    bool Step() {
        for (b2Body* b : discs) {
            if (!b->IsAwake()) continue;
            b2Vec2 v = b->GetLinearVelocity();
            float s2 = v.LengthSquared();
            if (s2 > 0) {
                float s = std::sqrt(s2), dv = kFriction * kDt;
                b->SetLinearVelocity(s <= dv ? b2Vec2(0, 0) : (s - dv) / s * v);
            }
        }
        world->Step(kDt, 8, 3);
        for (b2Body* b : discs)
            if (!AtRest(b->GetLinearVelocity().LengthSquared())) return false;
        return true;
    }
};

// ---- the same through the engine ----
class HitCounter : public engine::Component {
  public:
    int hits = 0;
    void OnCollisionEnter2D(const engine::Collision2D& c) override { hits += c.relativeVelocity.x != 0; }
};

struct EngineScene {
    engine::HeadlessFrontend frontend;
    std::unique_ptr<engine::Engine> eng;
    std::vector<engine::Rigidbody2D*> discs;

    EngineScene() {
        eng = std::make_unique<engine::Engine>(frontend);
        using namespace engine;
        GameObject& frame = eng->scene().CreateObject("frame");
        frame.SetActive(false);
        for (int i = 0; i < 4; ++i) {
            auto& edge = frame.AddComponent<EdgeCollider2D>();
            edge.SetPoints(
                {{kCorners[i].x, kCorners[i].y}, {kCorners[(i + 1) % 4].x, kCorners[(i + 1) % 4].y}});
            edge.SetBounciness(kFrameBounce);
            edge.SetFriction(kMaterialFriction);
        }
        frame.SetActive(true);
        for (b2Vec2 p : Rosette()) Add(p, kPieceRadius, kPieceMass, false);
        Add(kStrikerStart, kStrikerRadius, kStrikerMass, true)->SetVelocity({kShot.x, kShot.y});
    }
    engine::Rigidbody2D* Add(b2Vec2 at, float radius, float mass, bool bullet) {
        using namespace engine;
        GameObject& go = eng->scene().CreateObject(bullet ? "Ball" : "Puck");
        go.SetActive(false);  // built inactive, as a template is, so its body is made once
        go.transform().SetPosition({at.x, at.y, 0});
        auto& rb = go.AddComponent<Rigidbody2D>();
        rb.drag = kDrag;
        rb.angularDrag = kAngularDrag;
        rb.mass = mass;
        rb.surfaceFriction = kFriction;
        rb.SetBullet(bullet);
        auto& circle = go.AddComponent<CircleCollider2D>();
        circle.SetRadius(radius);
        circle.SetBounciness(kDiscBounce);
        circle.SetFriction(kMaterialFriction);
        go.AddComponent<HitCounter>();  // the pieces' hit sounds listen like this
        go.SetActive(true);
        discs.push_back(&rb);
        return &rb;
    }
    bool Step() {
        engine::PhysicsWorld::Get().Step(kDt);  // as the engine loop does once per fixed step
        for (auto* rb : discs)
            if (!AtRest(rb->velocity().sqrMagnitude())) return false;
        return true;
    }
};

template <class Scene>
double TimeToRest(int& steps) {
    Scene scene;
    auto t0 = std::chrono::steady_clock::now();
    steps = 0;
    while (steps < kMaxSteps) {
        ++steps;
        if (scene.Step()) break;
    }
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    engine::Log::SetPrintEnabled(false);
    std::vector<double> engineTimes, rawTimes;
    int engineSteps = 0, rawSteps = 0;
    for (int i = 0; i < 3; ++i) {  // warm caches and allocators
        TimeToRest<EngineScene>(engineSteps);
        TimeToRest<RawScene>(rawSteps);
    }
    for (int i = 0; i < kRepetitions; ++i) {
        // Alternate the order so neither side always runs on a warmer cache.
        if (i % 2) {
            engineTimes.push_back(TimeToRest<EngineScene>(engineSteps));
            rawTimes.push_back(TimeToRest<RawScene>(rawSteps));
        } else {
            rawTimes.push_back(TimeToRest<RawScene>(rawSteps));
            engineTimes.push_back(TimeToRest<EngineScene>(engineSteps));
        }
    }
    double e = Median(engineTimes), r = Median(rawTimes);
    std::printf("break shot to rest: engine %d steps, raw Box2D %d steps\n", engineSteps, rawSteps);
    std::printf("engine physics layer: %.1f us per shot (%.2f us per step)\n", e, e / engineSteps);
    std::printf("raw Box2D:            %.1f us per shot (%.2f us per step)\n", r, r / rawSteps);
    std::printf("overhead_ratio %.3f\n", (e / engineSteps) / (r / rawSteps));
    return 0;
}
