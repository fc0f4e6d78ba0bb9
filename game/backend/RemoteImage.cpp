#include "game/backend/RemoteImage.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/http/HttpClient.h"

namespace game {

namespace {
// Holds a picture when no renderer exists to make a real texture (nothing draws then).
class PixelTexture : public engine::Texture {
  public:
    explicit PixelTexture(engine::Image image)
        : Texture(image.width, image.height), image_(std::move(image)) {}

  private:
    engine::Image image_;
};
}  // namespace

void ShowPicture(engine::ui::Image& target, const engine::Image& picture) {
    engine::Renderer* renderer =
        engine::Engine::Instance() ? engine::Engine::Instance()->frontend().renderer() : nullptr;
    target.texture = renderer ? renderer->CreateTexture(picture) : std::make_shared<PixelTexture>(picture);
    target.shape = engine::ui::Image::Shape::Texture;
}

void ShowImageResult(const platform::HttpRequest& request, engine::ui::Image* target) {
    if (request.Result().completed && request.Picture()) {
        if (target) ShowPicture(*target, *request.Picture());
    } else {
        engine::Log::Error("Failed to load image from URL: " + request.Result().error);
    }
}

engine::Sequence LoadImageInto(std::string url, engine::ui::Image* target) {
    auto request = platform::HttpClient::Instance().GetImage(url);
    // A named awaiter: GCC 12 mishandles temporaries with captures inside co_await.
    engine::WaitUntil requestDone([request] { return request->Done(); });
    co_await requestDone;
    ShowImageResult(*request, target);
}

}  // namespace game
