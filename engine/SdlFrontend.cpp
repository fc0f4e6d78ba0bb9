/*
 * Opens an SDL window with a renderer and turns SDL's event queue into one InputState per frame.
 * Create builds everything or returns null with the reason logged, and the destructor undoes it.
 * Each BeginFrame drains the events and adds whatever was injected since the last one, while
 * FrameDelta measures the time between calls and holds back frames that come too soon. The window
 * size kept by UpdateSize is also what flips and scales pointer positions, so it has to follow
 * every resize.
 */
#include "engine/SdlFrontend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

std::unique_ptr<SdlFrontend> SdlFrontend::Create(const SdlFrontendOptions& options) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display SDL would fall back to its invisible offscreen driver; say so instead.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        Log::Warning("window: no display (DISPLAY and WAYLAND_DISPLAY are unset)");
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("window: SDL video is not available: ") + SDL_GetError());
        return nullptr;
    }
    // Touches arrive as touch events only; the mouse as mouse events only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // One missing dimension is enough to fit both: 800x0 ignores the 800.
    const bool fit = options.width <= 0 || options.height <= 0;
    SDL_Rect usable{0, 0, 540, 960};
    if (fit && SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        Log::Warning(std::string("window: display size unknown (") + SDL_GetError() + "); opening at 540x960");
        usable = {0, 0, 540, 960};
    }
    Size size = fit ? FitPortrait(usable.w, usable.h, 0, 0) : Size{options.width, options.height};
    Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!window) {
        Log::Warning(std::string("window: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The frame is known only once the window manager has put one round the window.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (fit && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top + bottom + left + right > 0) {
        // The first fit ignored the frame, so fit again inside it. With 1920x1040 usable the
        // window opens at 585x1040; a frame taking 2 across and 40 down leaves 1000 in height,
        // which gives 558x992.
        Size framed = FitPortrait(usable.w, usable.h, left + right, top + bottom);
        if (framed.width != size.width || framed.height != size.height) {
            SDL_SetWindowSize(window, framed.width, framed.height);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    // From here the frontend owns the window, so the early return below closes it and quits the
    // SDL subsystems through the destructor. Before this point each failure has to clean up by
    // hand.
    std::unique_ptr<SdlFrontend> f(new SdlFrontend());
    f->window_ = window;
    f->renderer_ = RendererSdl::CreateForWindow(window, options.vsync);
    if (!f->renderer_) return nullptr;
    f->UpdateSize();
    Log::Info(std::string("window: ") + std::to_string(f->width_) + "x" + std::to_string(f->height_) + " (" +
              SDL_GetCurrentVideoDriver() + ", " + f->renderer_->backendName() + ")");
    SDL_StartTextInput();
    // Start the clock last, so the first FrameDelta does not count the time spent opening the
    // window.
    f->lastCounter_ = SDL_GetPerformanceCounter();
    f->maxFps_ = options.maxFps;
    return f;
}

// Integer division rounds the width down to a multiple of 9, which makes the height exact: 562
// becomes 558, and 558 * 16 / 9 is 992. The minimum wins over the fit, so a 400x400 area gives
// 270x480, taller than the area. A frame larger than the usable area counts as zero space, not
// negative.
SdlFrontend::Size SdlFrontend::FitPortrait(int usableWidth, int usableHeight, int frameWidth, int frameHeight) {
    constexpr int kMinWidth = 270;
    const int w = std::max(0, usableWidth - frameWidth), h = std::max(0, usableHeight - frameHeight);
    // Width and height in whole steps of 9:16, so the canvas scales without a sliver.
    int width = std::min(w, h * 9 / 16);
    width = std::max(kMinWidth, width / 9 * 9);
    return {width, width * 16 / 9};
}

SdlFrontend::~SdlFrontend() {
    // The renderer was created for this window, so it must go before the window does.
    renderer_.reset();
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void SdlFrontend::Resize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    SDL_SetWindowSize(window_, width, height);
    // Read the size back instead of storing the request, since the window system may not grant it
    // exactly.
    UpdateSize();
}

void SdlFrontend::UpdateSize() {
    // Pointer positions are window coordinates; draw at the renderer's output size.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    width_ = w;
    height_ = h;
}

double SdlFrontend::FrameDelta() {
    // Without working vsync (some drivers, virtual displays) the loop would spin; hold frames
    // to at most maxFps.
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - lastCounter_) / freq;
    if (maxFps_ > 0 && dt < 1.0 / maxFps_) {
        // At 120 fps a frame lasts 8.33 ms; after 5 ms the remaining 3.33 is cut to a 3 ms wait.
        // The clock is then read again, so the returned delta includes the wait and the next frame
        // does not count it twice.
        SDL_Delay(static_cast<Uint32>((1.0 / maxFps_ - dt) * 1000.0));
        now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - lastCounter_) / freq;
    }
    lastCounter_ = now;
    return dt;
}

void SdlFrontend::BeginFrame(InputState& input) {
    // Presses, releases, text and scroll last one frame, so they start empty here. The held state
    // and position live in members because no event arrives while the pointer rests.
    input = {};
    // SDL counts y down from the top: in a 960 high window, y 100 becomes 860.
    auto toScreen = [this](float x, float y) { return Vector2{x, static_cast<float>(height_) - y}; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                // Applied in queue order, so pointer events after the resize are flipped with the
                // new height.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
                break;
            case SDL_MOUSEMOTION:
                position_ = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                position_ = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                // No second press is reported if a finger already holds the pointer. A click that
                // begins and ends between two frames sets both pointerDown and pointerUp, with
                // pointerHeld false.
                if (!held_) input.pointerDown = true;
                held_ = true;
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                position_ = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (held_) input.pointerUp = true;
                held_ = false;
                break;
            case SDL_FINGERDOWN:
                if (touchId_ != -1) break;  // the first finger is the pointer
                touchId_ = static_cast<long long>(e.tfinger.fingerId);
                // Finger coordinates are fractions of the window: (0.5, 0.25) in 540x960 is (270,
                // 240) from the top, reported as (270, 720).
                position_ = toScreen(e.tfinger.x * width_, e.tfinger.y * height_);
                input.pointerDown = true;
                held_ = true;
                break;
            case SDL_FINGERMOTION:
                if (static_cast<long long>(e.tfinger.fingerId) == touchId_)
                    position_ = toScreen(e.tfinger.x * width_, e.tfinger.y * height_);
                break;
            case SDL_FINGERUP:
                // Lifting any other finger must not release the pointer.
                if (static_cast<long long>(e.tfinger.fingerId) != touchId_) break;
                position_ = toScreen(e.tfinger.x * width_, e.tfinger.y * height_);
                touchId_ = -1;
                input.pointerUp = true;
                held_ = false;
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    // Holding the key counts as one Back; Backspace below does accept key repeat,
                    // so holding it keeps deleting.
                    if (!e.key.repeat) input.backPressed = true;
                } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                    input.backspacePressed = true;
                } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                    input.enterPressed = true;
                }
                break;
            case SDL_TEXTINPUT:
                // Several text events can arrive in one frame, so append.
                input.typedText += e.text.text;
                break;
            case SDL_MOUSEWHEEL:
                input.scrollDelta += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                break;
            default:
                break;
        }
    }
    // Merged after the event loop, so injected input adds to the frame's own events and injected
    // text follows typed text. Clearing the pending values makes each injection last exactly one
    // frame.
    if (pendingBack_) input.backPressed = true;
    if (pendingBackspace_) input.backspacePressed = true;
    if (pendingEnter_) input.enterPressed = true;
    input.typedText += pendingText_;
    pendingBack_ = pendingBackspace_ = pendingEnter_ = false;
    pendingText_.clear();
    input.pointerHeld = held_;
    input.pointerPosition = position_;
}

void SdlFrontend::Present() {
    if (renderer_) renderer_->Present();
}

}  // namespace engine
