#pragma once
// On every networked piece. Its owner adds two values to the piece's stream each tick: whether the
// piece is tinted white (in play) and whether its collider is a trigger (out of play: pocketed or
// gliding back); the other device tints the piece and switches the collider to match. When the
// network creates the piece on a device, its record joins the match controller's piece list.
#include "engine/Component.h"
#include "engine/Math.h"
#include "game/online/NetView.h"
#include "platform/multiplayer/ObservedState.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PuckMovement : public engine::Component, public NetworkInstantiated, public carrom::mp::ObservedState {
  public:
    engine::Rigidbody2D* rb = nullptr;
    engine::CircleCollider2D* circleCollider = nullptr;
    engine::SpriteRenderer* spriterenderer = nullptr;
    engine::Color disabled = engine::Color::Rgb(120, 120, 120, 255);  // tint of a piece out of play
    float lerpSpeed = 15;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPhotonInstantiate(NetView& view, const carrom::mp::InstantiateInfo& info) override;

    void WriteState(carrom::mp::StateWriter& stream) override;
    void ReadState(carrom::mp::StateReader& stream, const carrom::mp::StateInfo& info) override;

    // Hands the piece to the player whose turn begins (nothing when it already has it).
    void TransferOwnership(int newOwner);
    // Whether the piece has moved since both devices last agreed where it lies: where it was made,
    // or a "SyncPuck" sent from here or applied here.
    bool MovedSinceSync() const;
    void MarkSynced();
    void StopPuck(engine::Vector3 position);

    // Within a squared distance of 1e-10 of white on every channel (the sender's test).
    static bool IsWhite(engine::Color c);

  private:
    NetView* link_ = nullptr;
    bool synced_ = false;
    engine::Vector3 syncedPosition_{};
    float syncedRotation_ = 0;
};

}  // namespace game
