#pragma once
// The real master strike scene on the headless engine, a pinned local clock and an empty
// preference store, driven through the scripted finger.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "game/masterstrike/MasterStrikeManager.h"
#include "game/masterstrike/MasterStrikeStrikerAnimator.h"
#include "game/offline/OfflineStriker.h"
#include "game/scenes/CarromMasterStrikeScene.h"
#include "game/presentation/HudWidgets.h"
#include "game/striker/StrikerTuning.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/SceneTestKit.h"

class MasterStrikeFixture : public ::testing::Test {
  protected:
    // Noon on a spring day, local clock.
    static inline const engine::DateTime kNoon{2025, 4, 10, 12, 0, 0};

    void SetUp() override {
        engine::Log::SetPrintEnabled(false);
        engine::Random::InitState(7);
        platform::PlayerPrefs::DeleteAll();
        engine::AudioRecorder::Clear();
        engine::Clock::SetOverride(kNoon);
        engine_ = std::make_unique<engine::Engine>(frontend_);
        engine::Scene::Register("CarromMasterStrike", game::BuildCarromMasterStrikeScene);
        engine::Scene::Register("menu", [](engine::Scene&) {});
        Load();
    }
    void TearDown() override {
        engine_.reset();
        engine::Clock::SetOverride(std::nullopt);
        platform::PlayerPrefs::DeleteAll();
        engine::Log::SetPrintEnabled(true);
    }
    void Load() {
        engine_->scene().LoadScene("CarromMasterStrike");
        Frames(2);
        ms = game::MasterStrikeManager::Instance;
        ASSERT_NE(ms, nullptr);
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
    game::MasterStrikeStrikerAnimator* motion() {
        return ms->playerStriker->GetComponent<game::MasterStrikeStrikerAnimator>();
    }
    bool Shown(const char* name) {
        engine::GameObject* o = engine::Scene::Current().FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    // Presses a button of the scene with the finger.
    void Tap(const char* name) {
        ASSERT_TRUE(scenetest::TapButton(*engine_, name)) << name << " is not on screen";
        Frames(6);
    }
    void Play() {
        Tap("PlayFreeButton");
        ASSERT_TRUE(ms->isPlaying());
        ASSERT_TRUE(Until([&] { return ms->IsPlayerTurn(); }, 200));
    }
    // One strike: a gentle shot along the baseline, and while it runs `sink` of the pieces left
    // (at most two) are sent into the far pockets, as if the striker had cut them in.
    void Strike(int sink) {
        ASSERT_TRUE(Until([&] { return ms->IsPlayerTurn(); }, 600));
        engine::Vector2 s = ms->playerStriker->transform().position();
        finger().Down(Screen(s));
        for (int i = 1; i <= 6; ++i) finger().Move(Screen(s + engine::Vector2{0.6f, 0} * (i / 6.0f)));
        finger().Wait(3);
        finger().Up();
        ASSERT_TRUE(Until([&] { return motion()->isMoving; }, 60));
        std::vector<engine::Rigidbody2D*> pieces = ms->pucks;
        float p = game::tuning::kPocketCentre;
        for (int i = 0; i < sink; ++i) {
            engine::Rigidbody2D* rb = pieces.at(static_cast<size_t>(i));
            float sx = i % 2 ? 1.0f : -1.0f;
            rb->transform().SetPosition({sx * (p - 0.3f), p - 0.3f, 0});
            rb->SetVelocity({sx * 2.0f, 2.0f});
        }
        ASSERT_TRUE(Until([&] { return !motion()->isMoving; }, 60 * 20));
        Frames(2);
    }

    engine::HeadlessFrontend frontend_;
    std::unique_ptr<engine::Engine> engine_;
    game::MasterStrikeManager* ms = nullptr;
};
