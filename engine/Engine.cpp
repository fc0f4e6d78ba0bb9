/*
 * Drives the frame loop: Step takes time and input from the frontend, publishes them through the
 * static Time, Input and Screen state, advances scripts, physics and sequences, then draws. Run
 * and RunUntil only decide how often Step is called. Because that state is static, the constructor
 * resets it and aborts if another engine is alive. Time too short for a fixed step stays in
 * accumulator_ for the next frame, and Draw uses the same remainder to place moving bodies.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Renderer.h"
#include "engine/SequenceRunner.h"
#include "engine/Time.h"

namespace engine {

Engine::Engine(Frontend& frontend) : frontend_(frontend) {
    if (instance_) {
        std::fprintf(stderr, "[error] only one engine may run at a time\n");
        std::abort();
    }
    instance_ = this;
    scene_.MakeCurrent();
    Time::deltaTime_ = 0;
    Time::time_ = 0;
    Time::levelLoadTime_ = 0;
    Time::frameCount_ = 0;
    Time::inFixedStep_ = false;
    Input::state_ = {};
    Screen::width_ = frontend.screenWidth();
    Screen::height_ = frontend.screenHeight();
}

Engine::~Engine() {
    // The hooks need the objects still alive, so they come before DestroyAll. instance_ is cleared
    // last, so code run during teardown can still reach the engine through Instance().
    for (auto& hook : shutdownHooks_) hook();
    scene_.DestroyAll();
    SequenceRunner::Get().Clear();
    PhysicsWorld::Get().Reset();
    instance_ = nullptr;
}

int Engine::AddFrameHook(std::function<void()> hook) {
    int id = nextHookId_++;
    frameHooks_.emplace_back(id, std::move(hook));
    hooksChanged_ = true;
    return id;
}

// A hook removed while the hooks are running still gets its call this frame if its turn has not
// come, because Step walks copies. What it captures must live that long.
void Engine::RemoveFrameHook(int id) {
    std::erase_if(frameHooks_, [id](auto& h) { return h.first == id; });
    hooksChanged_ = true;
}

void Engine::Step() {
    // A negative delta counts as 0, and a 0.5 s stall as 0.1 s, which limits one frame to five
    // fixed steps.
    double dt = std::clamp(frontend_.FrameDelta(), 0.0, kMaxFrameTime);
    ++Time::frameCount_;
    Time::deltaTime_ = static_cast<float>(dt);

    InputState input;
    frontend_.BeginFrame(input);
    // The scripts go after the frontend so that they can override it, and before the copy into
    // Input::state_, which is what game code reads.
    pointerScript_.Apply(input);
    keyScript_.Apply(input);
    Input::state_ = input;
    Input::pointerOverUI_ = false;
    Screen::width_ = frontend_.screenWidth();
    Screen::height_ = frontend_.screenHeight();
    // The hooks run from a snapshot (a hook may add or remove hooks), taken again only after the
    // list has changed rather than copied every frame.
    if (hooksChanged_) {
        hookSnapshot_.clear();
        for (auto& [id, hook] : frameHooks_) hookSnapshot_.push_back(hook);
        hooksChanged_ = false;
    }
    // Held in a local, the list cannot be cleared under the loop if a hook calls Step. It goes
    // back only if no hook changed the registrations; otherwise the next frame rebuilds it.
    std::vector<std::function<void()>> hooks;
    hooks.swap(hookSnapshot_);
    for (auto& hook : hooks) hook();
    if (!hooksChanged_) hookSnapshot_.swap(hooks);

    scene_.RunPendingStarts();

    accumulator_ += dt;
    constexpr double kFixed = Time::kFixedDeltaTime;
    // The tolerance keeps rounding from delaying a step that is due. At 1/60 s per frame, the
    // first frame runs no step and the next five run one each; on the sixth the remainder should
    // be exactly 0.02 but may fall just short.
    while (accumulator_ + 1e-9 >= kFixed) {
        accumulator_ -= kFixed;
        Time::inFixedStep_ = true;
        scene_.RunFixedUpdate();
        PhysicsWorld::Get().Step(Time::kFixedDeltaTime);
        Time::inFixedStep_ = false;
        // Components created during this step get their Start before the next step's FixedUpdate.
        scene_.RunPendingStarts();
    }

    // Until here time_ holds the previous frame's total, so frame hooks and fixed steps run before
    // it moves.
    Time::time_ += dt;
    scene_.RunPendingStarts();
    scene_.RunUpdate();
    SequenceRunner::Get().ResumeTimed();
    scene_.RunLateUpdate();
    scene_.ProcessEndOfFrame();
    Draw();
    SequenceRunner::Get().ResumeEndOfFrame();
}

// After the loop in Step the accumulator holds less than one fixed step, so the fraction stays
// below 1: 0.01 s left over gives 0.5, halfway between the last two steps.
void Engine::Draw() {
    Renderer* r = frontend_.renderer();
    if (!r) return;
    Camera* cam = Camera::main();
    r->BeginFrame(cam ? cam->backgroundColor : Color::black());
    // Bodies are drawn as far between their last two physics steps as this frame's time has run.
    PhysicsWorld::Get().BeginInterpolatedDraw(static_cast<float>(accumulator_ / Time::kFixedDeltaTime));
    for (Component* c : scene_.DrawList()) c->Draw(*r);
    PhysicsWorld::Get().EndInterpolatedDraw();
    r->EndFrame();
    frontend_.Present();
}

// Quit is checked between frames, so a frame in which it is requested still runs to its end and is
// counted.
long Engine::Run(long maxFrames) {
    long frames = 0;
    while (!quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        Step();
        ++frames;
    }
    return frames;
}

// The predicate is tested before each step and once after the last, so maxFrames of 3 means up to
// four tests. A quit request does not end this loop.
bool Engine::RunUntil(const std::function<bool()>& pred, long maxFrames) {
    for (long i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Step();
    }
    return pred();
}

}  // namespace engine
