// The desktop game: parses the command line, picks a frontend and runs the engine loop.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/LaunchOptions.h"

int main(int argc, char** argv) {
    auto& options = game::LaunchOptions::Current();
    std::string error;
    if (!game::LaunchOptions::Parse(argc, argv, options, error)) {
        if (error != "help") std::fprintf(stderr, "carrom: %s\n", error.c_str());
        std::fputs(game::LaunchOptions::Usage(), stderr);
        return error == "help" ? 0 : 2;
    }
    if (options.seed) engine::Random::InitState(*options.seed);

    game::RegisterGameScenes();
    if (!engine::Scene::IsRegistered(options.scene)) {
        std::fprintf(stderr, "carrom: unknown scene '%s'\n", options.scene.c_str());
        return 2;
    }

    engine::HeadlessFrontend frontend;
    engine::Engine eng(frontend);
    eng.scene().LoadScene(options.scene);
    eng.Run(options.frames);
    return 0;
}
