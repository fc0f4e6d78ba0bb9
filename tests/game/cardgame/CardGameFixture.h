#pragma once
// The real card game scene on the headless engine, played through the scripted finger.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cardgame/CardAutoplay.h"
#include "game/cardgame/CardMover.h"
#include "game/cardgame/GameManager.h"
#include "game/scenes/CardGameScene.h"
#include "platform/prefs/PlayerPrefs.h"

class CardGameFixture : public ::testing::Test {
  protected:
    // A returning player unless a test asks for the first game.
    void SetUp() override { Open(false, 7); }
    void TearDown() override {
        engine_.reset();
        platform::PlayerPrefs::DeleteAll();
        engine::Log::SetPrintEnabled(true);
    }
    // A returning player has also seen the one-time help unless `helpSeen` is false.
    void Open(bool firstLaunch, uint64_t seed, bool helpSeen = true, const char* language = "en") {
        engine_.reset();
        engine::Log::SetPrintLevel(engine::LogLevel::Warning);
        engine::Log::SetPrintEnabled(false);
        platform::PlayerPrefs::DeleteAll();  // in memory: the store is never opened here
        if (!firstLaunch) platform::PlayerPrefs::SetInt("first_launch", 0);
        if (!firstLaunch && helpSeen)
            for (const char* key : {"user_turn", "hit_help", "opponent_hit_help"})
                platform::PlayerPrefs::SetInt(key, 0);
        platform::PlayerPrefs::SetString("Language", language);
        engine::Random::InitState(seed);
        engine_ = std::make_unique<engine::Engine>(frontend_);
        engine::Scene::Register("offline", game::BuildCardGameScene);
        engine::Scene::Register("menu", [](engine::Scene&) {});
        engine_->scene().LoadScene("offline");
        Frames(2);
        gm = game::GameManager::Instance;
        ASSERT_NE(gm, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step();
    }
    bool Until(const std::function<bool()>& pred, int maxFrames = 60 * 30) {
        return engine_->RunUntil(pred, maxFrames);
    }
    bool UntilPlayerMayAct() {
        return Until([&] { return gm->CanAct(); });
    }

    engine::PointerScript& finger() { return engine_->pointerScript(); }
    engine::Vector2 Screen(engine::Vector2 world) {
        return engine::Camera::main()->WorldToScreenPoint(world);
    }
    // The top strip of a card in the columns: the part a column always shows.
    engine::Vector2 StripOf(int id) {
        engine::Vector2 c = gm->table.ObjectOf(id)->transform().position();
        return c + engine::Vector2{0, game::CardTableView::kCardSize.y / 2 - 0.15f};
    }
    void Tap(engine::Vector2 screen) {
        finger().Down(screen);
        finger().Wait(2);
        finger().Up();
        FingerDone();
    }
    void TapCard(int id) { Tap(Screen(StripOf(id))); }
    void Press(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        Tap(game::CardAutoplay::ScreenCentre(*button));
    }
    void DragCardUp(int id, float distance) {
        engine::Vector2 from = StripOf(id);
        finger().Down(Screen(from));
        for (int i = 1; i <= 8; ++i) finger().Move(Screen(from + engine::Vector2{0, distance * i / 8}));
        finger().Wait(2);
        finger().Up();
        FingerDone();
    }
    // Runs the queued touches to their end, one event a frame.
    void FingerDone() {
        ASSERT_TRUE(Until([&] { return !finger().pending(); }, 200));
        Frames(2);
    }
    // What a rich-text label reads on screen (tags applied, <br> as a line break).
    static std::string Shown(const std::string& markup) {
        std::string out;
        for (const auto& span : engine::text::ParseRichText(markup)) out += span.text;
        return out;
    }
    static bool Holds(const game::Hand& hand, int id) {
        return std::find(hand.begin(), hand.end(), id) != hand.end();
    }

    engine::HeadlessFrontend frontend_;
    std::unique_ptr<engine::Engine> engine_;
    game::GameManager* gm = nullptr;
};
