#pragma once
// No window: a virtual clock of fixed 1/60 s frames and a scripted pointer. With a renderer
// (software, offscreen) it can still draw for screenshots.
#include <deque>
#include <memory>

#include "engine/Frontend.h"
#include "engine/Renderer.h"

namespace engine {

class HeadlessFrontend : public Frontend {
public:
    explicit HeadlessFrontend(int width = 540, int height = 960, std::unique_ptr<Renderer> renderer = nullptr);
    ~HeadlessFrontend() override;

    // Scripted pointer: each call takes effect at the start of the next frame, in call order,
    // one event per frame (a down and its up never land in the same frame).
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    void PointerUp();  // at the current position
    void PressBack();
    void TypeText(const std::string& utf8);
    bool scriptPending() const { return !script_.empty(); }
    Vector2 pointerPosition() const { return position_; }
    bool pointerHeld() const { return held_; }

    void SetFrameTime(double seconds) { frameTime_ = seconds; }
    void RequestQuit() { quit_ = true; }
    void SetRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }

    void BeginFrame(InputState& input) override;
    double FrameDelta() override { return frameTime_; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    Renderer* renderer() override { return renderer_.get(); }
    bool quitRequested() const override { return quit_; }
    bool headless() const override { return true; }

private:
    enum class Kind { Down, Move, Up, Back, Text };
    struct Event {
        Kind kind;
        Vector2 position;
        std::string text;
    };
    std::deque<Event> script_;
    int width_, height_;
    std::unique_ptr<Renderer> renderer_;
    double frameTime_ = 1.0 / 60.0;
    Vector2 position_{};
    bool held_ = false;
    bool quit_ = false;
};

}  // namespace engine
