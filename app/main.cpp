// The desktop game: parses the command line, picks a frontend and runs the engine loop.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/ImageDecode.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/RendererSdl.h"
#include "engine/Scene.h"
#include "engine/SdlFrontend.h"
#include "game/backend/LinkManager.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/LaunchOptions.h"
#include "game/startup/PlayStoreVersionChecker.h"
#include "game/uiscript/UiScriptPlayer.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// Headless runs draw nothing (bots and soak runs stay cheap); a screenshot draws one last frame.
std::unique_ptr<engine::Frontend> MakeFrontend(const game::LaunchOptions& options) {
    if (!options.headless) {
        if (auto window = engine::SdlFrontend::Create()) return window;
        engine::Log::Warning("no window could be opened; running headless");
    }
    return std::make_unique<engine::HeadlessFrontend>(540, 960);
}

// A PNG of the screen: a window keeps its last frame; headless draws one frame for it, through
// the software renderer, which is too slow to keep for every frame.
bool SaveScreen(engine::Engine& eng, engine::Frontend& frontend, const std::string& path) {
    if (auto* headless = dynamic_cast<engine::HeadlessFrontend*>(&frontend)) {
        bool drawing = headless->renderer() != nullptr;
        if (!drawing) headless->SetRenderer(engine::RendererSdl::CreateOffscreen(540, 960));
        eng.Step();
        bool ok = headless->renderer()->SavePng(path);
        if (!drawing) headless->SetRenderer(nullptr);
        return ok;
    }
    engine::Renderer* r = frontend.renderer();
    return r && r->SavePng(path);
}

// Plays the script a frame at a time; its exit code is the program's.
int RunScript(engine::Engine& eng, engine::Frontend& frontend, std::vector<game::UiCommand> commands,
              long maxFrames) {
    game::UiScriptPlayer player(std::move(commands),
                                [&](const std::string& path) { return SaveScreen(eng, frontend, path); });
    long frames = 0;
    while (player.BeforeFrame(eng)) {
        if (eng.quitRequested()) {
            player.Stop(6, "the game quit before the script ended");
            break;
        }
        if (maxFrames >= 0 && frames >= maxFrames) {
            player.Stop(3, "the script was not over after " + std::to_string(maxFrames) + " frames");
            break;
        }
        eng.Step();
        ++frames;
    }
    return player.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
    auto& options = game::LaunchOptions::Current();
    std::string error;
    if (!game::LaunchOptions::Parse(argc, argv, options, error)) {
        if (error == "help") {
            std::fputs(game::LaunchOptions::Usage(), stdout);
            return 0;
        }
        std::fprintf(stderr, "carrom: %s (see carrom --help)\n", error.c_str());
        return 2;
    }
    if (options.seed) engine::Random::InitState(*options.seed);
    game::LinkManager::SetDirectoryUrl(options.directoryUrl);
    game::PlayStoreVersionChecker::SetStoreUrl(options.storeUrl);
    // Downloaded pictures (prize, winners, avatars) may be JPEG as well as PNG.
    platform::HttpClient::Instance().SetImageDecoder(engine::DecodeImage);

    game::RegisterGameScenes();
    if (!engine::Scene::IsRegistered(options.scene)) {
        std::fprintf(stderr, "carrom: unknown scene '%s' (see carrom --help)\n", options.scene.c_str());
        return 2;
    }

    std::vector<game::UiCommand> script;
    if (!options.script.empty() && !game::UiScriptPlayer::Load(options.script, script))
        return game::UiScriptPlayer::kScriptError;

    platform::PlayerPrefs::Open(options.dataDir);
    int rc = 0;
    {
        auto frontend = MakeFrontend(options);
        engine::Audio::Init(frontend->headless());  // headless: the silent, recorded sink
        engine::Engine eng(*frontend);
        eng.scene().LoadScene(options.scene);
        if (!options.script.empty())
            rc = RunScript(eng, *frontend, std::move(script), options.frames);
        else
            eng.Run(options.frames);
        if (!options.screenshot.empty()) {
            if (auto* headless = dynamic_cast<engine::HeadlessFrontend*>(frontend.get())) {
                headless->SetRenderer(engine::RendererSdl::CreateOffscreen(540, 960));
                eng.Step();
            }
            engine::Renderer* r = frontend->renderer();
            if (!r || !r->SavePng(options.screenshot)) {
                engine::Log::Error("screenshot: could not save " + options.screenshot);
                rc = 1;
            } else {
                engine::Log::Info("screenshot: saved " + options.screenshot);
            }
        }
    }
    engine::Audio::Shutdown();
    platform::PlayerPrefs::Close();
    if (options.autoplay && !options.autoplayFinished && rc == 0) {
        std::fprintf(stderr, "carrom: the match was not over after %ld frames\n", options.frames);
        rc = 3;
    }
    return rc;
}
