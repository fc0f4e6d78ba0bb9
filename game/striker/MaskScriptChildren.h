#pragma once
// On every trajectory dot: reports pieces touching the dot to the aiming striker, which hides
// the dots beyond the first contact.
#include "engine/Component.h"

namespace game {

class TrajectoryClip {
public:
    virtual ~TrajectoryClip() = default;
    virtual void collided(engine::GameObject& dot) = 0;
    virtual void uncollided(engine::GameObject& dot) = 0;
};

class MaskScriptChildren : public engine::Component {
public:
    TrajectoryClip* player = nullptr;  // the striker whose aim these dots show

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnTriggerStay2D(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
