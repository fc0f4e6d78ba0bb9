#pragma once
// A scripted finger: queued pointer events that take effect one per frame, in order, on top of
// whatever the frontend reported. Tests, bots and the computer shooter press through it, so
// their touches take exactly the path a real finger's do.
#include <deque>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class PointerScript {
public:
    void Down(Vector2 screen) { events_.push_back({Kind::Down, screen}); }
    void Move(Vector2 screen) { events_.push_back({Kind::Move, screen}); }
    void Up() { events_.push_back({Kind::Up, {}}); }
    void Up(Vector2 screen) { events_.push_back({Kind::UpAt, screen}); }
    void Wait(int frames = 1) {
        for (int i = 0; i < frames; ++i) events_.push_back({Kind::Wait, {}});
    }
    bool pending() const { return !events_.empty(); }
    bool active() const { return pending() || held_; }
    bool held() const { return held_; }
    Vector2 position() const { return position_; }
    void Clear() {
        events_.clear();
        held_ = false;
    }

    // Applies the next event to this frame's input (no-op when idle).
    void Apply(InputState& input) {
        if (events_.empty() && !held_) return;
        input.pointerDown = input.pointerUp = false;
        if (!events_.empty()) {
            Event e = events_.front();
            events_.pop_front();
            switch (e.kind) {
                case Kind::Down:
                    position_ = e.position;
                    held_ = true;
                    input.pointerDown = true;
                    break;
                case Kind::Move: position_ = e.position; break;
                case Kind::UpAt:
                    position_ = e.position;
                    [[fallthrough]];
                case Kind::Up:
                    if (held_) input.pointerUp = true;
                    held_ = false;
                    break;
                case Kind::Wait: break;
            }
        }
        input.pointerHeld = held_;
        input.pointerPosition = position_;
    }

private:
    enum class Kind { Down, Move, Up, UpAt, Wait };
    struct Event {
        Kind kind;
        Vector2 position;
    };
    std::deque<Event> events_;
    Vector2 position_{};
    bool held_ = false;
};

}  // namespace engine
