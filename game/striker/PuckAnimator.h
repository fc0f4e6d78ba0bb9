#pragma once
// On every piece: the knock when it is hit, and the piece's three glides.
//  - return glide (AnimatePuck): a pocketed piece slides back to `end` (the board centre, or the
//    nearest free spot beside it when the centre is taken) and is an ordinary piece again when it
//    arrives (collider solid and enabled, body free);
//  - score glide (AnimatePuckToScore): a display copy flies to a score icon and is destroyed;
//  - queen glide (AnimateQueen): the queen's display copy flies to a queen slot and stays.
// Each glide moves from the current position toward its target by clamp(elapsed / length) of
// the remaining distance per frame, so it eases in and lands when elapsed reaches its length.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SoundEmitter;

class PuckAnimator : public engine::Component {
public:
    engine::Vector3 end{};
    engine::Vector3 queenend{};
    engine::CircleCollider2D* collider2d = nullptr;
    SoundEmitter* source = nullptr;
    engine::Vector3 defaultScale{1, 1, 1};
    engine::SpriteRenderer* spriterender = nullptr;
    float animateStrikerEndDuration = 2;
    float animatePuckEndDuration = 2;
    float animateQueenPuckEndDuration = 2;
    bool audioEnabled = true;
    bool animateStriker = false;
    float animateStrikerDuration = 0;
    bool animatePuck = false;
    float animatePuckDuration = 0;
    bool animateQueenPuck = false;
    float animateQueenPuckDuration = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Sets position and rotation, makes the collider solid and tints the piece white.
    void SyncPuck(engine::Vector3 position, engine::Quaternion rotation);
    // Glides to `target` or, when a piece lies there or is already on its way there, to the
    // nearest free spot beside it.
    void AnimatePuck(engine::Vector3 target);
    void AnimatePuckToScore(engine::Vector3 target);
    void AnimateQueen(engine::Vector3 target);
    bool isGliding() const { return animateStriker || animatePuck || animateQueenPuck; }

  private:
    engine::Vector3 FreeSpotNear(engine::Vector3 wanted) const;
};

}  // namespace game
