/*
 * Works through the commands one after another, called once before each engine frame. BeforeFrame
 * first lets queued touches and keys play out, then starts the current command or polls it again,
 * and moves on as soon as it is done, so several quick commands can finish in one call. Start
 * queues input or saves a picture; commands that wait go through Poll, which counts frames in
 * frames_. A failure sets finished_ and the exit code, and index_ then stays on the command that
 * failed.
 */
#include "game/uiscript/UiScriptPlayer.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "game/presentation/ShownControls.h"

namespace game {

namespace {

using engine::Vector2;

// Script points are given on the 540x960 reference screen, top-left origin, like a screenshot.
constexpr float kReferenceWidth = 540, kReferenceHeight = 960;

// Scales to the window and flips y, since script points count down from the top. In a 1080x1920
// window, 135 240 becomes x = 135 * 1080 / 540 = 270 and y = (960 - 240) * 1920 / 960 = 1440.
Vector2 ToScreen(float x, float y) {
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    return {x * w / kReferenceWidth, (kReferenceHeight - y) * h / kReferenceHeight};
}

// While a script waits for something to show, each frame takes at least a frame's real time:
// a headless game runs its virtual clock far ahead of the servers' answers otherwise, and a wait
// of N frames must give them N/60 s.
void PaceWaitingFrame() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point last;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    Clock::time_point now = Clock::now();
    // Time already spent on the frame counts: if 10 ms have passed since the last call ended, this
    // sleeps about 6.7 ms more, and a slower frame does not sleep.
    if (now < last + kFrame) std::this_thread::sleep_for(last + kFrame - now);
    last = Clock::now();
}

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

std::string Point(Vector2 screen) {
    // Back to the script's own coordinates, so a listed point can be pasted into a `tap X Y`.
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f %.0f", screen.x * kReferenceWidth / w,
                  kReferenceHeight - screen.y * kReferenceHeight / h);
    return buf;
}

void LogScreen() {
    ShownScreen screen = LookAtScreen();
    engine::Log::Info("script: on screen: " + std::to_string(screen.labels.size()) + " labels, " +
                      std::to_string(screen.controls.size()) + " controls");
    for (const ShownLabel& l : screen.labels) engine::Log::Info("script:   label " + Quote(l.text) + " at " + Point(l.at));
    for (const ShownControl& c : screen.controls) {
        std::string texts;
        for (const std::string& t : c.texts) texts += (texts.empty() ? "" : " ") + Quote(t);
        std::string state = !c.enabled ? " (disabled)" : !c.reachable ? " (covered)" : "";
        engine::Log::Info("script:   " + c.kind + " '" + c.name + "' " + (texts.empty() ? "(no text)" : texts) +
                          " at " + Point(c.at) + state);
    }
}

}  // namespace

UiScriptPlayer::UiScriptPlayer(std::vector<UiCommand> commands, ShotFn shot)
    : commands_(std::move(commands)), shot_(std::move(shot)) {}

bool UiScriptPlayer::Load(const std::string& path, std::vector<UiCommand>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("script: cannot read " + path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    UiScriptError error;
    auto commands = ParseUiScript(text.str(), error);
    if (!commands) {
        engine::Log::Error("script: " + path + ":" + std::to_string(error.line) + ": " + error.message);
        return false;
    }
    // The caller's list is replaced only after a full parse, so a failed load leaves it alone.
    out = std::move(*commands);
    return true;
}

void UiScriptPlayer::Stop(int code, const std::string& why) {
    // The first ending stands: a quit after the script is over changes neither the exit code nor
    // the log.
    if (!finished_) Fail(code, why);
}

void UiScriptPlayer::Fail(int code, const std::string& why) {
    std::string where = index_ < commands_.size() ? "line " + std::to_string(commands_[index_].line) + " (" +
                                                        commands_[index_].source + "): "
                                                  : "";
    engine::Log::Error("script: " + where + why);
    LogScreen();
    finished_ = true;
    exitCode_ = code;
}

// Both started_ and frames_ must restart, or the next command would skip its Start and inherit
// frames already waited.
void UiScriptPlayer::Next() {
    ++index_;
    started_ = false;
    frames_ = 0;
}

bool UiScriptPlayer::BeforeFrame(engine::Engine& engine) {
    while (!finished_) {
        // A command's touches and keys play out first.
        if (engine.pointerScript().pending() || engine.keyScript().pending()) return true;
        // Reached only once the last command's input has played out, because the pending test
        // comes first.
        if (index_ >= commands_.size()) {
            engine::Log::Info("script: done");
            finished_ = true;
            exitCode_ = 0;
            break;
        }
        const UiCommand& cmd = commands_[index_];
        bool done;
        if (!started_) {
            engine::Log::Info("script: line " + std::to_string(cmd.line) + ": " + cmd.source);
            started_ = true;
            done = Start(engine, cmd);
        } else {
            done = Poll(engine, cmd);
        }
        // A failed command also returns true, so finished_ is tested before done; otherwise Next
        // would step past the failure.
        if (finished_) break;
        if (!done) return true;
        Next();
    }
    return false;
}

// For touches and keys, true means the input is queued; the pending test in BeforeFrame holds back
// the next command until it has played.
bool UiScriptPlayer::Start(engine::Engine& engine, const UiCommand& cmd) {
    engine::PointerScript& finger = engine.pointerScript();
    switch (cmd.kind) {
        case UiCommand::Kind::TapPoint:
            finger.Down(ToScreen(cmd.x1, cmd.y1));
            finger.Wait(2);
            finger.Up();
            return true;
        case UiCommand::Kind::Drag: {
            Vector2 from = ToScreen(cmd.x1, cmd.y1), to = ToScreen(cmd.x2, cmd.y2);
            finger.Down(from);
            // With 20 frames from x = 100 to x = 300 each move adds 10, and the last, at i = 20,
            // lands on the end point.
            for (int i = 1; i <= cmd.frames; ++i)
                finger.Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(cmd.frames)));
            finger.Up(to);
            return true;
        }
        case UiCommand::Kind::Type: engine.keyScript().Type(cmd.text); return true;
        case UiCommand::Kind::Key:
            if (cmd.text == "back")
                engine.keyScript().Back();
            else
                engine.keyScript().Enter();
            return true;
        case UiCommand::Kind::Shot:
            if (!shot_ || !shot_(cmd.text)) {
                Fail(1, "could not save the screenshot " + cmd.text);
                return true;
            }
            engine::Log::Info("script: saved " + cmd.text);
            return true;
        // The first check happens in the call that starts the command, so something already on
        // screen costs no wait.
        case UiCommand::Kind::TapLabel:
        case UiCommand::Kind::Wait:
        case UiCommand::Kind::Until: return Poll(engine, cmd);
    }
    return true;
}

bool UiScriptPlayer::Poll(engine::Engine& engine, const UiCommand& cmd) {
    switch (cmd.kind) {
        case UiCommand::Kind::TapLabel: {
            ShownScreen screen = LookAtScreen();
            if (const ShownControl* c = FindShownControl(screen, cmd.text)) {
                engine.pointerScript().Down(c->at);
                engine.pointerScript().Wait(2);
                engine.pointerScript().Up();
                return true;
            }
            // Counts 0 to 59 return false, so the control is looked for 61 times before the
            // failure.
            if (frames_++ < kTapWaitFrames) {
                PaceWaitingFrame();
                return false;
            }
            Fail(4, "no shown, enabled control says " + Quote(cmd.text));
            return true;
        }
        // For wait 3 this answers false at counts 0, 1 and 2 and is done on the fourth call, after
        // three frames.
        case UiCommand::Kind::Wait: return frames_++ >= cmd.frames;
        case UiCommand::Kind::Until:
            // Looked at before the budget, so an until with 0 frames still gets one look.
            if (LabelShown(LookAtScreen(), cmd.text)) return true;
            if (frames_++ < cmd.frames) {
                PaceWaitingFrame();
                return false;
            }
            Fail(3, "no label showed " + Quote(cmd.text) + " within " + std::to_string(cmd.frames) + " frames");
            return true;
        default: return true;
    }
}

}  // namespace game
