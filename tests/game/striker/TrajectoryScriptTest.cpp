// The shared striker on the headless engine, not connected: a scripted finger aims and shoots.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "game/core/PuckColor.h"
#include "game/striker/AimMath.h"
#include "game/striker/HoleHandler.h"
#include "game/striker/MaskScript.h"
#include "game/striker/StrikerAnimator.h"
#include "game/striker/StrikerHost.h"
#include "game/striker/trajectoryScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;

namespace {
// Plays the match for the striker: a test sets turn, connected and views to choose the situation,
// then reads the counters and the list to see what was asked for. Being told something never
// changes its answers, so after FinishTurn it is still the player's turn until the test says
// otherwise.
class FakeHost : public StrikerHost {
public:
    bool turn = true;
    bool connected = false;
    int finished = 0;
    int judged = 0;
    std::vector<GameObject*> destroyedOverNetwork;
    // An id with no entry here makes ObjectOfView return nullptr, which is how a test plays a
    // message about an unknown piece.
    std::map<int, GameObject*> views;
    void RoundComplete() override { ++judged; }
    bool IsPlayerTurn() const override { return turn; }
    bool IsMatchOver() const override { return false; }
    bool IsConnected() const override { return connected; }
    void FinishTurn() override { ++finished; }
    void GoaledColor(const GoaledPuck&) override {}
    std::vector<engine::Rigidbody2D*> PieceBodies() const override { return {}; }
    // Notes the piece but leaves it alive, so a test can pocket the same object again and still
    // look at it afterwards.
    void DestroyOverNetwork(GameObject& piece) override { destroyedOverNetwork.push_back(&piece); }
    GameObject* ObjectOfView(int viewId) const override {
        auto it = views.find(viewId);
        return it == views.end() ? nullptr : it->second;
    }
};
}  // namespace

class TrajectoryScriptTest : public ::testing::Test {
protected:
    // Builds the least scene a striker needs. The host is made current and the camera, dots, touch
    // area and arrow exist before the striker's scripts are added, so the scripts find them
    // whenever they look. The two closing frames run before any test touches the striker.
    void SetUp() override {
        engine::Log::SetPrintEnabled(false);
        engine_ = std::make_unique<engine::Engine>(frontend_);
        StrikerHost::SetCurrent(&host);
        auto& scene = engine_->scene();
        auto& cam = scene.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>();
        GameObject& dots = scene.CreateObject("Trajectory Dots");
        // Names run from Dot (0) to Dot (39), the same range MaskScript accepts and as many as the
        // striker's own limit on dots.
        for (int i = 0; i < 40; ++i) {
            GameObject& d = scene.CreateObject("Dot (" + std::to_string(i) + ")", &dots);
            d.AddComponent<engine::SpriteRenderer>();
        }
        ball = &scene.CreateObject("Ball");
        ball->tag = "Player";
        ball->transform().SetPosition({0, -1.741f, 0});
        ball->AddComponent<engine::SpriteRenderer>();
        body = &ball->AddComponent<engine::Rigidbody2D>();
        auto& col = ball->AddComponent<engine::CircleCollider2D>();
        col.SetRadius(0.1423f);
        // The striker rests as a trigger; the test of the shot's end checks that it is one again
        // after AllStopped.
        col.SetTrigger(true);
        GameObject& touch = scene.CreateObject("BallMaster", ball);
        auto& tc = touch.AddComponent<engine::CircleCollider2D>();
        // Wider than the striker's own 0.1423, and a trigger as well, so the larger disc pushes no
        // pieces.
        tc.SetRadius(0.3f);
        tc.SetTrigger(true);
        scene.CreateObject("Arrow", ball).AddComponent<engine::SpriteRenderer>();
        aim = &ball->AddComponent<trajectoryScript>();
        motion = &ball->AddComponent<StrikerAnimator>();
        // Equal powers keep a straight pull straight and the sums easy: a pull of 0.2 is a force
        // of 0.2 × 8 = 1.6.
        aim->shootingPowerX = aim->shootingPowerY = 8;
        Frames(2);
    }
    // Members are destroyed in reverse order, so without the explicit reset the host would go
    // before the engine and leave the striker's components alive without it. The host is
    // unregistered first for the same reason: nothing may reach it through StrikerHost once the
    // test is over.
    void TearDown() override {
        StrikerHost::ClearCurrent(&host);
        engine_.reset();
        engine::Log::SetPrintEnabled(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step();
    }
    Vector2 Screen(Vector2 w) { return engine::Camera::main()->WorldToScreenPoint(w); }
    // Presses on the striker's centre and drags by `pull`, in world units, leaving the finger down
    // so the caller decides about the release. A pull of {0, -1} moves the finger to 0.25, 0.5,
    // 0.75 and 1 below the centre; the eight frames then let the aim settle on the last position.
    void PressAndPull(Vector2 pull) {
        Vector2 s = ball->transform().position();
        frontend_.PointerDown(Screen(s));
        for (int i = 1; i <= 4; ++i) frontend_.PointerMove(Screen(s + pull * (i / 4.0f)));
        Frames(8);
    }

    // The engine keeps using this front end, so it is declared first and outlives it.
    engine::HeadlessFrontend frontend_;
    std::unique_ptr<engine::Engine> engine_;
    FakeHost host;
    GameObject* ball = nullptr;
    engine::Rigidbody2D* body = nullptr;
    trajectoryScript* aim = nullptr;
    StrikerAnimator* motion = nullptr;
};

TEST_F(TrajectoryScriptTest, TheShotEndsOnceWhetherTheStrikerRestsOnTheBoardOrInAPocket) {
    PressAndPull({0, -1.0f});
    frontend_.PointerUp();
    Frames(1);
    EXPECT_TRUE(motion->isMoving);  // the shot call set it
    // Called by hand instead of waiting for friction to stop the striker, so the test does not
    // depend on how far the shot rolls.
    motion->AllStopped();
    EXPECT_FALSE(motion->isMoving);
    EXPECT_EQ(host.judged, 1);
    EXPECT_TRUE(ball->GetComponent<engine::CircleCollider2D>()->isTrigger());  // back to a trigger at rest

    engine::LogCapture log;
    // A disabled collider is what tells AllStopped that the striker lies in a pocket. The second
    // call must judge the round too, taking the count from 1 to 2, or a pocketed striker would
    // leave the round open.
    ball->GetComponent<engine::CircleCollider2D>()->SetEnabled(false);  // lies in a pocket
    motion->AllStopped();
    EXPECT_EQ(host.judged, 2);
    EXPECT_TRUE(log.Contains("Ball stopped inside hole"));
}

TEST_F(TrajectoryScriptTest, APullBeyondTheReachShowsAndLaunchesFullPower) {
    PressAndPull({0, -2});
    EXPECT_TRUE(aim->dotsShown());
    // The finger went 2 units down, but the stored difference is cut to the reach, so the guide
    // and the shot work from the same limited pull.
    EXPECT_NEAR(Vector2(aim->ballFingerDiff).magnitude(), AimMath::Reach(), 1e-4);
    frontend_.PointerUp();
    Frames(1);
    EXPECT_NEAR(body->velocity().x, 0, 1e-4);
    EXPECT_NEAR(body->velocity().y, AimMath::kHoldLimit * aim->shootingPowerY, 1e-3);  // what the hold showed
    EXPECT_FALSE(aim->dotsShown());
    EXPECT_FALSE(aim->canStrike);
    EXPECT_EQ(host.finished, 1);
}

TEST_F(TrajectoryScriptTest, APullInsideTheDeadZoneShowsNothingLaunchesNothingAndKeepsTheTurn) {
    // Four fifths of the dead zone: long enough to be a real drag, too short to be an aim.
    // Releasing there cancels, so the player can press again in the same turn.
    PressAndPull({0, -0.8f * AimMath::DeadZone(AimMath::Reach())});
    EXPECT_FALSE(aim->dotsShown());
    frontend_.PointerUp();
    Frames(2);
    EXPECT_EQ(body->velocity().sqrMagnitude(), 0);
    EXPECT_EQ(host.finished, 0);
    EXPECT_TRUE(aim->canStrike);
}

TEST_F(TrajectoryScriptTest, APieceOnTheStrikerForbidsTheShotAndGreysIt) {
    GameObject& piece = engine_->scene().CreateObject("White");
    piece.tag = "Puck";
    piece.transform().SetPosition(ball->transform().position());
    // Kinematic, so the overlap cannot push the piece away before the striker notices it.
    piece.AddComponent<engine::Rigidbody2D>().SetKinematic(true);
    piece.AddComponent<engine::CircleCollider2D>().SetRadius(0.1096f);
    Frames(2);
    EXPECT_FALSE(aim->canStrike);
    EXPECT_EQ(ball->GetComponent<engine::SpriteRenderer>()->color(), aim->disabledColor);
    // Longer than the pull of 1 that does shoot in the first test, so a striker that stays still
    // here was stopped by the piece and not by a weak pull.
    PressAndPull({0, -1.2f});
    frontend_.PointerUp();
    Frames(2);
    EXPECT_EQ(body->velocity().sqrMagnitude(), 0);
    EXPECT_EQ(host.finished, 0);
}

TEST_F(TrajectoryScriptTest, AWeakReleaseOutsideThePlayersTurnSendsNoShot) {
    host.turn = false;
    PressAndPull({0, -0.2f});  // force 1.6: below the drag release's minimum
    frontend_.PointerUp();
    Frames(2);
    EXPECT_EQ(body->velocity().sqrMagnitude(), 0);
}

TEST_F(TrajectoryScriptTest, OnlyTheDotsInUseShowAndNoneIsLeftAtTheOrigin) {
    PressAndPull({0, -1.0f});
    ASSERT_TRUE(aim->dotsShown());
    GameObject* dots = engine_->scene().Find("Trajectory Dots");
    ASSERT_NE(dots, nullptr);
    // Below any place on the board, so the first dot passes. Each later dot must be strictly
    // higher than the one before: one left at the origin, y = 0, would make a following dot at y =
    // -1.2 fail.
    float lastY = -100;
    for (int i = 0; i < dots->childCount(); ++i) {
        GameObject* dot = dots->GetChild(i);
        bool inUse = i < aim->numberOfDots;
        EXPECT_EQ(dot->activeInHierarchy(), inUse) << dot->name;
        if (!inUse) continue;
        // The line runs up the board from the striker, dot after dot.
        EXPECT_GT(dot->transform().position().y, lastY) << dot->name;
        lastY = dot->transform().position().y;
    }
}

TEST_F(TrajectoryScriptTest, NeverMoreThanFortyDots) {
    aim->numberOfDots = 64;
    Frames(1);
    // The count is cut back by the striker's own frame, not when it is assigned, so one frame has
    // to run before the check.
    EXPECT_EQ(aim->numberOfDots, 40);
    EXPECT_LE(aim->dots.size(), 40u);
}

TEST_F(TrajectoryScriptTest, WithExplodeOnAReleaseThatLeavesTheDotsUpLogsExplodedOnceTheLineHasRunOut) {
    aim->explodeEnabled = true;
    engine::LogCapture log;
    PressAndPull({0, -1.0f});
    // Set after the pull, because the dots must already be showing when the shot is refused.
    aim->canStrike = false;  // a piece slid under the striker while aiming: the dots stay up, no shot
    frontend_.PointerUp();
    Frames(1);
    EXPECT_EQ(body->velocity().sqrMagnitude(), 0);
    EXPECT_FALSE(log.Contains("exploded"));
    // fixed step × separation × (dots − 1) = 0.02 × 1 × 19 s: well within half a second.
    Frames(30);
    // The wait is 0.38 s, so the check one frame after the release sees nothing yet. Counting
    // exactly one entry also catches a line that would be logged again on each later frame.
    EXPECT_EQ(log.Count("exploded"), 1);
}

TEST_F(TrajectoryScriptTest, SmallForceReleasesTheStrikerAtTenTen) {
    engine::LogCapture log;
    motion->SmallForce();
    EXPECT_TRUE(log.Contains("SmallForce"));
    // The same speed on both axes sends the striker off at 45 degrees, about 1.41 × ReleseForc in
    // all. It is read before a frame runs, so drag has taken nothing off.
    EXPECT_NEAR(body->velocity().x, aim->ReleseForc, 1e-4);
    EXPECT_NEAR(body->velocity().y, aim->ReleseForc, 1e-4);
    EXPECT_TRUE(motion->isMoving);
}

TEST_F(TrajectoryScriptTest, PushImpulseAndDragMoveTheStrikerAsAsked) {
    aim->velocity = {1.5f, -2};
    aim->PushStriker();
    EXPECT_NEAR(body->velocity().x, 1.5f, 1e-4);
    EXPECT_NEAR(body->velocity().y, -2, 1e-4);
    body->SetVelocity({0, 0});
    engine::LogCapture log;
    // The direction is normalised first: {0, 3} with force 0.2 gives 0.2 / mass and not 0.6 /
    // mass.
    aim->AddSmallForceFinger(*body, {0, 3}, 0.2f);  // along the direction, whatever its length
    EXPECT_NEAR(body->velocity().x, 0, 1e-4);
    EXPECT_NEAR(body->velocity().y, 0.2f / body->mass, 1e-4);
    EXPECT_TRUE(log.Contains("Applied Constant Force: 0.2"));
    body->SetVelocity({0, 0});
    // Too short to normalise, so even a force of 5 must leave the striker at rest.
    aim->AddSmallForceFinger(*body, {0, 0.000001f}, 5);  // no direction: no push
    EXPECT_EQ(body->velocity().sqrMagnitude(), 0);
    aim->DragStriker({0.5f, -1.741f, 0});
    EXPECT_EQ(ball->transform().position(), (engine::Vector3{0.5f, -1.741f, 0}));
}

TEST(MaskScript, NamesOnlyTheFortyDots) {
    engine::HeadlessFrontend frontend;
    engine::Engine e(frontend);
    engine::LogCapture log;
    EXPECT_EQ(MaskScript::collided(e.scene().CreateObject("Dot (39)")), 39);
    EXPECT_TRUE(log.Contains("Dot (39) collided"));
    EXPECT_EQ(MaskScript::collided(e.scene().CreateObject("Dot (40)")), -1);
    EXPECT_EQ(MaskScript::collided(e.scene().CreateObject("Dot 3")), -1);
    // Of the three names just one is a dot, and the refused ones must not log.
    EXPECT_EQ(log.Count("collided"), 1);
}

TEST_F(TrajectoryScriptTest, APocketedPieceIsRemovedOverTheNetworkHalfASecondLaterOnlyOnTheShootersDevice) {
    GameObject& hole = engine_->scene().CreateObject("Hole");
    auto& pocket = hole.AddComponent<HoleHandler>();
    GameObject& piece = engine_->scene().CreateObject("White");
    piece.AddComponent<PuckColor>().suit = PuckColor::WHITE;
    host.connected = true;
    // The other device's turn comes first, then the shooter's. Twenty frames fall short of the
    // half second and forty pass it, so each round's wait is over before the next begins and no
    // late removal is counted in the wrong round.
    for (bool shooter : {false, true}) {
        host.turn = shooter;
        host.destroyedOverNetwork.clear();
        pocket.DestroyPuck(piece);
        Frames(20);
        EXPECT_TRUE(host.destroyedOverNetwork.empty());
        Frames(20);
        EXPECT_EQ(host.destroyedOverNetwork.size(), shooter ? 1u : 0u) << "shooter " << shooter;
    }

    // The other device hides the object of the view it is told about.
    host.views[1007] = &piece;
    // Finds the piece through the host's view table and hides it without destroying it, so the
    // object can still be asked whether it is active.
    pocket.RPC_DestroyPuck(1007);
    EXPECT_FALSE(piece.activeSelf());
    engine::LogCapture log;
    // No view has this id, so the host returns nullptr; the call must survive that and name the id
    // in the log.
    pocket.RPC_DestroyPuck(4242);
    EXPECT_TRUE(log.Contains("4242"));
}
