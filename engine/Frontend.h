#pragma once
// What the engine loop needs from the outside world: events and input, frame time, a renderer
// and the screen size. SdlFrontend drives a real window; HeadlessFrontend a virtual clock.
#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class Renderer;

class Frontend {
public:
    virtual ~Frontend() = default;
    // Pumps events and fills this frame's input.
    virtual void BeginFrame(InputState& input) = 0;
    // Seconds since the previous frame (real or virtual).
    virtual double FrameDelta() = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Null when nothing is drawn.
    virtual Renderer* renderer() = 0;
    virtual void Present() {}
    virtual bool quitRequested() const = 0;
    virtual bool headless() const = 0;
};

}  // namespace engine
