/*
 * Runs the calls that freeze, free and repair the pieces on the board, using small pieces built in
 * the fixture's scene. The calls take no arguments and find the pieces in the scene themselves, so
 * each test first creates its objects and lets a frame pass. The results are then read from the
 * bodies, the colliders and the captured log.
 */
#include <gtest/gtest.h>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "game/core/BoardPhysics.h"
#include "tests/engine/EngineFixture.h"

namespace game {
namespace {

using engine::RigidbodyConstraints2D;

class BoardPhysicsTest : public EngineFixture {
  protected:
    // Builds a complete piece with a body and a circle collider. Tests keep the pieces further
    // apart than one diameter, 0.2192, so that contacts do not disturb the positions they check.
    engine::GameObject& Piece(const std::string& name, engine::Vector2 at, const std::string& tag = "Puck") {
        auto& o = scene().CreateObject(name);
        o.tag = tag;
        o.transform().SetPosition({at.x, at.y, 0});
        o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<engine::CircleCollider2D>().SetRadius(0.1096f);
        return o;
    }
    // Dereferences the body without a check, so it may only be used on objects that have one.
    static engine::Rigidbody2D& Body(engine::GameObject& o) { return *o.GetComponent<engine::Rigidbody2D>(); }
};

TEST_F(BoardPhysicsTest, StaticHoldsEveryPieceButNotTheStrikerAndDynamicFreesThem) {
    auto& a = Piece("a", {0, 0});
    auto& b = Piece("b", {1, 0});
    auto& striker = Piece("striker", {0, -1.741f}, "Player");
    Frames(1);

    BoardPhysics::RBStaticSet();
    EXPECT_EQ(Body(a).constraints(), RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(Body(b).constraints(), RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(Body(striker).constraints(), RigidbodyConstraints2D::None);
    // The speed is given after the freeze, so the piece stays put only if the constraint holds it
    // against a moving body.
    Body(a).SetVelocity({3, 0});
    Frames(10);
    EXPECT_FLOAT_EQ(a.transform().position().x, 0.0f) << "a frozen piece does not move";

    BoardPhysics::RBDinamicSet();
    EXPECT_EQ(Body(a).constraints(), RigidbodyConstraints2D::None);
    Body(a).SetVelocity({-3, 0});
    Frames(10);
    EXPECT_LT(a.transform().position().x, -0.1f);
}

TEST_F(BoardPhysicsTest, PieceBeingDestroyedIsNotTouched) {
    auto& gone = Piece("gone", {0, 0});
    Frames(1);
    // Destruction takes effect later in the frame, so the object can still be read below. No frame
    // may run before the last check.
    engine::GameObject::Destroy(&gone);  // pocketed and destroyed this frame
    BoardPhysics::RBStaticSet();
    EXPECT_EQ(Body(gone).constraints(), RigidbodyConstraints2D::None);
}

// The bare piece lacks both components and gets two warnings. The one without a collider gets a
// single warning and still has its body freed, so a missing collider must not end the work on a
// piece.
TEST_F(BoardPhysicsTest, CheckRestoresCollidersAndFreesBodiesAndWarnsAboutIncompletePieces) {
    auto& pocketed = Piece("pocketed", {0, 0});
    auto& bare = scene().CreateObject("bare");
    bare.tag = "Puck";
    auto& noCollider = scene().CreateObject("noCollider");
    noCollider.tag = "Puck";
    noCollider.AddComponent<engine::Rigidbody2D>().SetConstraints(RigidbodyConstraints2D::FreezeAll);
    Frames(1);
    pocketed.GetComponent<engine::Collider2D>()->SetEnabled(false);
    Body(pocketed).SetConstraints(RigidbodyConstraints2D::FreezeAll);

    // Capturing starts after the setup, so the loop over the lines at the end judges only what the
    // check itself logged.
    engine::LogCapture log;
    BoardPhysics::CheckPuckColliders();

    EXPECT_TRUE(pocketed.GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(Body(pocketed).constraints(), RigidbodyConstraints2D::None);
    EXPECT_EQ(Body(noCollider).constraints(), RigidbodyConstraints2D::None) << "its body is still freed";
    EXPECT_TRUE(log.Contains("Collider2D not found on puck noCollider."));
    EXPECT_TRUE(log.Contains("Collider2D not found on puck bare."));
    EXPECT_TRUE(log.Contains("Rigidbody2D not found on puck bare."));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.first, engine::LogLevel::Warning);
}

}  // namespace
}  // namespace game
