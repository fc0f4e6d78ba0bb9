#pragma once
// Plays a parsed UI script against the running engine, through the same scripted finger and keys
// tests and bots use, so a windowed game and a headless one take it alike. The caller runs the
// frames: BeforeFrame before each engine step, until it answers false.
//
// Exit codes: 0 the script ended; 3 an `until` ran out (or the frame limit came first); 4 a
// `tap "LABEL"` found no such control; 6 the game quit before the script ended. A failure logs
// what was on the screen (labels and controls) as its last lines.
#include <functional>
#include <string>
#include <vector>

#include "game/uiscript/UiScript.h"

namespace engine {
class Engine;
}

namespace game {

class UiScriptPlayer {
  public:
    static constexpr int kScriptError = 5;  // an unreadable file or a bad line
    // How long `tap "LABEL"` waits for its control to show (a panel fading in, a scene loading).
    static constexpr int kTapWaitFrames = 60;

    // Saves a PNG of the screen; false when it could not (the error is logged by it).
    using ShotFn = std::function<bool(const std::string& path)>;
    UiScriptPlayer(std::vector<UiCommand> commands, ShotFn shot);

    // Reads and parses `path`; on failure logs the reason (with the line) and returns false.
    static bool Load(const std::string& path, std::vector<UiCommand>& out);

    // Runs the script's part of the next frame; false once the script is over (see exitCode).
    bool BeforeFrame(engine::Engine& engine);
    // Ends the script early: the game quit, or the frame limit was reached.
    void Stop(int code, const std::string& why);
    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }

  private:
    bool Start(engine::Engine& engine, const UiCommand& cmd);  // true when done at once
    bool Poll(engine::Engine& engine, const UiCommand& cmd);   // true when done
    void Fail(int code, const std::string& why);
    void Next();

    std::vector<UiCommand> commands_;
    ShotFn shot_;
    size_t index_ = 0;
    bool started_ = false;
    int frames_ = 0;  // frames the current command has waited
    bool finished_ = false;
    int exitCode_ = 0;
};

}  // namespace game
