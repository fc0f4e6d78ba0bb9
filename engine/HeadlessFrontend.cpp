#include "engine/HeadlessFrontend.h"

namespace engine {

HeadlessFrontend::HeadlessFrontend(int width, int height, std::unique_ptr<Renderer> renderer)
    : width_(width), height_(height), renderer_(std::move(renderer)) {}

HeadlessFrontend::~HeadlessFrontend() = default;

void HeadlessFrontend::PointerDown(Vector2 screen) { script_.push_back({Kind::Down, screen, {}}); }
void HeadlessFrontend::PointerMove(Vector2 screen) { script_.push_back({Kind::Move, screen, {}}); }
void HeadlessFrontend::PointerUp(Vector2 screen) { script_.push_back({Kind::Up, screen, {}}); }
void HeadlessFrontend::PointerUp() { script_.push_back({Kind::Up, {-1e9f, -1e9f}, {}}); }
void HeadlessFrontend::PressBack() { script_.push_back({Kind::Back, {}, {}}); }
void HeadlessFrontend::TypeText(const std::string& utf8) { script_.push_back({Kind::Text, {}, utf8}); }

void HeadlessFrontend::BeginFrame(InputState& input) {
    input = {};
    if (!script_.empty()) {
        Event e = script_.front();
        script_.pop_front();
        switch (e.kind) {
            case Kind::Down:
                position_ = e.position;
                held_ = true;
                input.pointerDown = true;
                break;
            case Kind::Move: position_ = e.position; break;
            case Kind::Up:
                if (e.position.x > -1e8f) position_ = e.position;
                if (held_) input.pointerUp = true;
                held_ = false;
                break;
            case Kind::Back: input.backPressed = true; break;
            case Kind::Text: input.typedText = e.text; break;
        }
    }
    input.pointerHeld = held_;
    input.pointerPosition = position_;
}

}  // namespace engine
