#pragma once
// A real window: SDL video, a renderer (accelerated when available, vsync), the real clock,
// the mouse and the first touch as the pointer, Escape (and Android Back) as the Back key,
// text input events, and window close as quit. Pointer positions are reported in window pixels
// with the origin at the bottom-left, as the engine expects.
//
// Audio is not the frontend's: the audio module owns its device (the game's main calls
// Audio::Init/Shutdown around the frontend's life).
#include <memory>
#include <string>

#include "engine/Frontend.h"
#include "engine/RendererSdl.h"

struct SDL_Window;

namespace engine {

struct SdlFrontendOptions {
    std::string title = "Carrom";
    // The window's inner size; 0 for the largest portrait 9:16 window that fits the display's
    // usable area (taskbars and the window's frame left out).
    int width = 0;
    int height = 0;
    bool vsync = true;
    bool resizable = true;
    // Frames are held to at most this rate when vsync does not pace them; 0: never held (the
    // browser paces frames itself and a wait would block its page).
    double maxFps = 120;
};

class SdlFrontend : public Frontend {
  public:
    // Null (with the reason logged) when no window can be opened (no display, say).
    static std::unique_ptr<SdlFrontend> Create(const SdlFrontendOptions& options = {});
    // The largest 9:16 inner size whose outer size (inner plus frame) fits within usable; never
    // below a quarter of the 1080x1920 canvas.
    struct Size {
        int width, height;
    };
    static Size FitPortrait(int usableWidth, int usableHeight, int frameWidth, int frameHeight);
    ~SdlFrontend() override;

    void BeginFrame(InputState& input) override;
    double FrameDelta() override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    Renderer* renderer() override { return renderer_.get(); }
    void Present() override;
    bool quitRequested() const override { return quit_; }
    bool headless() const override { return false; }

    // Gives the window (and the drawing) this size in pixels; the browser's page sets it from
    // the canvas it lays out.
    void Resize(int width, int height);
    // Input from outside SDL's events, taken into the next frame: the browser's back button,
    // and the phone keyboard's text (through the page's hidden text field).
    void InjectBack() { pendingBack_ = true; }
    void InjectText(const std::string& utf8) { pendingText_ += utf8; }
    void InjectBackspace() { pendingBackspace_ = true; }
    void InjectEnter() { pendingEnter_ = true; }

  private:
    SdlFrontend() = default;
    void UpdateSize();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<RendererSdl> renderer_;
    int width_ = 0, height_ = 0;
    bool quit_ = false;
    bool held_ = false;
    long long touchId_ = -1;  // the finger that is the pointer, -1 for none
    Vector2 position_{};
    unsigned long long lastCounter_ = 0;
    double maxFps_ = 120;
    bool pendingBack_ = false, pendingBackspace_ = false, pendingEnter_ = false;
    std::string pendingText_;
};

}  // namespace engine
