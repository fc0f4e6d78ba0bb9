#pragma once
// No window: a virtual clock of fixed 1/60 s frames and a scripted pointer. With a renderer
// (software, offscreen) it can still draw for screenshots.
#include <deque>
#include <memory>

#include "engine/Frontend.h"
#include "engine/PointerScript.h"
#include "engine/Renderer.h"

namespace engine {

class HeadlessFrontend : public Frontend {
  public:
    explicit HeadlessFrontend(int width = 540, int height = 960,
                              std::unique_ptr<Renderer> renderer = nullptr);
    ~HeadlessFrontend() override;

    // Scripted pointer: each call takes effect at the start of the next frame, in call order,
    // one event per frame (a down and its up never land in the same frame).
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    void PointerUp();  // at the current position
    void PressBack();
    void TypeText(const std::string& utf8);
    // A mouse-wheel turn of `notches` (positive = away from the user) at the pointer's position.
    void Scroll(float notches);
    bool scriptPending() const { return pointer_.pending() || !keys_.empty(); }
    Vector2 pointerPosition() const { return pointer_.position(); }
    bool pointerHeld() const { return pointer_.held(); }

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
    // Back presses and typed text, one per frame beside the pointer's events.
    struct KeyEvent {
        bool back;
        std::string text;
        float scroll = 0;
    };
    PointerScript pointer_;
    std::deque<KeyEvent> keys_;
    int width_, height_;
    std::unique_ptr<Renderer> renderer_;
    double frameTime_ = 1.0 / 60.0;
    bool quit_ = false;
};

}  // namespace engine
