#pragma once
// The real "menu" scene on the headless engine, driven by the scripted finger; frames run in real
// time steps so web requests can finish between them.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/LevelManager.h"
#include "game/menu/MenuManager.h"
#include "game/profile/FacebookLogin.h"
#include "game/profile/StoreManager.h"
#include "game/profile/StoredKeys.h"
#include "game/scenes/GameScenes.h"
#include "platform/device/Reachability.h"
#include "tests/game/backend/ClientFixture.h"

namespace game {

// A player who has been here before, past the tutorial.
inline void SeedReturningPlayer(int coins) {
    keys::name.Set("Ann");
    keys::number.Set("0771234567");
    keys::coins.Set(coins);
    keys::show_help.Set(0);
    keys::existing_player_v1_5.Set(0);
}

class MenuSceneFixture : public ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        // Nothing answers here unless a test starts a backend and points the game at it.
        LinkManager::SetDirectoryUrl("http://127.0.0.1:1/games/lk/carrom/v1/backend/endpoints.json");
        LinkManager::SaveMAtchDataapiUrl = "http://127.0.0.1:1/save";
        LinkManager::PlayerProfileUrl = "http://127.0.0.1:1/profile";
        LinkManager::LedarBordRankapiUrl = "http://127.0.0.1:1/rank";
        LinkManager::getWinnerNextapiUrl = "http://127.0.0.1:1/prize";
        LinkManager::getPreviousWinners = "http://127.0.0.1:1/winners";
        RegisterGameScenes();
        platform::Reachability::SetOverride(true);  // no "no connection" notice over the menu
    }
    void TearDown() override {
        ClientFixture::TearDown();
        platform::Reachability::SetOverride(std::nullopt);
    }
    void ReturningPlayer(int coins = 5000) { SeedReturningPlayer(coins); }
    void OpenMenu() {
        scene().LoadScene("menu");
        Frames(3);
        menu = MenuManager::Instance;
        ASSERT_NE(menu, nullptr);
        login = scene().FindObjectOfType<FacebookLogin>();
        store = StoreManager::instance;
    }
    engine::GameObject* Object(const std::string& path) {
        auto slash = path.find('/');
        engine::GameObject* root = scene().FindIncludingInactive(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->FindChild(path.substr(slash + 1));
    }
    bool Shown(const std::string& path) {
        auto* o = Object(path);
        return o && o->activeInHierarchy();
    }
    // Where a finger presses a UI object: the centre of its rect on the screen.
    engine::Vector2 ScreenCentre(engine::GameObject& o) {
        auto* rt = o.GetComponent<engine::ui::RectTransform>();
        return rt->canvasRect().center() * rt->canvas()->scaleFactor();
    }
    // A real tap through the pointer on a shown object.
    void Tap(const std::string& path) {
        auto* o = Object(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        engine::Vector2 at = ScreenCentre(*o);
        frontend_.PointerDown(at);
        frontend_.PointerUp(at);
        Frames(3);
    }
    MenuManager* menu = nullptr;
    FacebookLogin* login = nullptr;
    StoreManager* store = nullptr;
};

}  // namespace game
