#pragma once
#include <optional>
#include <string>

#include "engine/Renderer.h"

namespace platform {

// Decodes a non-interlaced 8-bit PNG (grey, grey+alpha, RGB, RGBA or palette) to RGBA.
std::optional<engine::Image> DecodePng(const std::string& bytes);

}  // namespace platform
