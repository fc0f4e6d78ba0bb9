#pragma once
// A headless engine whose frames run in real time steps, so web requests can finish between them.
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/Log.h"
#include "game/backend/LinkManager.h"
#include "game/backend/MatchDataSaver.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/engine/EngineFixture.h"

namespace game {

class ClientFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Log::SetPrintEnabled(false);
        LinkManager::ResetToDefaults();
        MatchDataSaver::ForgetAddress();
        platform::PlayerPrefs::DeleteAll();
        seen_ = std::make_unique<engine::LogCapture>();
    }
    void TearDown() override {
        // A failing test shows what the game logged, which usually says why.
        if (HasFailure())
            for (const auto& [level, line] : seen_->Lines())
                std::cerr << engine::Log::LevelName(level) << ": " << line << "\n";
        seen_.reset();
        EngineFixture::TearDown();
        platform::PlayerPrefs::DeleteAll();
        LinkManager::ResetToDefaults();
        LinkManager::SetDirectoryUrl(std::string(LinkManager::kDefaultBackend) + LinkManager::kDirectoryPath);
        engine::Log::SetPrintEnabled(true);
    }
    // Steps frames until pred holds; gives up after `seconds` of wall-clock time.
    bool Pump(const std::function<bool()>& pred, double seconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine_->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::unique_ptr<engine::LogCapture> seen_;
    // Steps frames for a while of wall-clock time (answers that must not change anything).
    void PumpFor(double seconds) {
        Pump([] { return false; }, seconds);
    }
};

}  // namespace game
