// Physics on real Box2D bodies through a running engine: callbacks, materials, constraints,
// body types, queries and the lifetime of bodies and colliders.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/RendererSdl.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {

// One callback as it was received. The other object is kept by name, not by pointer, so an entry
// can still be read after that object is destroyed. For trigger events relativeVelocity is zero.
struct Contact {
    std::string what;   // "TriggerEnter", "TriggerStay", ..., "CollisionExit"
    std::string other;  // name of the other collider's object
    long step;
    Vector2 relativeVelocity;
};

// Records every contact callback its object receives, with the physics step it came in.
class ContactLog : public Component {
  public:
    std::vector<Contact> seen;
    // Optional hook called from inside the callback, which lets a test change or destroy objects
    // while the contact is being reported.
    std::function<void(const std::string&, Collider2D&)> onEvent;

    int Count(const std::string& what) const {
        int n = 0;
        for (auto& c : seen) n += c.what == what;
        return n;
    }
    // Gives the earliest entry of a kind, or null if there is none, so tests assert the count
    // before they follow the pointer. The pointer leads into seen and must not be kept across
    // further steps, which may make the vector grow.
    const Contact* First(const std::string& what) const {
        for (auto& c : seen)
            if (c.what == what) return &c;
        return nullptr;
    }
    void OnTriggerEnter2D(Collider2D& other) override { Add("TriggerEnter", other, {}); }
    void OnTriggerStay2D(Collider2D& other) override { Add("TriggerStay", other, {}); }
    void OnTriggerExit2D(Collider2D& other) override { Add("TriggerExit", other, {}); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Stored before Add, so that an onEvent handler already finds the current collision here.
        // Exits do not overwrite it.
        lastCollision = c;
        Add("CollisionEnter", *c.collider, c.relativeVelocity);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        Add("CollisionExit", *c.collider, c.relativeVelocity);
    }
    Collision2D lastCollision;

  private:
    void Add(const std::string& what, Collider2D& other, Vector2 rv) {
        // The entry is complete before onEvent runs. A handler may set off another callback on
        // this same log, such as an exit from a collider it disables, and that entry is then
        // simply appended after this one.
        seen.push_back({what, other.gameObject().name, PhysicsWorld::Get().stepCount(), rv});
        if (onEvent) onEvent(what, other);
    }
};

class PhysicsTest : public EngineFixture {
  protected:
    // Runs engine frames until n more physics steps have happened.
    void Steps(int n) {
        // Frames and physics steps do not run one to one: a frame lasts 1/60 s and a step 0.02 s,
        // so some frames bring no step. Counting steps gives the tests exact times, for example 50
        // steps for one second.
        long target = PhysicsWorld::Get().stepCount() + n;
        while (PhysicsWorld::Get().stepCount() < target) engine_->Step();
    }
    // Creates a dynamic body with a circle on it. Angular drag is set to 0, so a spin given by a
    // test or by an impact does not fade. Callers may change mass, materials or body type before
    // the first step.
    GameObject& Disc(const std::string& name, Vector2 at, float radius, Vector2 velocity = {}) {
        GameObject& go = scene().CreateObject(name);
        go.transform().SetPosition(at);
        auto& rb = go.AddComponent<Rigidbody2D>();
        rb.angularDrag = 0;
        auto& col = go.AddComponent<CircleCollider2D>();
        col.SetRadius(radius);
        rb.SetVelocity(velocity);
        return go;
    }
    // Has no Rigidbody2D, so the collider is static. Bodies can hit it or pass over it, but
    // nothing moves it except its transform.
    GameObject& StaticCircle(const std::string& name, Vector2 at, float radius, bool trigger) {
        GameObject& go = scene().CreateObject(name);
        go.transform().SetPosition(at);
        auto& col = go.AddComponent<CircleCollider2D>();
        col.SetRadius(radius);
        col.SetTrigger(trigger);
        return go;
    }
    // A static box, like StaticCircle without a body of its own; its bounciness takes part in the
    // rebound.
    GameObject& Wall(const std::string& name, Vector2 center, Vector2 size, float bounciness) {
        GameObject& go = scene().CreateObject(name);
        go.transform().SetPosition(center);
        auto& box = go.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetBounciness(bounciness);
        return go;
    }
};

TEST_F(PhysicsTest, TriggerEntersOnceStaysEveryOverlappingStepAndExitsOnce) {
    // The radii add up to 0.25, so the overlap reaches from x = -0.25 to 0.25. The piece starts at
    // -1 and covers 0.04 units a step, so it enters after about 19 steps and is out again after
    // about 32.
    auto& pocket = StaticCircle("pocket", {0, 0}, 0.15f, true).AddComponent<ContactLog>();
    GameObject& piece = Disc("piece", {-1, 0}, 0.1f, {2, 0});
    auto& pieceLog = piece.AddComponent<ContactLog>();
    Steps(60);  // crosses the pocket completely

    // Both objects must see the same contact, so the same checks run on either log.
    for (const ContactLog* log : {&pocket, &pieceLog}) {
        ASSERT_EQ(log->Count("TriggerEnter"), 1);
        ASSERT_EQ(log->Count("TriggerExit"), 1);
        long enter = log->First("TriggerEnter")->step, exit = log->First("TriggerExit")->step;
        // Overlap lasts 0.5 units at 2 units/s: about 12 steps, every one of them with a stay.
        EXPECT_NEAR(exit - enter, 12, 1);
        // The step of the enter already has a stay and the step of the exit has none. An enter in
        // step 19 and an exit in step 31 would give stays in steps 19 to 30, which is twelve.
        EXPECT_EQ(log->Count("TriggerStay"), exit - enter);
        for (auto& c : log->seen) {
            if (c.what == "TriggerStay") {
                EXPECT_TRUE(c.step >= enter && c.step < exit);
            }
        }
        EXPECT_EQ(log->Count("CollisionEnter"), 0);
    }
    EXPECT_EQ(pocket.First("TriggerEnter")->other, "piece");
    EXPECT_EQ(pieceLog.First("TriggerEnter")->other, "pocket");
    // A trigger never deflects what passes through it.
    EXPECT_NEAR(piece.GetComponent<Rigidbody2D>()->velocity().x, 2.0f, 1e-4f);
    // Also shows that no gravity acts on the piece, since its y velocity stays at zero.
    EXPECT_NEAR(piece.GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, CollisionEnterCarriesTheClosingVelocityOnBothSides) {
    GameObject& a = Disc("a", {-0.5f, 0}, 0.1f, {3, 0});
    GameObject& b = Disc("b", {0.5f, 0}, 0.1f, {-3, 0});
    // With bounciness the discs part after the impact, so that an exit follows the enter within
    // the 30 steps.
    a.GetComponent<Collider2D>()->SetBounciness(0.8f);
    b.GetComponent<Collider2D>()->SetBounciness(0.8f);
    auto& logA = a.AddComponent<ContactLog>();
    auto& logB = b.AddComponent<ContactLog>();
    Steps(30);
    ASSERT_EQ(logA.Count("CollisionEnter"), 1);
    ASSERT_EQ(logB.Count("CollisionEnter"), 1);
    EXPECT_EQ(logA.Count("CollisionExit"), 1);
    EXPECT_EQ(logB.Count("CollisionExit"), 1);
    // Taken before the impact was resolved: the full closing speed, seen from each side.
    EXPECT_NEAR(logA.First("CollisionEnter")->relativeVelocity.x, -6.0f, 1e-3f);
    // The value is the other body's velocity minus the receiver's own: 3 - (-3) = 6 for b, and -3
    // - 3 = -6 for a.
    EXPECT_NEAR(logB.First("CollisionEnter")->relativeVelocity.x, 6.0f, 1e-3f);
    EXPECT_EQ(logA.lastCollision.gameObject, &b);
    EXPECT_EQ(logA.lastCollision.rigidbody, b.GetComponent<Rigidbody2D>());
    EXPECT_EQ(logA.lastCollision.collider, b.GetComponent<Collider2D>());
    // In the data a receives, collider is the one it ran into and otherCollider is its own.
    EXPECT_EQ(logA.lastCollision.otherCollider, a.GetComponent<Collider2D>());
    // Equal discs at equal speeds meet halfway, so the contact lies near x = 0. The tolerance
    // covers the distance they may travel within a step.
    EXPECT_NEAR(logA.lastCollision.contactPoint.x, 0.0f, 0.05f);
    EXPECT_EQ(logA.Count("TriggerEnter"), 0);
}

// Bounciness of the two surfaces, the share of the speed that should come back, and the speed of
// approach. In each case used below, expected is the smaller of disc and wall.
struct BounceCase {
    float disc, wall, expected;
    float speed;
};

// Joins the fixture's helpers with a test parameter, so that every material case runs on a fresh
// engine.
class BounceTest : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceTest, ReboundTakesTheLessBouncySurface) {
    const BounceCase& k = GetParam();
    Wall("frame", {1, 0}, {0.2f, 4}, k.wall);
    GameObject& disc = Disc("disc", {0, 0}, 0.11f, {k.speed, 0});
    disc.GetComponent<Collider2D>()->SetBounciness(k.disc);
    disc.GetComponent<Collider2D>()->SetFriction(0);
    // Time to cover 1.5 units plus 10 steps, which takes the disc past the impact at any of the
    // speeds used. At 4 units/s that is 18 + 10 = 28 steps, at 0.3 about 260.
    Steps(static_cast<int>(1.5f / k.speed / 0.02f) + 10);
    Vector2 v = disc.GetComponent<Rigidbody2D>()->velocity();
    // With an expected rebound of 0 the disc just stops at the wall, so the sign of its velocity
    // says nothing.
    if (k.expected > 0) {
        EXPECT_LT(v.x, 0) << "the disc came back";
    }
    // The rebound is compared as a share of the approach speed. Going in at 4 and coming back at
    // -3 gives 0.75.
    EXPECT_NEAR(-v.x / k.speed, k.expected, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Materials, BounceTest,
                         ::testing::Values(BounceCase{0.9f, 0.75f, 0.75f, 4}, BounceCase{0.9f, 0.9f, 0.9f, 4},
                                           BounceCase{0.5f, 1.0f, 0.5f, 4},
                                           // far below Box2D's default threshold of 1 unit/s
                                           BounceCase{0.9f, 0.9f, 0.9f, 0.3f}, BounceCase{0.f, 0.f, 0.f, 4}));

TEST_F(PhysicsTest, DiscsExchangeMomentumWithRestitution) {
    GameObject& striker = Disc("striker", {-0.5f, 0}, 0.145f, {4, 0});
    GameObject& piece = Disc("piece", {0.3f, 0}, 0.11f);
    // The piece keeps the default mass, which the momentum check below counts as 1.
    striker.GetComponent<Rigidbody2D>()->mass = 2.8f;
    for (GameObject* g : {&striker, &piece}) {
        g->GetComponent<Collider2D>()->SetBounciness(0.9f);
        g->GetComponent<Collider2D>()->SetFriction(0);
    }
    // The gap of 0.545 units closes in about 7 steps, so the velocities read afterwards are those
    // after the impact.
    Steps(25);
    float vs = striker.GetComponent<Rigidbody2D>()->velocity().x;
    float vp = piece.GetComponent<Rigidbody2D>()->velocity().x;
    EXPECT_NEAR(2.8f * vs + vp, 2.8f * 4, 1e-2f) << "momentum kept";
    // Together the two checks fix both speeds: with 2.8 * vs + vp = 11.2 and vp - vs = 3.6, the
    // striker goes on at 2 and the piece leaves at 5.6.
    EXPECT_NEAR(vp - vs, 0.9f * 4, 0.05f) << "separation speed = e x closing speed";
}

TEST_F(PhysicsTest, SurfaceFrictionStopsABodyWithoutEverReversingIt) {
    GameObject& go = Disc("piece", {0, 0}, 0.11f, {2, 0});
    auto& rb = *go.GetComponent<Rigidbody2D>();
    rb.surfaceFriction = 1;  // units/s²: stops after 2 s and 2 units
    // Stepped one by one so that the sign is checked after every step. The body should stop after
    // about 100 steps, and the remaining 50 show that friction does not start pushing it
    // backwards.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        ASSERT_GE(rb.velocity().x, 0) << "step " << i;
    }
    // Compared exactly: friction must end in a full stop, not in a small leftover speed.
    EXPECT_EQ(rb.velocity().x, 0);
    EXPECT_NEAR(go.transform().position().x, 2.0f, 0.03f);
}

TEST_F(PhysicsTest, DragDecaysVelocityExponentially) {
    GameObject& go = Disc("piece", {0, 0}, 0.11f, {2, 0});
    auto& rb = *go.GetComponent<Rigidbody2D>();
    rb.drag = 2;
    Steps(50);  // one second
    // Exact decay gives 2 * e^-2 = 0.271. The tolerance leaves room for decay applied step by
    // step: dividing by 1.04 in each of 50 steps would give 0.281.
    EXPECT_NEAR(rb.velocity().x, 2 * std::exp(-2.0f), 0.02f);
}

// A constraint setting and which of the three motions should remain possible under it.
struct FreezeCase {
    int constraints;
    bool xMoves, yMoves, turns;
};

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesHold) {
    const FreezeCase& k = GetParam();
    GameObject& go = Disc("piece", {0, 0}, 0.11f);
    auto& rb = *go.GetComponent<Rigidbody2D>();
    // Set first, so the constraints have to hold against all three kinds of push that follow: a
    // set velocity, a spin and an impulse.
    rb.SetConstraints(k.constraints);
    rb.SetVelocity({1, 1});
    rb.SetAngularVelocity(90);
    rb.AddForce({0.5f, 0.5f}, ForceMode2D::Impulse);
    // Half a second. A free axis moves at 1 + 0.5 = 1.5 units/s and covers 0.75 units, and a free
    // rotation turns 45 degrees, both far beyond the thresholds of 0.1 and 1 below.
    Steps(25);
    Vector3 p = go.transform().position();
    EXPECT_EQ(std::fabs(p.x) > 0.1f, k.xMoves);
    EXPECT_EQ(std::fabs(p.y) > 0.1f, k.yMoves);
    EXPECT_EQ(std::fabs(go.transform().eulerZ()) > 1, k.turns);
    if (!k.xMoves) {
        // A frozen axis must not drift at all, hence the exact comparison.
        EXPECT_EQ(p.x, 0);
    }
    if (!k.yMoves) {
        EXPECT_EQ(p.y, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, FreezeTest,
    ::testing::Values(FreezeCase{RigidbodyConstraints2D::None, true, true, true},
                      FreezeCase{RigidbodyConstraints2D::FreezePositionX, false, true, true},
                      FreezeCase{RigidbodyConstraints2D::FreezePositionY, true, false, true},
                      FreezeCase{RigidbodyConstraints2D::FreezeRotation, true, true, false},
                      FreezeCase{RigidbodyConstraints2D::FreezeAll, false, false, false}));

TEST_F(PhysicsTest, FullyFrozenPieceStandsLikeAWallAndStillReportsContacts) {
    GameObject& frozen = Disc("frozen", {0.5f, 0}, 0.11f);
    frozen.GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    frozen.GetComponent<Collider2D>()->SetBounciness(1);
    auto& log = frozen.AddComponent<ContactLog>();
    GameObject& striker = Disc("striker", {0, 0}, 0.11f, {3, 0});
    striker.GetComponent<Collider2D>()->SetBounciness(1);
    Steps(20);
    EXPECT_EQ(log.Count("CollisionEnter"), 1);
    EXPECT_EQ(frozen.transform().position().x, 0.5f);
    // The speed comes back whole, as from an immovable wall. Had the disc been free, two equal
    // masses would have swapped velocities and left the striker almost at rest.
    EXPECT_NEAR(striker.GetComponent<Rigidbody2D>()->velocity().x, -3.0f, 0.05f);
    // Cleared again, it moves when struck.
    frozen.GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::None);
    // The same shot is repeated from the same start, so the constraints are what differs between
    // the two runs.
    striker.GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
    striker.transform().SetPosition({0, 0, 0});
    Steps(20);
    EXPECT_GT(frozen.transform().position().x, 0.6f);
}

TEST_F(PhysicsTest, KinematicBodyKeepsItsCourseAndPushesDynamicOnes) {
    GameObject& pusher = Disc("pusher", {-0.5f, 0}, 0.11f);
    auto& rb = *pusher.GetComponent<Rigidbody2D>();
    rb.SetKinematic(true);
    EXPECT_EQ(rb.bodyType(), RigidbodyType2D::Kinematic);
    rb.SetVelocity({2, 0});
    GameObject& piece = Disc("piece", {0, 0}, 0.11f);
    Steps(50);
    // -0.5 plus one second at 2 units/s. Meeting the piece on the way must not slow the pusher.
    EXPECT_NEAR(pusher.transform().position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 2, 1e-5f);
    // The piece must be ahead of the pusher. With centres 0.22 apart when they touch, it lies at
    // 1.72 or further; 1.6 leaves some slack.
    EXPECT_GT(piece.transform().position().x, 1.6f);

    for (Vector2 target : {Vector2{1.2f, 0.5f}, Vector2{-1, 1}}) {  // a glide, then a jump
        // The target must be reached exactly within the next step, however far away it is.
        rb.MovePosition(target);
        Steps(1);
        EXPECT_NEAR(pusher.transform().position().x, target.x, 1e-4f);
        EXPECT_NEAR(pusher.transform().position().y, target.y, 1e-4f);
    }
    // The speed needed for the move must not stay behind: going from x = 1.2 to -1 in one step of
    // 0.02 s amounts to -110 units/s.
    EXPECT_NEAR(rb.velocity().x, 2, 1e-5f) << "its own velocity resumes";

    rb.SetKinematic(false);
    EXPECT_EQ(rb.bodyType(), RigidbodyType2D::Dynamic);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject& go = Disc("piece", {0, 0}, 0.11f, {1, 0});
    Steps(5);
    go.transform().SetPosition({2, -1, 0.5f});
    // Five steps at 1 unit/s make 0.1. Setting the transform has not reached the body yet, so it
    // still reports the old place.
    EXPECT_NEAR(go.GetComponent<Rigidbody2D>()->position().x, 0.1f, 1e-4f)
        << "the body moves at the next step";
    Steps(1);
    // The new place is taken over before the step moves the body, which then adds its own 0.02
    // units: 2 + 0.02.
    EXPECT_NEAR(go.transform().position().x, 2.02f, 1e-4f);
    EXPECT_NEAR(go.transform().position().y, -1, 1e-4f);
    EXPECT_EQ(go.transform().position().z, 0.5f) << "depth is the game's own";
    EXPECT_NEAR(go.GetComponent<Rigidbody2D>()->velocity().x, 1, 1e-5f);
}

TEST_F(PhysicsTest, OverlapPointFindsTheNearestColliderUnderThePoint) {
    GameObject& pocket = StaticCircle("pocket", {1, 1}, 0.2f, true);
    GameObject& low = StaticCircle("low", {0, 0}, 0.3f, false);
    GameObject& high = StaticCircle("high", {0.1f, 0}, 0.3f, false);
    high.transform().SetPosition({0.1f, 0, -1});  // nearer the camera
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 1}), pocket.GetComponent<Collider2D>()) << "triggers are hit";
    // The point lies in both circles, and the lower z of "high" decides.
    EXPECT_EQ(Physics2D::OverlapPoint({0.05f, 0}), high.GetComponent<Collider2D>());
    // This point is 0.35 from the centre of "high", outside its radius of 0.3, so "low" is the
    // only one left.
    EXPECT_EQ(Physics2D::OverlapPoint({-0.25f, 0}), low.GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.05f, 0}).size(), 2u);
    EXPECT_TRUE(low.GetComponent<Collider2D>()->OverlapPoint({-0.25f, 0}));
    EXPECT_FALSE(low.GetComponent<Collider2D>()->OverlapPoint({0.5f, 0}));

    // Moved by game code and asked at once, without a step in between.
    low.transform().SetPosition({-2, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0.1f}), low.GetComponent<Collider2D>());
    high.GetComponent<Collider2D>()->SetEnabled(false);
    // "low" has moved away and "high" is disabled, so both former candidates must be missing from
    // the query.
    EXPECT_EQ(Physics2D::OverlapPoint({0.05f, 0}), nullptr);
    // The centres are 0.316 apart, less than the 0.35 that the radii add up to. The next query is
    // 0.51 away and misses.
    EXPECT_EQ(Physics2D::OverlapCircle({0.9f, 0.7f}, 0.15f), pocket.GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({0.9f, 0.5f}, 0.15f), nullptr);
}

TEST_F(PhysicsTest, CircleRadiusFollowsTheTransformScale) {
    GameObject& striker = StaticCircle("striker", {0, 0}, 0.5f, false);
    auto* circle = striker.GetComponent<CircleCollider2D>();
    EXPECT_NE(Physics2D::OverlapPoint({0.4f, 0}), nullptr);
    striker.transform().SetLocalScale({0.4f, 0.4f, 0.4f});
    // The collider's own radius stays 0.5; the world radius is that times the scale, 0.5 * 0.4 =
    // 0.2. The point at 0.4 thus falls outside and the one at 0.15 stays inside.
    EXPECT_FLOAT_EQ(circle->worldRadius(), 0.2f);
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({0.15f, 0}), nullptr);
}

TEST_F(PhysicsTest, DisablingAColliderEndsItsContactsAtOnceAndEnablingStartsThemAgain) {
    auto& pocketLog = StaticCircle("pocket", {0, 0}, 0.3f, true).AddComponent<ContactLog>();
    GameObject& piece = Disc("piece", {0, 0}, 0.1f);
    auto& pieceLog = piece.AddComponent<ContactLog>();
    Steps(3);
    ASSERT_EQ(pocketLog.Count("TriggerEnter"), 1);
    // The exit is sent from within this call, so the checks that follow need no step in between.
    piece.GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(pocketLog.Count("TriggerExit"), 1) << "sent at once";
    EXPECT_EQ(pieceLog.Count("TriggerExit"), 1);
    // Taken after the disabling. The number must stand still over the next five steps although the
    // circles still lie over each other.
    int stays = pocketLog.Count("TriggerStay");
    Steps(5);
    EXPECT_EQ(pocketLog.Count("TriggerStay"), stays);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), Physics2D::OverlapPoint({0.25f, 0}));
    piece.GetComponent<Collider2D>()->SetEnabled(true);
    Steps(1);
    // Enabling sends nothing by itself in this check; the new enter is counted after one step, as
    // for a fresh contact.
    EXPECT_EQ(pocketLog.Count("TriggerEnter"), 2);
    EXPECT_EQ(pocketLog.Count("TriggerExit"), 1);
    // Deactivating the object does the same.
    piece.SetActive(false);
    // Again no step is run: deactivating the object sends the exit directly.
    EXPECT_EQ(pocketLog.Count("TriggerExit"), 2);
}

TEST_F(PhysicsTest, PocketingInsideAStayCallbackIsSafe) {
    // A pocket that pins the piece, makes it a trigger and switches its collider off from
    // inside the callback, as a pocket handler does.
    GameObject& pocket = StaticCircle("pocket", {0, 0}, 0.15f, true);
    auto& log = pocket.AddComponent<ContactLog>();
    GameObject& piece = Disc("piece", {-0.6f, 0}, 0.11f, {3, 0});
    auto& pieceLog = piece.AddComponent<ContactLog>();
    log.onEvent = [&](const std::string& what, Collider2D& other) {
        // The enter comes first and is let through. This test also ignores the exit that the
        // handler itself causes below, so the handler does not run its changes twice.
        if (what != "TriggerStay") return;
        other.SetTrigger(true);
        auto* rb = other.attachedRigidbody();
        // Within a lambda a failed ASSERT leaves only the lambda, which is enough to keep the null
        // pointer from being used below.
        ASSERT_NE(rb, nullptr);
        rb->SetVelocity({});
        rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
        other.transform().SetPosition({0, 0, 0});
        other.transform().SetLocalScale({0.95f, 0.95f, 0.95f});
        // Ends the contact while its stay is still being reported, so the exit arrives nested
        // inside this callback.
        other.SetEnabled(false);
    };
    Steps(30);
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
    // The first stay switches the collider off, so a second one would mean that the contact
    // outlived it.
    EXPECT_EQ(log.Count("TriggerStay"), 1);
    // One exit in all: the nested one must not be followed by another when the step finishes its
    // own bookkeeping.
    EXPECT_EQ(log.Count("TriggerExit"), 1);
    EXPECT_EQ(pieceLog.Count("TriggerExit"), 1);
    // Exact, because the piece was placed at the centre with all axes frozen and its velocity
    // cleared.
    EXPECT_EQ(piece.transform().position().x, 0);
}

TEST_F(PhysicsTest, DestroyingObjectsFromCallbacksIsSafeAndSendsExit) {
    auto& wallLog = Wall("frame", {1, 0}, {0.2f, 4}, 0.5f).AddComponent<ContactLog>();
    // The zone already covers the pieces at their start and reaches beyond the frame's near side,
    // so they are still inside it when they hit the frame. Its exits therefore come from their
    // destruction.
    auto& triggerLog = StaticCircle("zone", {0, 0}, 1.5f, true).AddComponent<ContactLog>();
    std::vector<GameObject*> pieces;
    // Placed 0.25 apart with a diameter of 0.2, so the pieces fly side by side without touching.
    for (int i = 0; i < 5; ++i)
        pieces.push_back(&Disc("p" + std::to_string(i), {0, -0.5f + 0.25f * i}, 0.1f, {3, 0}));
    wallLog.onEvent = [&](const std::string& what, Collider2D& other) {
        // Destroy waits for the end of the frame, so the other collider stays valid for the rest
        // of the callback and the step.
        if (what == "CollisionEnter") GameObject::Destroy(&other.gameObject());
    };
    Steps(30);
    EXPECT_EQ(wallLog.Count("CollisionEnter"), 5);
    EXPECT_EQ(wallLog.Count("CollisionExit"), 5);
    // The frame stands inside the zone as well, but two static colliders do not report each other,
    // so the five pieces are all that is counted.
    EXPECT_EQ(triggerLog.Count("TriggerEnter"), 5);
    EXPECT_EQ(triggerLog.Count("TriggerExit"), 5);
    EXPECT_EQ(scene().Find("p0"), nullptr);
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 2u) << "only the frame's and the zone's static bodies remain";
}

TEST_F(PhysicsTest, SwitchingTriggerWhileOverlappingChangesTheKindOfContact) {
    GameObject& striker = Disc("striker", {0, 0}, 0.145f);
    striker.GetComponent<Collider2D>()->SetTrigger(true);
    striker.GetComponent<Rigidbody2D>()->SetKinematic(true);
    // The radii add up to 0.255 at a distance of 0.2, so the discs overlap from the first step.
    GameObject& piece = Disc("piece", {0.2f, 0}, 0.11f);
    auto& log = striker.AddComponent<ContactLog>();
    Steps(2);
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
    striker.GetComponent<Collider2D>()->SetTrigger(false);
    Steps(2);
    // Turning solid is not a silent change: the trigger contact is closed with an exit before the
    // same pair counts as a collision.
    EXPECT_EQ(log.Count("TriggerExit"), 1);
    EXPECT_EQ(log.Count("CollisionEnter"), 1);
    // The striker is kinematic and does not give way, so the piece has to do all the moving.
    EXPECT_GT(piece.transform().position().x, 0.2f) << "solid again: the overlap is pushed apart";
}

TEST_F(PhysicsTest, ColliderOnAChildMovesWithTheParentBodyAndReportsToBoth) {
    GameObject& ball = Disc("ball", {0, 0}, 0.145f, {1, 0});
    GameObject& touch = scene().CreateObject("touch", &ball);
    touch.transform().SetLocalPosition({0.5f, 0, 0});
    auto& area = touch.AddComponent<CircleCollider2D>();
    area.SetRadius(0.1f);
    area.SetTrigger(true);
    // The child has no body of its own, so its collider belongs to the nearest one above it, the
    // ball's.
    EXPECT_EQ(area.attachedRigidbody(), ball.GetComponent<Rigidbody2D>());
    auto& touchLog = touch.AddComponent<ContactLog>();
    auto& ballLog = ball.AddComponent<ContactLog>();
    GameObject& marker = StaticCircle("marker", {1.5f, 0}, 0.05f, true);
    (void)marker;
    Steps(50);  // the child passes the marker at x = 1.5 when the ball is at 1.0
    EXPECT_NEAR(touch.transform().position().x, 1.5f, 1e-3f);
    EXPECT_EQ(touchLog.Count("TriggerEnter"), 1);
    // The ball's own circle reaches only to x = 1.145 while the marker begins at 1.45, so this
    // enter can only come from the child's collider.
    EXPECT_EQ(ballLog.Count("TriggerEnter"), 1);
    EXPECT_NE(Physics2D::OverlapPoint(touch.transform().position()), nullptr);
}

TEST_F(PhysicsTest, ColliderAddedBeforeItsBodyIsCarriedByIt) {
    GameObject& go = scene().CreateObject("piece");
    // Static at this point, since there is no body yet. Adding one must take the collider over, or
    // it would stay at the origin while the body moves off.
    go.AddComponent<CircleCollider2D>().SetRadius(0.1f);
    auto& rb = go.AddComponent<Rigidbody2D>();
    rb.SetVelocity({1, 0});
    Steps(50);
    EXPECT_NEAR(go.transform().position().x, 1, 1e-3f);
    EXPECT_EQ(go.GetComponent<Collider2D>()->attachedRigidbody(), &rb);
    EXPECT_TRUE(go.GetComponent<Collider2D>()->OverlapPoint({1, 0}));
}

TEST_F(PhysicsTest, BulletStrikerDoesNotTunnelThroughACushion) {
    GameObject& cushion = scene().CreateObject("cushion");
    cushion.AddComponent<EdgeCollider2D>().SetPoints({{1, -3}, {1, 3}});
    // At 90 units/s one step covers 1.8 units, from x = 0 to beyond the edge at x = 1. The edge
    // has no thickness, so comparing positions at the ends of steps would miss it.
    GameObject& striker = Disc("striker", {0, 0}, 0.145f, {90, 0});
    striker.GetComponent<Rigidbody2D>()->SetBullet(true);
    Steps(3);
    EXPECT_LT(striker.transform().position().x, 1);
}

TEST_F(PhysicsTest, SleepAndWake) {
    GameObject& go = Disc("piece", {0, 0}, 0.11f, {1, 0});
    auto& rb = *go.GetComponent<Rigidbody2D>();
    rb.Sleep();
    EXPECT_TRUE(rb.IsSleeping());
    Steps(5);
    EXPECT_EQ(go.transform().position().x, 0);
    rb.WakeUp();
    // Given again after waking, so the expected 0.1 units over five steps do not depend on whether
    // sleep kept the earlier velocity.
    rb.SetVelocity({1, 0});
    Steps(5);
    EXPECT_NEAR(go.transform().position().x, 0.1f, 1e-4f);
}

// A push given once per step for a number of steps, and the speed it should lead to. An impulse
// adds push / mass at once; a force adds push / mass * 0.02 in each step.
struct PushCase {
    float mass;
    Vector2 push;
    ForceMode2D mode;
    int steps;
    float expectedSpeed;
};

class PushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, ForcesAndImpulsesRespectMass) {
    const PushCase& k = GetParam();
    GameObject& go = Disc("piece", {0, 0}, 0.11f);
    auto& rb = *go.GetComponent<Rigidbody2D>();
    rb.mass = k.mass;
    Steps(1);  // the mass reaches the body at the step
    for (int i = 0; i < k.steps; ++i) {
        rb.AddForce(k.push, k.mode);  // forces last one step, as in FixedUpdate
        Steps(1);
    }
    // For example, a force of 2.8 on a mass of 2.8 over 50 steps gives 1 * 0.02 * 50 = 1. A force
    // of 1 on a mass of 0.5 needs half as many steps for the same speed.
    EXPECT_NEAR(rb.velocity().x, k.expectedSpeed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Mass, PushTest,
                         ::testing::Values(PushCase{1, {1, 0}, ForceMode2D::Impulse, 1, 1},
                                           PushCase{2.8f, {2.8f, 0}, ForceMode2D::Impulse, 1, 1},
                                           PushCase{2.8f, {2.8f, 0}, ForceMode2D::Force, 50, 1},
                                           PushCase{0.5f, {1, 0}, ForceMode2D::Force, 25, 1}));

TEST_F(PhysicsTest, StaticBodyStaysPutAndStillCollides) {
    GameObject& post = Disc("post", {0.5f, 0}, 0.11f);
    auto& rb = *post.GetComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Static);
    // A static body must ignore this velocity, which the exact position check below confirms.
    rb.SetVelocity({5, 0});
    auto& log = post.AddComponent<ContactLog>();
    GameObject& piece = Disc("piece", {0, 0}, 0.11f, {2, 0});
    piece.GetComponent<Collider2D>()->SetBounciness(0.5f);
    post.GetComponent<Collider2D>()->SetBounciness(0.5f);
    Steps(20);
    EXPECT_EQ(post.transform().position().x, 0.5f);
    EXPECT_EQ(log.Count("CollisionEnter"), 1);
    EXPECT_LT(piece.GetComponent<Rigidbody2D>()->velocity().x, 0);
}

TEST_F(PhysicsTest, TwoTriggersMeetingReportEachOther) {
    GameObject& a = Disc("a", {-0.5f, 0}, 0.1f, {2, 0});
    a.GetComponent<Collider2D>()->SetTrigger(true);
    auto& zone = StaticCircle("zone", {0, 0}, 0.1f, true).AddComponent<ContactLog>();
    // The circles touch after 0.3 units, which is step 8 at 0.04 units a step, so they are still
    // overlapping when the test ends.
    Steps(10);
    EXPECT_EQ(zone.Count("TriggerEnter"), 1);
}

TEST_F(PhysicsTest, DisabledComponentsStillHearContactsLikeTheEngineItMimics) {
    auto& log = StaticCircle("pocket", {0, 0}, 0.2f, true).AddComponent<ContactLog>();
    // Disables the recording component, not the collider, so contacts still arise; the question is
    // whether the component is told.
    log.SetEnabled(false);
    Disc("piece", {0, 0}, 0.1f);
    Steps(1);
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsColliderStatic) {
    GameObject& go = Disc("piece", {0, 0}, 0.11f, {1, 0});
    auto* collider = go.GetComponent<Collider2D>();
    Steps(10);
    GameObject::Destroy(go.GetComponent<Rigidbody2D>());
    // The removal is deferred like that of whole objects, so a frame must end before the collider
    // has lost its body.
    Frames(1);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    // Read after the body is gone, because it may still have moved in the frame that removed it.
    Vector3 at = go.transform().position();
    Steps(10);
    EXPECT_EQ(go.transform().position().x, at.x);
    EXPECT_EQ(Physics2D::OverlapPoint({at.x, at.y}), collider);
    // A piece sliding into it now meets a fixed obstacle.
    auto& log = go.AddComponent<ContactLog>();
    // Starts 0.28 units short of touching and needs about 7 of the 20 steps to get there.
    Disc("other", {at.x - 0.5f, 0}, 0.11f, {2, 0});
    Steps(20);
    EXPECT_EQ(log.Count("CollisionEnter"), 1);
}

TEST_F(PhysicsTest, LoadingASceneRemovesEveryBody) {
    Scene::Register("physics-a", [](Scene& s) {
        for (int i = 0; i < 5; ++i) {
            GameObject& go = s.CreateObject("piece");
            go.transform().SetPosition({0.3f * i, 0, 0});
            go.AddComponent<Rigidbody2D>();
            go.AddComponent<CircleCollider2D>().SetRadius(0.1f);
        }
        s.CreateObject("frame").AddComponent<EdgeCollider2D>().SetPoints({{-1, -1}, {1, -1}, {1, 1}});
    });
    Scene::Register("physics-b", [](Scene& s) { s.CreateObject("empty"); });
    scene().LoadScene("physics-a");
    Frames(3);
    // One body for each of the five pieces and one static body for the edge collider, which has no
    // Rigidbody2D.
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 6u);
    scene().LoadScene("physics-b");
    Frames(3);
    // The object of the second scene has no collider or body, so anything left would come from the
    // first.
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 0u);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, SleepingBodyReactivatedInsideATriggerEntersAgain) {
    auto& zone = StaticCircle("zone", {0, 0}, 0.5f, true).AddComponent<ContactLog>();
    GameObject& piece = Disc("piece", {0.1f, 0}, 0.1f);
    // At rest for 1.2 s, longer than the half second after which Box2D puts a still body to sleep
    // by default.
    Steps(60);
    ASSERT_TRUE(piece.GetComponent<Rigidbody2D>()->IsSleeping());
    // One stay for each step, including the one with the enter, so neither the first step nor the
    // sleeping ones are left out.
    EXPECT_EQ(zone.Count("TriggerStay"), 60) << "a sleeping overlap still stays";
    piece.SetActive(false);
    EXPECT_EQ(zone.Count("TriggerExit"), 1);
    // Moved while inactive, to a place still inside the zone. The second enter thus comes from the
    // reactivation and not from crossing the border.
    piece.transform().SetPosition({-0.2f, 0, 0});
    piece.SetActive(true);
    Steps(1);
    EXPECT_EQ(zone.Count("TriggerEnter"), 2);
    // A static collider appearing over a sleeping body is noticed too.
    Steps(60);
    auto& late = StaticCircle("late", {-0.2f, 0}, 0.2f, true).AddComponent<ContactLog>();
    // Nothing moves here, so the new overlap has to be found although the piece has gone back to
    // sleep.
    Steps(1);
    EXPECT_EQ(late.Count("TriggerEnter"), 1);
}

TEST_F(PhysicsTest, TriggerChildDoesNotShiftTheCentreOfMass) {
    GameObject& ball = Disc("ball", {0, 0}, 0.145f);
    GameObject& touch = scene().CreateObject("touch", &ball);
    touch.transform().SetLocalPosition({0.4f, 0, 0});
    auto& area = touch.AddComponent<CircleCollider2D>();
    area.SetRadius(0.3f);
    // A trigger must add no mass. If it did, the centre of mass would lie to the right of x = 0
    // and the hit along x = 0 would turn the ball.
    area.SetTrigger(true);
    // Struck head-on through its centre, it must not spin.
    GameObject& piece = Disc("piece", {0, -0.6f}, 0.11f, {0, 2});
    // Without friction the impact acts along the line between the centres, so it has no sideways
    // part that could cause a spin.
    piece.GetComponent<Collider2D>()->SetFriction(0);
    ball.GetComponent<Collider2D>()->SetFriction(0);
    Steps(30);
    // Makes sure that the hit took place; without it the two checks for zero would also pass on a
    // ball that was never touched.
    EXPECT_GT(ball.GetComponent<Rigidbody2D>()->velocity().y, 0.5f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->angularVelocity(), 0, 1e-3f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->velocity().x, 0, 1e-4f);
}

TEST_F(PhysicsTest, ChildColliderFollowsASpinningBody) {
    GameObject& ball = Disc("ball", {0, 0}, 0.145f);
    ball.GetComponent<Rigidbody2D>()->SetAngularVelocity(200);
    GameObject& arm = scene().CreateObject("arm", &ball);
    // The arm circles at a distance of 0.316, well inside the zone's radius of 1, so the turn
    // itself gives no reason for an exit.
    arm.transform().SetLocalPosition({0.3f, 0.1f, 0});
    auto& tip = arm.AddComponent<CircleCollider2D>();
    tip.SetRadius(0.05f);
    tip.SetTrigger(true);
    auto& zone = StaticCircle("zone", {0, 0}, 1, true).AddComponent<ContactLog>();
    Steps(100);
    EXPECT_EQ(zone.Count("TriggerEnter"), 2) << "the ball and the arm, once each";
    EXPECT_EQ(zone.Count("TriggerExit"), 0);
    // Two seconds at 200 degrees/s make about 400 degrees, so the angle must count on past a full
    // turn; wrapped, it would read 40.
    EXPECT_GT(std::fabs(ball.transform().eulerZ()), 300);
    // The arm's collider follows the turn.
    EXPECT_TRUE(tip.OverlapPoint(arm.transform().position()));
}

}  // namespace

namespace {
// Notes where its object is when the frame is drawn.
class DrawnAt : public Component {
  public:
    std::vector<Vector2> drawn;
    bool IsDrawable() const override { return true; }
    // Uses the renderer for nothing. While a frame is drawn, the transform may hold an
    // interpolated pose, which cannot be seen from outside after Step returns.
    void Draw(Renderer&) override { drawn.push_back(transform().position()); }
};
}  // namespace

TEST_F(PhysicsTest, InterpolatedBodiesAreDrawnBetweenStepsEveryFrameWhileGameCodeSeesTheSteppedPose) {
    // 60 frames a second over 50 steps a second: one frame in six has no step of its own.
    frontend_.SetRenderer(RendererSdl::CreateOffscreen(32, 32));
    struct Case {
        bool interpolation;
        bool smooth;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        // Starts at -3 and moves at 3 units/s, so after 60 frames it should be near x = 0 in both
        // runs.
        GameObject& disc = Disc(c.interpolation ? "smooth" : "stepped", {-3, 0}, 0.1f, {3, 0});
        disc.GetComponent<Rigidbody2D>()->interpolation = c.interpolation;
        auto& probe = disc.AddComponent<DrawnAt>();
        int uneven = 0;
        for (int frame = 0; frame < 60; ++frame) {
            engine_->Step();
            // Outside drawing the transform is where the last step put the body.
            ASSERT_EQ(Vector2(disc.transform().position()), disc.GetComponent<Rigidbody2D>()->position());
            // The difference needs a frame before it, and the first frames are left out because
            // motion is only just starting there.
            if (frame < 2) continue;
            float step =
                (probe.drawn[static_cast<size_t>(frame)] - probe.drawn[static_cast<size_t>(frame) - 1]).x;
            // An even frame moves 0.05 units, with 0.0125 allowed either way. Without
            // interpolation a frame with a step moves 0.06, which passes, and one without a step
            // moves 0, which counts as uneven.
            uneven += std::fabs(step - 3.0f / 60.0f) > 0.25f * 3.0f / 60.0f;
        }
        // Works both ways: the interpolated disc may have no uneven frame, and the plain one must
        // have at least one, which shows that the measurement can tell them apart.
        EXPECT_EQ(uneven == 0, c.smooth) << disc.name << ": " << uneven << " uneven frames";
        // Drawing never disturbed the motion: a second at 3 units/s.
        EXPECT_NEAR(disc.transform().position().x, 0, 0.07f) << disc.name;
        // Removed before the next run, with a frame to carry it out, so that the second disc does
        // not start inside the first one's path.
        GameObject::Destroy(&disc);
        Frames(1);
    }
    frontend_.SetRenderer(nullptr);
}
