#pragma once
// What the scene tests share: a real scene on the headless engine with an empty preference store,
// driven through the scripted finger as a player would, and frames kept as PNGs beside the test
// binary for a developer to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RendererSdl.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/HudWidgets.h"
#include "platform/prefs/PlayerPrefs.h"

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

class SceneFixture : public ::testing::Test {
  protected:
    // Starts the engine on `scene` (built by `builder`; "menu" is an empty stand-in).
    void Open(const std::string& scene, engine::Scene::Builder builder, uint64_t seed) {
        engine::Log::SetPrintEnabled(false);
        engine::Random::InitState(seed);
        platform::PlayerPrefs::DeleteAll();
        engine::AudioRecorder::Clear();
        engine_ = std::make_unique<engine::Engine>(frontend_);
        engine::Scene::Register(scene, std::move(builder));
        engine::Scene::Register("menu", [](engine::Scene&) {});
        engine_->scene().LoadScene(scene);
        Frames(2);
    }
    void TearDown() override {
        engine_.reset();
        platform::PlayerPrefs::DeleteAll();
        engine::Log::SetPrintEnabled(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step();
    }
    bool Until(const std::function<bool()>& pred, int maxFrames = 3000) {
        return engine_->RunUntil(pred, maxFrames);
    }
    engine::Vector2 Screen(engine::Vector2 world) {
        return engine::Camera::main()->WorldToScreenPoint(world);
    }
    engine::PointerScript& finger() { return engine_->pointerScript(); }
    bool Shown(const char* name) {
        engine::GameObject* o = engine::Scene::Current().FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    // Presses a button of the scene with the finger.
    void Tap(const char* name) {
        ASSERT_TRUE(TapButton(*engine_, name)) << name << " is not on screen";
        Frames(6);
    }
    // Keeps the next frame as <file>.png.
    void Shot(const std::string& file) { SaveFrame(frontend_, *engine_, file + ".png"); }

    engine::HeadlessFrontend frontend_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace scenetest
