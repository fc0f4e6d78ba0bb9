#pragma once
// The main loop. One Engine per process; it owns the scene and drives every component.
//
// Frame order (game code relies on it):
//  1. input sampled from the frontend; frame hooks run (HTTP and network polling)
//  2. pending Start calls
//  3. for each fixed step due (accumulated frame time, 0.02 s each, zero or more per frame):
//     FixedUpdate of every active component, one physics step, then trigger/collision callbacks
//  4. pending Start calls, then Update of every active component
//  5. sequences resumed (seconds elapsed, next frame, predicates) and due Invokes
//  6. LateUpdate; then delayed destroys, destruction queued during the frame, scene switch
//  7. draw (sorted drawables; bodies with interpolation shown between their last two steps),
//     present
//  8. end-of-frame sequences
// Headless runs use a fixed frame time (1/60 s), so a seeded run replays exactly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Frontend.h"
#include "engine/KeyScript.h"
#include "engine/PointerScript.h"
#include "engine/Scene.h"

namespace engine {

class Engine {
public:
    explicit Engine(Frontend& frontend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Instance() { return instance_; }

    Scene& scene() { return scene_; }
    Frontend& frontend() { return frontend_; }

    // Runs one frame.
    void Step();
    // Runs frames until quit is asked, or maxFrames frames have run (negative: no limit).
    long Run(long maxFrames = -1);
    // Steps until pred() is true or maxFrames pass; true when pred held (tests).
    bool RunUntil(const std::function<bool()>& pred, long maxFrames);
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_ || frontend_.quitRequested(); }

    // Work that must run every frame right after input (pollers of the platform layer).
    int AddFrameHook(std::function<void()> hook);
    void RemoveFrameHook(int id);
    // Work at engine shutdown, before objects go (flushing the preference store, say).
    void AddShutdownHook(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }

    // Scripted touches applied over the frontend's input (see PointerScript).
    PointerScript& pointerScript() { return pointerScript_; }
    // Scripted Back, Enter and typed text, applied the same way (see KeyScript).
    KeyScript& keyScript() { return keyScript_; }

    // Largest frame time fed to the simulation; longer stalls are cut to it.
    static constexpr double kMaxFrameTime = 0.1;

private:
    void Draw();

    static inline Engine* instance_ = nullptr;
    Frontend& frontend_;
    Scene scene_;
    PointerScript pointerScript_;
    KeyScript keyScript_;
    double accumulator_ = 0;
    bool quit_ = false;
    std::vector<std::pair<int, std::function<void()>>> frameHooks_;
    std::vector<std::function<void()>> hookSnapshot_;  // what this frame runs
    bool hooksChanged_ = true;
    std::vector<std::function<void()>> shutdownHooks_;
    int nextHookId_ = 1;
};

}  // namespace engine
