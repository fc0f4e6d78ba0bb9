#pragma once

#include "game/core/PuckColor.h"

namespace engine {
class GameObject;
}

namespace game {

// One object that fell into a pocket during the current shot. The rules read only the colour;
// `gameObject` is handed back to the controller untouched when the rules decide its fate.
struct GoaledPuck {
    GoaledPuck() = default;
    GoaledPuck(engine::GameObject* object, PuckColor::Color colour) : color(colour), gameObject(object) {}

    PuckColor::Color color = PuckColor::BLACK;
    engine::GameObject* gameObject = nullptr;
};

}  // namespace game
