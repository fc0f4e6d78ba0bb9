#pragma once
// Scripted keys: Back, Enter and typed text queued by a script player, taking effect one per
// frame, in order, on top of whatever the frontend reported (so a windowed game takes them as
// well as a headless one). The pointer's counterpart is PointerScript.
#include <deque>
#include <string>

#include "engine/Input.h"

namespace engine {

class KeyScript {
public:
    void Back() { events_.push_back({Kind::Back, {}}); }
    void Enter() { events_.push_back({Kind::Enter, {}}); }
    void Type(std::string utf8) { events_.push_back({Kind::Text, std::move(utf8)}); }
    bool pending() const { return !events_.empty(); }
    void Clear() { events_.clear(); }

    void Apply(InputState& input) {
        if (events_.empty()) return;
        Event e = std::move(events_.front());
        events_.pop_front();
        switch (e.kind) {
            case Kind::Back: input.backPressed = true; break;
            case Kind::Enter: input.enterPressed = true; break;
            case Kind::Text: input.typedText += e.text; break;
        }
    }

private:
    enum class Kind { Back, Enter, Text };
    struct Event {
        Kind kind;
        std::string text;
    };
    std::deque<Event> events_;
};

}  // namespace engine
