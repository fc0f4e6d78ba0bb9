// The engine's demo scene: bodies keep moving inside the box and its button answers a tap.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/SceneKit.h"

namespace {

TEST(DemoScene, PiecesStayInTheBoxAndTheButtonLogs) {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    engine::Scene::Register("demo", [](engine::Scene& scene) {
        game::EnsureServices(scene);
        game::BuildDemoScene(scene);
    });
    engine::HeadlessFrontend frontend(540, 960);
    engine::Engine eng(frontend);
    eng.scene().LoadScene("demo");
    eng.Run(2);
    auto bodies = eng.scene().FindObjectsOfType<engine::Rigidbody2D>();
    ASSERT_FALSE(bodies.empty());
    eng.Run(300);
    for (auto* b : bodies) {
        engine::Vector2 p = b->position();
        EXPECT_LT(std::fabs(p.x), 2.4f);
        EXPECT_LT(std::fabs(p.y), 2.4f);
    }
    engine::LogCapture log;
    // The button sits at the bottom centre: canvas (540, 200) -> screen (270, 100).
    frontend.PointerDown({270, 100});
    frontend.PointerUp({270, 100});
    eng.Run(3);
    EXPECT_EQ(log.Count("demo: button clicked"), 1);
}

}  // namespace
