#pragma once
// Helpers of the scene tests: pressing a HUD button with the scripted finger as a player would,
// and keeping a frame as a PNG beside the test binary for a developer to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/RendererSdl.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/HudWidgets.h"

namespace scenetest {

// Queues a tap on the on-screen button `name`; false when no such button is shown.
inline bool TapButton(engine::Engine& engine, const std::string& name) {
    engine::GameObject* o = engine::Scene::Current().Find(name);
    auto* button = o ? o->GetComponent<game::WorldButton>() : nullptr;
    if (!button) return false;
    engine.pointerScript().Down(button->ScreenCentre());
    engine.pointerScript().Wait(2);
    engine.pointerScript().Up();
    return true;
}

// Queues a tap on the middle of a UI element (a canvas laid out from the screen's corner).
inline bool TapUi(engine::Engine& engine, const engine::GameObject* element) {
    auto* rect = element ? element->GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas || !element->activeInHierarchy()) return false;
    engine::Vector2 at = rect->canvasRect().center() * canvas->scaleFactor();
    engine.pointerScript().Down(at);
    engine.pointerScript().Wait(2);
    engine.pointerScript().Up();
    return true;
}

// Draws the next frame (only kept frames are drawn: the software renderer is slow) into `file`.
inline void SaveFrame(engine::HeadlessFrontend& frontend, engine::Engine& engine, const std::string& file) {
    frontend.SetRenderer(engine::RendererSdl::CreateOffscreen(540, 960));
    engine.Step();
    std::string path = (std::filesystem::current_path() / file).string();
    ASSERT_TRUE(frontend.renderer()->SavePng(path));
    EXPECT_GT(std::filesystem::file_size(path), 20000u)
        << path;  // a blank frame compresses to almost nothing
    frontend.SetRenderer(nullptr);
}

}  // namespace scenetest
