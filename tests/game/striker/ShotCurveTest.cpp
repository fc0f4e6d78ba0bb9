// One shot curve in every mode: the online striker, the offline one and the tutorial's (the
// master strike plays the offline striker) launch the same for the same pull of the finger, and
// the pull counts from where the finger went down, not from the striker's centre.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "game/offline/OfflineStriker.h"
#include "game/striker/AimGuide.h"
#include "game/striker/AimMath.h"
#include "game/striker/StrikerHost.h"
#include "game/striker/StrikerTuning.h"
#include "game/striker/trajectoryScript.h"
#include "game/tutorial/HelpStriker.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;

namespace {

class TurnHost : public StrikerHost {
  public:
    int finished = 0;
    void RoundComplete() override {}
    bool IsPlayerTurn() const override { return true; }
    bool IsMatchOver() const override { return false; }
    bool IsConnected() const override { return false; }
    void FinishTurn() override { ++finished; }
    void GoaledColor(const GoaledPuck&) override {}
    std::vector<engine::Rigidbody2D*> PieceBodies() const override { return {}; }
    void DestroyOverNetwork(GameObject&) override {}
    GameObject* ObjectOfView(int) const override { return nullptr; }
};

enum class Kind { Online, Offline, Tutorial };

// A scene with one striker of `kind` on the bottom baseline; pulls by `pull` from a touch at
// `touch` (offset from the striker's centre) and returns the launch velocity.
Vector2 LaunchOf(Kind kind, Vector2 touch, Vector2 pull) {
    engine::Log::SetPrintEnabled(false);
    engine::HeadlessFrontend frontend;
    auto eng = std::make_unique<engine::Engine>(frontend);
    TurnHost host;
    StrikerHost::SetCurrent(&host);
    auto& scene = eng->scene();
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>();
    GameObject& dots = scene.CreateObject("Trajectory Dots");
    for (int i = 0; i < 40; ++i) scene.CreateObject("Dot (" + std::to_string(i) + ")", &dots);
    GameObject& ball = scene.CreateObject("Ball");
    ball.transform().SetPosition({0.3f, -tuning::kBaselineY, 0});
    ball.AddComponent<engine::SpriteRenderer>();
    auto& body = ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(tuning::kStrikerRadius);
    GameObject& touchArea = scene.CreateObject("BallMaster", &ball);
    auto& tc = touchArea.AddComponent<engine::CircleCollider2D>();
    tc.SetRadius(0.3f);
    tc.SetTrigger(true);
    scene.CreateObject("Arrow", &ball).AddComponent<engine::SpriteRenderer>();
    auto power = [](auto& s) { s.shootingPowerX = s.shootingPowerY = tuning::kShootingPower; };
    if (kind == Kind::Online) power(ball.AddComponent<trajectoryScript>());
    if (kind == Kind::Offline) power(ball.AddComponent<OfflineStriker>());
    if (kind == Kind::Tutorial) power(ball.AddComponent<HelpStriker>());
    for (int i = 0; i < 2; ++i) eng->Step();

    auto screen = [&](Vector2 w) { return Vector2(engine::Camera::main()->WorldToScreenPoint(w)); };
    Vector2 down = Vector2(ball.transform().position()) + touch;
    frontend.PointerDown(screen(down));
    eng->Step();
    for (int i = 1; i <= 5; ++i) {
        frontend.PointerMove(screen(down + pull * (i / 5.0f)));
        eng->Step();
    }
    for (int i = 0; i < 3; ++i) eng->Step();
    frontend.PointerUp();
    for (int i = 0; i < 2; ++i) eng->Step();
    Vector2 v = body.velocity();
    StrikerHost::ClearCurrent(&host);
    return v;
}

TEST(ShotCurveTest, EveryModesStrikerLaunchesTheSameForTheSamePullCountedFromTheTouch) {
    const float reach = AimMath::Reach(tuning::kReferenceViewWidth);
    struct Case {
        Vector2 touch, pull;
    };
    const Case cases[] = {
        {{0, 0}, {0, -0.2f * reach}},           // a soft shot
        {{0, 0}, {0.3f * reach, -0.5f * reach}},  // half way, at an angle
        {{0.15f, 0.05f}, {0, -0.5f * reach}},    // touched off-centre: the same shot
        {{0, 0}, {0, -1.3f * reach}},            // beyond the reach: full power
    };
    for (const Case& c : cases) {
        const Vector2 expected = AimMath::Launch(-c.pull, reach, tuning::kShootingPower, tuning::kShootingPower);
        ASSERT_GT(expected.magnitude(), 0.5f);
        for (Kind kind : {Kind::Online, Kind::Offline, Kind::Tutorial}) {
            Vector2 v = LaunchOf(kind, c.touch, c.pull);
            // The first physics step has already slowed it a little.
            EXPECT_NEAR(v.magnitude(), expected.magnitude(), 0.03f * expected.magnitude() + 0.05f)
                << "kind " << static_cast<int>(kind) << " pull " << c.pull.x << "," << c.pull.y;
            EXPECT_GT(Vector2::Dot(v.normalized(), expected.normalized()), 0.9999f);
        }
    }
}

// The guide's first contact on a small fixture: a piece dead ahead, one just off the line that
// the striker's width still meets, one behind, and a cushion when nothing is in the way.
TEST(AimGuideTest, TheSweepStopsAtTheFirstPieceOrCushionTheStrikersDiscMeets) {
    const float rs = 0.14f, rp = 0.11f, wall = 2.55f;
    const Vector2 from{0, -1.7f}, up{0, 1};
    struct Case {
        std::vector<GuideDisc> discs;
        Vector2 dir;
        int disc;
        float distance;
    };
    const float offset = 0.2f;  // off the line, inside rs + rp = 0.25
    const Case cases[] = {
        {{{{0, 0}, rp}}, up, 0, 1.7f - (rs + rp)},
        {{{{0, 1}, rp}, {{offset, 0}, rp}}, up, 1, 1.7f - std::sqrt((rs + rp) * (rs + rp) - offset * offset)},
        {{{{0, -2.2f}, rp}, {{0.4f, 0}, rp}}, up, -1, 1.7f + wall - rs},  // behind, and clear to the side
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        GuideContact c = SweepToFirstContact(from, cases[i].dir, rs, cases[i].discs, wall);
        EXPECT_EQ(c.disc, cases[i].disc) << i;
        EXPECT_NEAR(c.distance, cases[i].distance, 1e-4f) << i;
        EXPECT_NEAR((c.at - from - cases[i].dir * c.distance).magnitude(), 0, 1e-5f) << i;
    }
    // Diagonally on an empty board: the right cushion comes first (x reaches wall - rs before y).
    GuideContact diag = SweepToFirstContact(from, Vector2{1, 1}.normalized(), rs, {}, wall);
    EXPECT_EQ(diag.disc, -1);
    EXPECT_NEAR(diag.at.x, wall - rs, 1e-4f);
}

}  // namespace
