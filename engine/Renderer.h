#pragma once
// Drawing back end seen by drawable components. World-space calls use world units through the
// main camera; UI calls use canvas pixels (see Canvas). Implementations: SDL renderer on a
// window, SDL software renderer on an offscreen surface (headless screenshots).
#include <string>

#include "engine/Math.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;
    // Writes the last finished frame to a PNG; false with a logged reason on failure.
    virtual bool SavePng(const std::string& path) = 0;
};

}  // namespace engine
