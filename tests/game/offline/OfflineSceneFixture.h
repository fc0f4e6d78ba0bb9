/*
 * Gives each test a fresh engine with the offline scene loaded, plus helpers to step frames, start
 * the match and pull the striker. SetUp loads the scene and fetches gm; tests then call StartMatch
 * before touching the striker, and drive the rest through Frames, Until and the finger.
 */
#pragma once
// The real offline scene on the headless engine, driven through the scripted finger.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "game/offline/OfflineGameManager.h"
#include "game/offline/OfflineStriker.h"
#include "game/offline/OfflineStrikerAnimator.h"
#include "game/offline/OflinePannelOFF.h"
#include "game/scenes/CarromOfflineScene.h"

class OfflineSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrintLevel(engine::LogLevel::Warning);
        engine::Log::SetPrintEnabled(false);
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::InitState(7);
        engine_ = std::make_unique<engine::Engine>(frontend_);
        engine::Scene::Register("CarromOffline", game::BuildCarromOfflineScene);
        engine_->scene().LoadScene("CarromOffline");
        // The manager's Instance is read only after the scene has had two frames to come up.
        Frames(2);
        gm = game::OfflineGameManager::Instance;
        // A fatal failure here makes GoogleTest skip the test body, which would dereference gm.
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override {
        engine_.reset();
        engine::Log::SetPrintEnabled(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step();
    }
    // Runs until pred holds; false after maxFrames.
    bool Until(const std::function<bool()>& pred, int maxFrames = 3000) { return engine_->RunUntil(pred, maxFrames); }
    // As the start panel's button does.
    void StartMatch() {
        engine::Scene::Current().FindObjectOfType<game::OflinePannelOFF>()->StartGameOffline();
        // Waits out the striker's glide as well as the turn flag, so a following Pull reads a
        // settled position.
        ASSERT_TRUE(Until([&] { return gm->isPlayerTurn && !gm->CurrentAnimator()->isGliding(); }, 200));
    }
    engine::Vector2 Screen(engine::Vector2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }
    engine::PointerScript& finger() { return engine_->pointerScript(); }
    // Touches the current striker and pulls back by `pull` (world units), then lets go.
    void Pull(engine::Vector2 pull, int holdFrames = 4) {
        engine::Vector2 s = gm->CurrentStriker()->transform().position();
        finger().Down(Screen(s));
        // Six equal steps: a pull of (0, -1.5) moves the finger down 0.25 at a time.
        for (int i = 1; i <= 6; ++i) finger().Move(Screen(s + pull * (i / 6.0f)));
        finger().Wait(holdFrames);
        finger().Up();
    }

    engine::HeadlessFrontend frontend_;
    // Built from frontend_, so it is declared after it and destroyed first.
    std::unique_ptr<engine::Engine> engine_;
    game::OfflineGameManager* gm = nullptr;
};
