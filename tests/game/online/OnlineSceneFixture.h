// The online scene on the headless engine against a real relay on loopback, with a bare relay client
// ("Bea") the test can play as the other device.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/online/CarromGameManager.h"
#include "game/online/NetworkService.h"
#include "game/scenes/CarromOnlineScene.h"
#include "game/startup/LaunchOptions.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/services/relay/RelayHarness.h"

class OnlineSceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetPrintEnabled(false);
        engine::Random::InitState(5);
        platform::PlayerPrefs::DeleteAll();
        platform::PlayerPrefs::SetString("number", "0770000001");
        platform::PlayerPrefs::SetString("name", "Ann");
        platform::PlayerPrefs::SetInt("coins", 1000);
        game::LaunchOptions::Current().relayHost = "127.0.0.1";
        game::LaunchOptions::Current().relayPort = relay_.Port();
        engine_ = std::make_unique<engine::Engine>(frontend_);
        engine::Scene::Register("CarromOnline", game::BuildCarromOnlineScene);
        engine::Scene::Register("menu", [](engine::Scene&) {});
    }
    void TearDown() override {
        engine_.reset();
        platform::PlayerPrefs::DeleteAll();
        engine::Log::SetPrintEnabled(true);
    }
    // Frames of the game with the bare client served alongside.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Step();
            other_.client.Service();
        }
    }
    bool Until(const std::function<bool()>& pred, int frames = 1200) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    carrom::mp::MultiplayerClient& Client() { return *game::NetworkService::ClientOrNull(); }
    // The scene opens its room, Bea joins it, and the match begins.
    void StartMatchWithBea() {
        engine_->scene().LoadScene("CarromOnline");
        ASSERT_TRUE(Until([&] { return game::NetworkService::ClientOrNull() && Client().InRoom(); }));
        ASSERT_TRUE(carrom::testing::Connect(other_, relay_.Port()));
        other_.client.SetPlayerProperties({{"pic", "2"}, {"PN", "0780000002"}});
        other_.client.JoinRoom(Client().CurrentRoom()->Name);
        ASSERT_TRUE(Until(
            [&] { return game::CarromGameManager::Instance && game::CarromGameManager::Instance->IsGameStarted; },
            2400));
    }
    // This device's own object made from that template, or null.
    engine::GameObject* OwnObject(const std::string& templateName) {
        for (carrom::mp::NetworkView* v : Client().Views())
            if (v->TemplateName() == templateName && v->CreatorActorNr() == Client().LocalPlayer().ActorNumber)
                return game::NetworkService::Instance->ObjectOf(v->ViewID());
        return nullptr;
    }

    // The bare client is only served between the scene's frames; on a loaded machine a scene load can
    // keep it silent for seconds, and the relay's usual peer time-out would drop it and close its room.
    static carrom::relay::RelaySettings PatientRelay() {
        carrom::relay::RelaySettings s;
        s.peerTimeoutMinMs = 15000;
        s.peerTimeoutMaxMs = 30000;
        return s;
    }
    carrom::testing::RelayThread relay_{PatientRelay()};
    carrom::testing::TestClient other_{"Bea"};
    engine::HeadlessFrontend frontend_;
    std::unique_ptr<engine::Engine> engine_;
};
