#pragma once
// Streams a 2D body (position, rotation, velocity, angular velocity) and, on the devices that do not
// own it, moves the body smoothly toward the streamed state instead of jumping tick to tick.
#include "platform/multiplayer/ObservedState.h"
#include "protocol/Payload.h"

namespace carrom::mp {

struct BodyState {
    protocol::Vector2 position;
    float rotation = 0;  // degrees
    protocol::Vector2 velocity;
    float angularVelocity = 0;  // degrees per second
};

// How the game's body is read and written; the engine binding implements it over its rigid body.
class BodyAccess {
  public:
    virtual ~BodyAccess() = default;
    virtual BodyState GetBodyState() const = 0;
    virtual void SetBodyState(const BodyState& s) = 0;
};

class RigidbodySync : public ObservedState {
  public:
    explicit RigidbodySync(BodyAccess& body) : body_(body) {}

    bool SynchronizeVelocity = true;
    bool SynchronizeAngularVelocity = true;
    float TeleportDistance = 1.0f;  // farther than this from the stream: jump, do not glide

    void WriteState(StateWriter& stream) override;
    void ReadState(StateReader& stream, const StateInfo& info) override;

    // Call every physics step on devices that do not own the body. rate: serialisation rate per second.
    void Smooth(float dt, int serializationRate);
    bool HasTarget() const { return hasTarget_; }
    const BodyState& Target() const { return target_; }
    // Forget the stream (after this device becomes the owner).
    void Reset() { hasTarget_ = false; }

  private:
    BodyAccess& body_;
    BodyState target_;
    bool hasTarget_ = false;
};

}  // namespace carrom::mp
