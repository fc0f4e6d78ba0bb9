#pragma once
// A real engine on the headless frontend, with a scene built by the test.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrintLevel(engine::LogLevel::Warning);
        engine_ = std::make_unique<engine::Engine>(frontend_);
    }
    void TearDown() override { engine_.reset(); }
    engine::Scene& scene() { return engine_->scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step();
    }
    engine::HeadlessFrontend frontend_;
    std::unique_ptr<engine::Engine> engine_;
};
