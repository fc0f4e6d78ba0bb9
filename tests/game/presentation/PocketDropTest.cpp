// A pocketed piece drops into the well (shrinks and darkens over a moment) through the real catch
// of a pocket, and leaves the piece alone once it is put back on the board.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/scenes/BoardKit.h"
#include "game/striker/HoleHandler.h"

namespace game {
namespace {

TEST(PocketDrop, ACaughtPieceShrinksAndDarkensIntoTheWellAndIsLeftAloneWhenPutBack) {
    engine::Log::SetPrintEnabled(false);
    engine::HeadlessFrontend frontend(540, 960);
    engine::Engine engine(frontend);
    engine::Scene& scene = engine.scene();
    engine::GameObject& piece = BuildPiece(scene, "White", {2.3f, 2.3f, 0});
    engine::GameObject& pocket = scene.CreateObject("Pocket");
    pocket.transform().SetPosition({2.397f, 2.397f, 0});
    auto& hole = pocket.AddComponent<HoleHandler>();
    for (int i = 0; i < 3; ++i) engine.Step();
    auto* circle = piece.GetComponent<engine::CircleCollider2D>();
    auto* sprite = piece.GetComponent<engine::SpriteRenderer>();
    const float board = piece.transform().localScale().x;

    hole.HandleCollision(*circle, *circle);
    std::vector<float> scales, reds;
    for (int i = 0; i < 40; ++i) {
        engine.Step();
        scales.push_back(piece.transform().localScale().x);
        reds.push_back(sprite->color().r);
    }
    // It starts about as big and as bright as it was on the board, ...
    EXPECT_NEAR(scales.front(), board, 0.03f * board);
    EXPECT_GT(reds.front(), hole.delected.r);
    // ... only ever sinks, and ends smaller and darker than the catch alone leaves it.
    for (size_t i = 1; i < scales.size(); ++i) EXPECT_LE(scales[i], scales[i - 1] + 1e-6f) << i;
    EXPECT_LT(scales.back(), 0.8f * board);
    EXPECT_LT(reds.back(), hole.delected.r * 0.8f);

    // Put back on the board in the middle of a second drop: the return owns its look at once.
    circle->SetTrigger(false);
    circle->SetEnabled(true);
    engine.Step();
    hole.HandleCollision(*circle, *circle);
    for (int i = 0; i < 4; ++i) engine.Step();
    circle->SetEnabled(true);
    piece.transform().SetLocalScale({board, board, board});
    sprite->SetColor(engine::Color::white());
    for (int i = 0; i < 20; ++i) engine.Step();
    EXPECT_FLOAT_EQ(piece.transform().localScale().x, board);
    EXPECT_FLOAT_EQ(sprite->color().r, 1.0f);
    engine::Log::SetPrintEnabled(true);
}

}  // namespace
}  // namespace game
