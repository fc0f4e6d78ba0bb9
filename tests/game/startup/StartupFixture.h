#pragma once
// The real splash on the headless engine, with small stand-ins for the scenes it leads to, the
// connectivity watch on a settable network, and frames that run in real time so web requests
// can finish between them.
#include <httplib.h>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ChakScene.h"
#include "game/scenes/SceneKit.h"
#include "game/startup/LaunchOptions.h"
#include "game/startup/LogChek.h"
#include "game/startup/PlayStoreVersionChecker.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Notifications.h"
#include "platform/device/Reachability.h"
#include "tests/game/backend/ClientFixture.h"

namespace game {

class StartupFixture : public ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        platform::Reachability::SetOverride(false);
        // Nothing answers here unless a test serves a directory: a game running on this machine
        // with the built-in address must not take part.
        LinkManager::SetDirectoryUrl("http://127.0.0.1:1/dir.json");
        directory_.set_keep_alive_timeout(1);  // a stopping server waits this long for idle clients
        platform::Notifications::SetGrantedForTests(true);
        PlayStoreVersionChecker::SetStoreUrl("");
        engine::Scene::Register("Chak", BuildChakScene);
        for (const char* name : {"menu", "CarromHelp", "CarromOnline", "CarromOffline"})
            engine::Scene::Register(name, [](engine::Scene& s) { EnsureServices(s); });
    }
    void TearDown() override {
        ClientFixture::TearDown();
        platform::Reachability::SetOverride(std::nullopt);
        PlayStoreVersionChecker::SetStoreUrl(LaunchOptions().storeUrl);
        platform::AppInfo::SetVersion("1.6");
    }
    // A directory that answers at once.
    void ServeDirectory(int rateStatus = 1) {
        directory_.Get("/dir.json", [rateStatus](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"rateStatus\":" + std::to_string(rateStatus) + "}", "application/json");
        });
        port_ = directory_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { directory_.listen_after_bind(); });
        while (!directory_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        LinkManager::SetDirectoryUrl("http://127.0.0.1:" + std::to_string(port_) + "/dir.json");
    }
    ~StartupFixture() override {
        directory_.stop();
        if (thread_.joinable()) thread_.join();
    }
    void StartSplash() {
        scene().LoadScene("Chak");
        Frames(2);  // the switch at the end of the first, the splash's start in the second
    }
    LogChek* Splash() { return scene().FindObjectOfType<LogChek>(); }
    // A real tap through the pointer on the middle of a shown UI object.
    bool TapUi(engine::GameObject& o) {
        auto* rt = o.GetComponent<engine::ui::RectTransform>();
        if (!rt || !rt->canvas() || !o.activeInHierarchy()) return false;
        engine::Vector2 at = rt->canvasRect().center() * rt->canvas()->scaleFactor();
        frontend_.PointerDown(at);
        frontend_.PointerUp(at);
        Frames(3);
        return true;
    }
    bool InScene(const std::string& name, double seconds = 15) {
        return Pump([&] { return scene().name() == name; }, seconds);
    }

    httplib::Server directory_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace game
