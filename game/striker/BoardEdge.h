#pragma once
// A cushion of the board frame: plays its knock when a body hits it, louder for harder hits.
#include "engine/Component.h"

namespace engine {

}

namespace game {

class SoundEmitter;

class BoardEdge : public engine::Component {
public:
    SoundEmitter* source = nullptr;
    bool audioEnabled = true;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

// Volume of a knock: min(|relative velocity| / 10, 1).
float HitVolume(float relativeSpeed);

}  // namespace game
