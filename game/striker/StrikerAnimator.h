#pragma once
// The online striker's motion: the rest check that ends a shot (run on both devices; the
// opponent's device declares the end and tells the shooter), the striker's glides between its
// rest point and baseline, and the calls that keep both copies' colliders and looks in step.
#include "engine/Component.h"
#include "engine/Math.h"
#include "game/striker/StrikerCalls.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace game {

class SoundEmitter;
class trajectoryScript;

class StrikerAnimator : public engine::Component {
public:

    engine::Rigidbody2D* ballRB = nullptr;
    engine::CircleCollider2D* circlecollider = nullptr;
    engine::SpriteRenderer* ballRenderer = nullptr;
    engine::Color disabledColor = engine::Color::white();
    bool isMoving = false;
    engine::Transform* restPositionTop = nullptr;
    engine::Transform* restPositionBottom = nullptr;
    SoundEmitter* source = nullptr;
    bool audioEnabled = true;
    trajectoryScript* trajectory = nullptr;
    engine::TrailRenderer* TrilComponnent = nullptr;  // the striker's trail
    float strikerScale = 0.4f;  // the striker's normal scale

    bool animateStriker = false;
    float animateStrikerDuration = 0;
    float animateStrikerEndDuration = 1;
    engine::Vector3 position{};
    bool animateStrikerOut = false;
    float animateStrikerOutDuration = 0;
    float animateStrikerOutEndDuration = 1;
    engine::Vector3 outPosition{};
    bool animateStrikerIn = false;
    float animateStrikerInDuration = 0;
    float animateStrikerInEndDuration = 1;
    engine::Vector3 inPosition{};

    // The striker's remote calls; the trajectory component's, when there is one.
    StrikerCalls* calls = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool AllStoppedMoving();
    void MoveBackStriker(engine::Vector3 target);
    void AnimateStriker(engine::Vector3 target);
    void MoveStrikerOut(engine::Vector3 target);
    void MoveStrikerIn(engine::Vector3 target);
    void EnableOrDisableCollider(bool state);
    void SetStrikerMoving() { isMoving = true; }
    void AllStopped();
    void HandleRoundComplete();
    void ReEnableStriker();
    // A forced release of the striker (10, 10); nothing in a match calls it.
    void SmallForce();

  private:
    void Glide(bool& flag, float& elapsed, float length, engine::Vector3 target);
    StrikerCalls ownCalls_;
};

}  // namespace game
