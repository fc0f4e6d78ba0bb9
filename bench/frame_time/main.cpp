// Draw time per frame through the software renderer (the slowest one a player can get), on the
// home menu and during a full-power break of the offline match: from the first drawable to the
// last of each frame, so update and physics do not count. `--png DIR` also keeps the menu and a
// mid-shot board at 540x960 and 1080x1920 for a developer to look at.
// The last line: frame_ms_p95_menu A frame_ms_p95_shot B
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/RendererSdl.h"
#include "engine/Scene.h"
#include "game/offline/OfflineGameManager.h"
#include "game/offline/OfflineStrikerAnimator.h"
#include "game/offline/OflinePannelOFF.h"
#include "game/scenes/GameScenes.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using Clock = std::chrono::steady_clock;

// Marks the start (first drawable) or the end (last drawable) of a frame's drawing.
struct DrawMark : engine::Component {
    bool first = true;
    Clock::time_point* at = nullptr;
    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return first ? INT_MIN : INT_MAX; }
    void Draw(engine::Renderer&) override { *at = Clock::now(); }
};

struct Timer {
    Clock::time_point begin, end;
    std::vector<double> ms;
    void Watch(engine::Scene& scene) {
        auto& a = scene.CreateObject("DrawStart").AddComponent<DrawMark>();
        a.first = true;
        a.at = &begin;
        auto& b = scene.CreateObject("DrawEnd").AddComponent<DrawMark>();
        b.first = false;
        b.at = &end;
    }
    void Step(engine::Engine& eng) {
        eng.Step();
        ms.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    }
    double P95() {
        if (ms.empty()) return 0;
        std::sort(ms.begin(), ms.end());
        return ms[std::min(ms.size() - 1, static_cast<size_t>(0.95 * static_cast<double>(ms.size())))];
    }
};

void FreshPlayer() {
    platform::PlayerPrefs::DeleteAll();
    platform::PlayerPrefs::SetString("name", "Nimal");
    platform::PlayerPrefs::SetInt("first_launch", 1);
    platform::PlayerPrefs::SetInt("show_help", 0);
    const engine::DateTime now = engine::Clock::Now();
    char today[16];
    std::snprintf(today, sizeof today, "%04d-%02d-%02d", now.year, now.month, now.day);
    platform::PlayerPrefs::SetString("menu_visit_day", today);  // no welcome-back gift over the menu
}

double Menu(int w, int h, int frames, const std::string& png) {
    FreshPlayer();
    engine::HeadlessFrontend frontend(w, h);
    engine::Engine eng(frontend);
    game::RegisterGameScenes();
    eng.scene().LoadScene("menu");
    for (int i = 0; i < 60; ++i) eng.Step();  // the entry animations settle
    frontend.SetRenderer(engine::RendererSdl::CreateOffscreen(w, h));
    Timer timer;
    timer.Watch(eng.scene());
    eng.Step();  // caches fill
    for (int i = 0; i < frames; ++i) timer.Step(eng);
    if (!png.empty()) frontend.renderer()->SavePng(png);
    return timer.P95();
}

double Shot(int w, int h, int frames, const std::string& png) {
    FreshPlayer();
    engine::HeadlessFrontend frontend(w, h);
    engine::Engine eng(frontend);
    game::RegisterGameScenes();
    eng.scene().LoadScene("CarromOffline");
    for (int i = 0; i < 10; ++i) eng.Step();
    if (engine::GameObject* o = eng.scene().FindIncludingInactive("OflinePannelOFF"))
        if (auto* start = o->GetComponent<game::OflinePannelOFF>()) start->StartGameOffline();
    auto* gm = game::OfflineGameManager::Instance;
    eng.RunUntil([&] { return gm && gm->isPlayerTurn && !gm->CurrentAnimator()->isGliding(); }, 900);
    if (!gm || !gm->isPlayerTurn) {
        std::fprintf(stderr, "the match never reached the player's turn\n");
        return -1;
    }
    frontend.SetRenderer(engine::RendererSdl::CreateOffscreen(w, h));
    Timer timer;
    timer.Watch(eng.scene());
    eng.Step();
    // A full-power break straight up the board.
    auto* cam = engine::Camera::main();
    engine::Vector2 s = gm->CurrentStriker()->transform().position();
    auto screen = [&](engine::Vector2 p) { return engine::Vector2(cam->WorldToScreenPoint(p)); };
    auto& finger = eng.pointerScript();
    finger.Down(screen(s));
    for (int i = 1; i <= 6; ++i) finger.Move(screen(s + engine::Vector2{0.03f, -1.6f} * (i / 6.0f)));
    finger.Wait(2);
    finger.Up();
    eng.RunUntil([&] { return gm->CurrentAnimator()->isMoving; }, 120);
    for (int i = 0; i < 8; ++i) eng.Step();  // the striker reaches the pieces
    timer.ms.clear();
    for (int i = 0; i < frames; ++i) {
        timer.Step(eng);
        if (i == 6 && !png.empty()) frontend.renderer()->SavePng(png);
    }
    return timer.P95();
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetPrintEnabled(false);
    // A store of its own, so the bench never touches a player's preferences.
    const auto prefs = std::filesystem::temp_directory_path() / "carrom_frame_time_prefs";
    std::filesystem::create_directories(prefs);
    platform::PlayerPrefs::Open(prefs.string());
    std::string dir;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--png") == 0) dir = argv[i + 1];
    auto png = [&](const char* name, int w) {
        return dir.empty() ? std::string() : dir + "/" + name + "_" + std::to_string(w) + ".png";
    };
    // Pictures at both sizes first (not timed into the figure).
    if (!dir.empty()) {
        Menu(1080, 1920, 2, png("menu", 1080));
        Shot(1080, 1920, 8, png("shot", 1080));
    }
    const double menu = Menu(540, 960, 120, png("menu", 540));
    const double shot = Shot(540, 960, 120, png("shot", 540));
    platform::PlayerPrefs::DeleteAll();
    std::printf("draw per frame at 540x960, software renderer, p95 over 120 frames\n");
    std::printf("frame_ms_p95_menu %.2f frame_ms_p95_shot %.2f\n", menu, shot);
    return 0;
}
