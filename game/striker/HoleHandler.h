#pragma once
// A pocket. While a piece or the striker stays in its trigger and its centre has passed over the
// pocket mouth, the object is caught: pinned to the pocket's centre, tinted, shrunk, its collider
// disabled (so it is caught once), and reported to the match controller.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CircleCollider2D;
class Collider2D;
}  // namespace engine

namespace game {

class SoundEmitter;

class HoleHandler : public engine::Component {
public:
    engine::Color delected = engine::Color::Rgb(90, 90, 90, 255);
    SoundEmitter* source = nullptr;
    engine::Vector3 center{};
    // An object falls when its centre comes within this distance of the pocket's centre; one
    // that only grazes the rim rolls on.
    float captureRadius = 0.153f;

    void Start() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnTriggerStay2D(other); }

    void HandleCollision(engine::Collider2D& other, engine::CircleCollider2D& circle);
    void HandlePuckGoal(engine::Collider2D& other);
    void HandleStrikerGoal(engine::Collider2D& other);
    // Half a second later, on the device whose turn it is, removes the piece over the network.
    void DestroyPuck(engine::GameObject& piece);
    // Switches off the object of that network view (or logs that no such view exists).
    void RPC_DestroyPuck(int viewId);

  private:
    bool CentreOverMouth(engine::Collider2D& other) const;
};

}  // namespace game
