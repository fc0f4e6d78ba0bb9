#pragma once
// Shared by the prize panel and the winners list: downloads a picture into a UI image. On
// failure the error is logged and the image keeps what it showed.
#include <string>

#include "engine/Renderer.h"
#include "engine/Sequence.h"
#include "engine/ui/Image.h"
#include "platform/http/HttpRequest.h"

namespace game {

engine::Sequence LoadImageInto(std::string url, engine::ui::Image* target);
// Shows the whole picture in the image (a texture of the running renderer; pixels kept as they
// are when there is none, as in headless runs).
void ShowPicture(engine::ui::Image& target, const engine::Image& picture);
// Shows a finished image download in the target, or logs why it failed and leaves the target alone.
void ShowImageResult(const platform::HttpRequest& request, engine::ui::Image* target);

}  // namespace game
