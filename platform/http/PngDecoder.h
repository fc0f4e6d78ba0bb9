#pragma once
#include <optional>
#include <string>

#include "engine/Renderer.h"

namespace platform {

// Decodes a PNG (any bit depth, colour type or interlace) to RGBA; anything else, or a damaged
// file, gives nullopt. The bytes come from the network, so the work is left to the engine's
// SDL_image decoder rather than a parser of our own.
std::optional<engine::Image> DecodePng(const std::string& bytes);

}  // namespace platform
