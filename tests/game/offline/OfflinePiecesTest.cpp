/*
 * Plays the offline match on a headless engine and checks what happens to its pieces: how many
 * there are, how they fall, return to the board, roll past a pocket and come to rest. Each test
 * calls StartMatch first, then usually skips the finger and sets positions and velocities
 * directly, so a shot has a known path. Frames or Until then advance the scene, and the results
 * are read from the manager's piece list, its goaled list and the colliders.
 */
#include "game/core/Puck.h"
#include "game/striker/StrikerTuning.h"
#include "tests/game/offline/OfflineSceneFixture.h"

using namespace game;
using engine::Vector2;

namespace {
// Used with either sign on both axes, so (kP, kP) and (-kP, -kP) are opposite corner pockets.
constexpr float kP = tuning::kPocketCentre;
}

using OfflinePiecesTest = OfflineSceneFixture;

// The offline list holds the same piece records the online match keeps (one record type for both).
TEST_F(OfflinePiecesTest, EveryPieceOnTheBoardHasOneLiveSharedRecordUntilItIsDestroyed) {
    StartMatch();
    // Fatal, because front() below would be undefined on an empty list.
    ASSERT_EQ(gm->pucks.size(), 19u);
    for (const Puck& p : gm->pucks) {
        ASSERT_NE(p.gameObject(), nullptr);
        EXPECT_TRUE(p.gameObject()->CompareTag("Puck"));
        EXPECT_EQ(p.rigidbody2D, p.gameObject()->GetComponent<engine::Rigidbody2D>());
        EXPECT_EQ(p.networkView(), nullptr);
    }
    std::vector<PuckRecord> records = Puck::Records(gm->pucks);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const PuckRecord& r) { return r.gone; }), 0);

    // Kept before the call because the front record leaves the list; 19 pieces become 18, and the
    // loop only compares this address without dereferencing it.
    engine::GameObject* first = gm->pucks.front().gameObject();
    gm->DestroyPuck(GoaledPuck(first, gm->pucks.front().color()));
    EXPECT_EQ(gm->pucks.size(), 18u);
    for (const Puck& p : gm->pucks) EXPECT_NE(p.gameObject(), first);
}

TEST_F(OfflinePiecesTest, APieceOverThePocketFallsOnceAndTheStrikerGetsItsOwnRecord) {
    StartMatch();
    engine::GameObject* piece = gm->pucks.front().gameObject();
    // Starts 0.5 short on both axes, about 0.71 from the pocket's centre, and the equal velocity
    // components aim it straight there.
    piece->transform().SetPosition({kP - 0.5f, kP - 0.5f, 0});
    piece->GetComponent<engine::Rigidbody2D>()->SetVelocity({3, 3});
    engine::GameObject* striker = gm->CurrentStriker();
    striker->GetComponent<engine::CircleCollider2D>()->SetTrigger(false);
    striker->transform().SetPosition({-kP + 0.5f, -kP + 0.5f, 0});
    striker->GetComponent<engine::Rigidbody2D>()->SetVelocity({-3, -3});
    Frames(90);
    // Exactly two entries after 90 frames: a piece counted again on a later frame would make it
    // three.
    ASSERT_EQ(gm->rules.goaledColors.size(), 2u);
    int strikerRecords = 0, pieceRecords = 0;
    for (const GoaledPuck& g : gm->rules.goaledColors) {
        // Each comparison adds 0 or 1, so the sums count the matching records.
        strikerRecords += g.color == PuckColor::STRIKER_COLOR && g.gameObject == striker;
        pieceRecords += g.gameObject == piece;
    }
    EXPECT_EQ(strikerRecords, 1);
    EXPECT_EQ(pieceRecords, 1);
    EXPECT_FALSE(piece->GetComponent<engine::CircleCollider2D>()->enabled());
    EXPECT_NEAR(piece->transform().position().x, kP, 1e-3);
}

TEST_F(OfflinePiecesTest, PiecesPutBackNeverLandOnTheQueenAtTheCentreNorOnEachOther) {
    StartMatch();
    // Two own pieces of the shot are returned, a penalty piece and a respawned queen follow, while
    // the opening's queen still lies on the centre.
    std::vector<engine::GameObject*> returned;
    for (const Puck& p : gm->pucks)
        if (p.color() == PuckColor::WHITE && returned.size() < 2) returned.push_back(p.gameObject());
    // Both pieces start from the same point, so they would end up overlapping if returning them
    // did not pick separate places.
    for (engine::GameObject* piece : returned) {
        piece->transform().SetPosition({kP, kP, 0});  // as if it lay in a pocket
        gm->ReturnPuck(GoaledPuck(piece, PuckColor::WHITE));
    }
    gm->SpawnPenaltyPuck(PuckColor::WHITE);
    gm->RespawnQueen();
    Frames(60 * 3);
    std::vector<engine::Vector2> onBoard;
    for (const Puck& p : gm->pucks) {
        auto* c = p.gameObject()->GetComponent<engine::CircleCollider2D>();
        // A disabled or trigger collider marks a piece that is still on its way, whose position
        // would be no use to the overlap check.
        ASSERT_TRUE(c->enabled() && !c->isTrigger()) << "still gliding: " << p.gameObject()->name;
        onBoard.push_back(p.gameObject()->transform().position());
    }
    // Starting j at i + 1 compares each pair once; centres two radii apart are just touching, and
    // 0.01 allows for rounding and slight contact overlap.
    for (size_t i = 0; i < onBoard.size(); ++i)
        for (size_t j = i + 1; j < onBoard.size(); ++j)
            EXPECT_GT(engine::Vector2::Distance(onBoard[i], onBoard[j]), 2 * tuning::kPieceRadius - 0.01f)
                << "pieces " << i << " and " << j << " overlap";
}

TEST_F(OfflinePiecesTest, APieceThatOnlyGrazesTheRimRollsOn) {
    StartMatch();
    engine::GameObject* piece = gm->pucks.front().gameObject();
    // Its centre passes 0.2 from the pocket's centre: the disc overlaps the mouth's rim, no more.
    piece->transform().SetPosition({1.2f, kP - 0.2f, 0});
    // Moving along x alone keeps the height, so the miss distance stays 0.2.
    piece->GetComponent<engine::Rigidbody2D>()->SetVelocity({4, 0});
    Frames(90);
    EXPECT_TRUE(gm->rules.goaledColors.empty());
    EXPECT_TRUE(piece->GetComponent<engine::CircleCollider2D>()->enabled());
}

TEST_F(OfflinePiecesTest, TheRestCheckHoldsAtSquaredSpeedSixTenthsAndStopsAtHalf) {
    StartMatch();
    OfflineStrikerAnimator* anim = gm->CurrentAnimator();
    engine::Rigidbody2D* rb = gm->pucks.front().rigidbody2D;
    // Kinematic so the board's friction does not change the speed between the checks.
    rb->SetKinematic(true);
    rb->SetVelocity({std::sqrt(0.6f), 0});
    EXPECT_FALSE(anim->AllStoppedMoving());
    rb->SetVelocity({std::sqrt(0.5f), 0});
    // This call also changes state: no frame runs between setting the speed and reading it back,
    // so the zero below comes from the check itself.
    EXPECT_TRUE(anim->AllStoppedMoving());
    EXPECT_EQ(rb->velocity().sqrMagnitude(), 0);
}

TEST_F(OfflinePiecesTest, AFullPowerBreakCarriesToTheFarCushionAndComesToRest) {
    StartMatch();
    Pull({0, -1.5f});
    // Waits for the shot to begin; otherwise the second wait could see a still board and end
    // before anything was launched.
    ASSERT_TRUE(Until([&] { return gm->CurrentAnimator()->isMoving; }, 60));
    float highest = -10;
    engine::GameObject* striker = gm->CurrentStriker();
    bool rested = Until(
        [&] {
            // The predicate also samples the height of the striker and all the pieces, so the peak
            // is kept even if they roll back before resting.
            highest = std::max(highest, striker->transform().position().y);
            for (const Puck& p : gm->pucks)
                highest = std::max(highest, p.gameObject()->transform().position().y);
            return !gm->CurrentAnimator()->isMoving;
        },
        60 * 20);
    EXPECT_TRUE(rested);
    EXPECT_GT(highest, tuning::kSurfaceHalf - 0.2f);  // something reached the far cushion
}
