#pragma once
// Decodes an encoded picture (PNG, JPEG, ...) in memory into RGBA pixels with SDL_image.
#include <optional>
#include <string>

#include "engine/Renderer.h"

namespace engine {

std::optional<Image> DecodeImage(const std::string& bytes);

}  // namespace engine
