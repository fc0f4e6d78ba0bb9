/*
 * Supplies scripted input where there is no window. Pointer calls go to a PointerScript, while
 * Back, text and wheel calls queue in keys_; BeginFrame draws on both. The two advance separately,
 * so a key event can share a frame with a pointer event.
 */
#include "engine/HeadlessFrontend.h"

namespace engine {

HeadlessFrontend::HeadlessFrontend(int width, int height, std::unique_ptr<Renderer> renderer)
    : width_(width), height_(height), renderer_(std::move(renderer)) {}

HeadlessFrontend::~HeadlessFrontend() = default;

void HeadlessFrontend::PointerDown(Vector2 screen) {
    pointer_.Down(screen);
}
void HeadlessFrontend::PointerMove(Vector2 screen) {
    pointer_.Move(screen);
}
void HeadlessFrontend::PointerUp(Vector2 screen) {
    pointer_.Up(screen);
}
void HeadlessFrontend::PointerUp() {
    pointer_.Up();
}
void HeadlessFrontend::PressBack() {
    keys_.push_back({true, {}});
}
void HeadlessFrontend::TypeText(const std::string& utf8) {
    keys_.push_back({false, utf8});
}
void HeadlessFrontend::Scroll(float notches) {
    keys_.push_back({false, {}, notches});
}

void HeadlessFrontend::BeginFrame(InputState& input) {
    // Clearing everything makes a Back press, wheel turn or text last one frame; the held state
    // and position are then restored from the script.
    input = {};
    pointer_.Apply(input);
    // The scripted finger stays where it was last, as a mouse does.
    input.pointerHeld = pointer_.held();
    input.pointerPosition = pointer_.position();
    if (!keys_.empty()) {
        // One entry is taken per frame, so two queued Back presses arrive as two separate presses.
        // The kind is decided in order: back, then a nonzero scroll, then text.
        KeyEvent k = keys_.front();
        keys_.pop_front();
        if (k.back)
            input.backPressed = true;
        else if (k.scroll != 0)
            input.scrollDelta = k.scroll;
        else
            input.typedText = k.text;
    }
}

}  // namespace engine
