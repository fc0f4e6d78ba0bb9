#pragma once
// The offline striker's motion: decides when the board is at rest after a shot (and stops the last
// creep), hands the end of the shot to the controller, and glides the striker between its rest
// point off the board and its baseline.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace game {

class SoundEmitter;

class OfflineStriker;

class OfflineStrikerAnimator : public engine::Component {
public:

    engine::Rigidbody2D* ballRB = nullptr;
    engine::CircleCollider2D* circlecollider = nullptr;
    engine::SpriteRenderer* ballRenderer = nullptr;
    SoundEmitter* source = nullptr;
    engine::TrailRenderer* TrilComponnent = nullptr;  // the striker's trail
    engine::Color disabledColor = engine::Color::white();
    bool isMoving = false;
    engine::Vector3 restPosition{};  // off the board, beside this player's baseline
    engine::Vector3 baseline{};      // (0, -1.741) bottom, (0, 1.741) top
    float strikerScale = 0.4f;       // the striker's normal scale
    // Out of sight while it rests in its handle (the handle shows the same look), so the waiting
    // striker is never a second disc on the track.
    bool hideWhenDocked = false;

    bool animateStriker = false;  // back glide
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

    void Awake() override;
    void Start() override;
    void Update() override;

    // The rest check; true once every piece and the striker are (made) still.
    virtual bool AllStoppedMoving();
    void MoveBackStriker(engine::Vector3 target);
    void MoveStrikerOut(engine::Vector3 target);
    void MoveStrikerIn(engine::Vector3 target);
    void HandleRoundComplete();
    bool isGliding() const { return animateStriker || animateStrikerOut || animateStrikerIn; }
    bool docked() const { return docked_; }

  protected:
    // The glide steps of this frame (variants of the animator run them in their own Update).
    void UpdateGlides();
    void StopSoundAtRest();

private:
  void SetDocked(bool docked);
  bool docked_ = false;
  std::vector<engine::Rigidbody2D*> pieceBodies_;  // the rest check's list, kept between frames
  void Glide(bool& flag, float& elapsed, float length, engine::Vector3 target);
};

}  // namespace game
