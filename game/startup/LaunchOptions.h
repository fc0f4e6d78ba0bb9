#pragma once
// What the command line asked for; read by the game's services at start.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct LaunchOptions {
    std::string scene = "Chak";
    bool headless = false;
    long frames = -1;
    std::string screenshot;
    bool autoplay = false;
    std::string dataDir;
    std::string directoryUrl = "http://127.0.0.1:8080/games/lk/carrom/v1/backend/endpoints.json";
    // The store listing page the version probe reads ("" skips the probe).
    std::string storeUrl = "https://play.google.com/store/apps/details?id=lk.tovenmar.carrom";
    std::string relayHost = "127.0.0.1";
    int relayPort = 5055;
    std::optional<uint64_t> seed;
    // A UI script the scripted player plays against the scenes (game/uiscript/UiScript.h).
    std::string script;
    // Set by the computer shooter when the match it played has ended.
    bool autoplayFinished = false;

    static LaunchOptions& Current();
    // Parses argv; on a bad flag returns false and fills error.
    static bool Parse(int argc, char** argv, LaunchOptions& out, std::string& error);
    static const char* Usage();
};

}  // namespace game
