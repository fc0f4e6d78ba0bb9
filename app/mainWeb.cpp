// The game in a web page: the same scenes as the desktop's main, on a loop the browser drives
// (emscripten_set_main_loop: one frame per animation frame, nothing blocks). The page
// (web/index.html, web/carrom-page.js) lays out the canvas, mounts the preference store and
// forwards what a canvas cannot get by itself: the back button, the phone keyboard's text, the
// tab being hidden or shown.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/ImageDecode.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SdlFrontend.h"
#include "engine/Time.h"
#include "engine/ui/InputField.h"
#include "game/backend/LinkManager.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/LaunchOptions.h"
#include "game/startup/PlayStoreVersionChecker.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// The page's data folder: IndexedDB-backed, mounted and read back by the page before main.
constexpr const char* kDataDir = "/carrom";

struct Game {
    std::unique_ptr<engine::SdlFrontend> frontend;
    std::unique_ptr<engine::Engine> engine;
    bool keyboardUp = false;
    std::string scene;
};

Game& G() {
    static Game g;
    return g;
}

// The canvas's laid-out size (CSS pixels) times the device's pixel ratio: the drawing is as
// sharp as the screen.
void FitCanvas() {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
    double ratio = emscripten_get_device_pixel_ratio();
    int w = static_cast<int>(std::lround(cssW * ratio));
    int h = static_cast<int>(std::lround(cssH * ratio));
    if (w > 0 && h > 0) G().frontend->Resize(w, h);
}

// The phone keyboard follows the game's text field: focusing one focuses the page's hidden
// text input (which opens the keyboard), leaving it blurs the input.
void SyncKeyboard() {
    engine::ui::InputField* field = engine::ui::InputField::focused();
    bool up = field != nullptr;
    if (up == G().keyboardUp) return;
    G().keyboardUp = up;
    // The input starts with the field's text, so the keyboard's backspace can remove it.
    EM_ASM({ if (window.carromPage) window.carromPage.keyboard($0 !== 0, UTF8ToString($1)); }, up ? 1 : 0,
           up ? field->text().c_str() : "");
}

// What the page (and its tests) can read: window.carrom.scene and .frame.
void PublishState() {
    const engine::Scene& scene = G().engine->scene();
    if (scene.name() != G().scene) {
        G().scene = scene.name();
        EM_ASM({ if (window.carromPage) window.carromPage.scene(UTF8ToString($0)); }, G().scene.c_str());
    }
    EM_ASM({ if (window.carromPage) window.carromPage.frame($0); }, static_cast<double>(engine::Time::frameCount()));
}

void Frame() {
    Game& g = G();
    FitCanvas();
    SyncKeyboard();
    g.engine->Step();
    PublishState();
}

}  // namespace

// Called by the page (carrom-page.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void carrom_back() {
    if (G().frontend) G().frontend->InjectBack();
}
EMSCRIPTEN_KEEPALIVE void carrom_text(const char* utf8) {
    if (G().frontend && utf8) G().frontend->InjectText(utf8);
}
EMSCRIPTEN_KEEPALIVE void carrom_backspace() {
    if (G().frontend) G().frontend->InjectBackspace();
}
EMSCRIPTEN_KEEPALIVE void carrom_enter() {
    if (G().frontend) G().frontend->InjectEnter();
}
// The tab hidden: the loop and the sounds stop where they are; shown: both go on, and the
// time away does not count as one long frame.
EMSCRIPTEN_KEEPALIVE void carrom_visible(int visible) {
    if (!G().engine) return;
    if (visible) {
        engine::Audio::SetPaused(false);
        emscripten_resume_main_loop();
        engine::Log::Info("page: shown, resuming");
    } else {
        emscripten_pause_main_loop();
        engine::Audio::SetPaused(true);
        engine::Log::Info("page: hidden, paused");
    }
}
}

int main(int argc, char** argv) {
    auto& options = game::LaunchOptions::Current();
    std::string error;
    // The page passes only --scene, --seed and --autoplay from its address (carrom-page.js).
    if (!game::LaunchOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "carrom: %s\n", error.c_str());
        options = game::LaunchOptions{};
    }
    if (options.seed) engine::Random::InitState(*options.seed);
    // The backend is the page's own origin, so its requests need no cross-origin rules.
    char* origin = reinterpret_cast<char*>(EM_ASM_INT({ return allocateUTF8(window.location.origin); }));
    options.directoryUrl = std::string(origin ? origin : "") + "/games/lk/carrom/v1/backend/endpoints.json";
    std::free(origin);
    options.storeUrl = "";  // the page is always the current version: no store probe
    options.dataDir = kDataDir;
    game::LinkManager::SetDirectoryUrl(options.directoryUrl);
    game::PlayStoreVersionChecker::SetStoreUrl(options.storeUrl);
    platform::HttpClient::Instance().SetImageDecoder(engine::DecodeImage);

    game::RegisterGameScenes();
    if (!engine::Scene::IsRegistered(options.scene)) {
        std::fprintf(stderr, "carrom: unknown scene '%s'\n", options.scene.c_str());
        options.scene = game::LaunchOptions{}.scene;
    }
    platform::PlayerPrefs::Open(options.dataDir);

    engine::SdlFrontendOptions window;
    window.resizable = false;
    window.maxFps = 0;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    double ratio = emscripten_get_device_pixel_ratio();
    window.width = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    window.height = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    Game& g = G();
    g.frontend = engine::SdlFrontend::Create(window);
    if (!g.frontend) {
        engine::Log::Error("page: no WebGL or canvas drawing in this browser");
        EM_ASM({ if (window.carromPage) window.carromPage.failed("This browser cannot draw the game."); });
        return 1;
    }
    engine::Audio::Init(false);  // the page resumes its audio on the first touch
    g.engine = std::make_unique<engine::Engine>(*g.frontend);
    g.engine->scene().LoadScene(options.scene);
    EM_ASM({ if (window.carromPage) window.carromPage.started(); });
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
