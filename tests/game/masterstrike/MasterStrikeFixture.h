#pragma once
// The real master strike scene with a pinned local clock (see SceneTestKit.h).
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "game/masterstrike/MasterStrikeManager.h"
#include "game/masterstrike/MasterStrikeStrikerAnimator.h"
#include "game/offline/OfflineStriker.h"
#include "game/scenes/CarromMasterStrikeScene.h"
#include "game/striker/StrikerTuning.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/SceneTestKit.h"

class MasterStrikeFixture : public scenetest::SceneFixture {
  protected:
    // Noon on a spring day, local clock.
    static inline const engine::DateTime kNoon{2025, 4, 10, 12, 0, 0};

    void SetUp() override {
        engine::Clock::SetOverride(kNoon);
        Open("CarromMasterStrike", game::BuildCarromMasterStrikeScene, 7);
        ms = game::MasterStrikeManager::Instance;
        ASSERT_NE(ms, nullptr);
    }
    void TearDown() override {
        SceneFixture::TearDown();
        engine::Clock::SetOverride(std::nullopt);
    }
    // Builds the scene again (the stored keys stay).
    void Load() {
        engine_->scene().LoadScene("CarromMasterStrike");
        Frames(2);
        ms = game::MasterStrikeManager::Instance;
        ASSERT_NE(ms, nullptr);
    }
    game::MasterStrikeStrikerAnimator* motion() {
        return ms->playerStriker->GetComponent<game::MasterStrikeStrikerAnimator>();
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

    game::MasterStrikeManager* ms = nullptr;
};
