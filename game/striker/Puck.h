#pragma once
// A piece on the board as a match controller keeps it: its object, body and colour tag.
#include "engine/GameObject.h"
#include "game/core/PuckColor.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

struct Puck {
    Puck(engine::GameObject* object, engine::Rigidbody2D* body, PuckColor* colour)
        : gameObject(object), rigidbody2D(body), puckcolor(colour) {}
    engine::GameObject* gameObject = nullptr;
    engine::Rigidbody2D* rigidbody2D = nullptr;
    PuckColor* puckcolor = nullptr;
};

}  // namespace game
