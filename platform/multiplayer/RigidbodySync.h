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

// The owner streams what the other devices cannot work out themselves:
//  - while the body moves under physics, its state each tick (changes smaller than the tolerances
//    below are not changes);
//  - once it is at rest, that state once, reliably, and nothing more while it stays there;
//  - while game code places a resting body tick after tick (a slide along the baseline, a glide
//    back), nothing: the other devices make that move themselves from the call or event that
//    started it; where the body ends up goes once, reliably, when it stops;
//  - while it only spins where it lies, its turn and spin, reliably, whenever the turn the others
//    work out from the last spin sent is off by more than SpinTolerance.
class RigidbodySync : public ObservedState {
  public:
    explicit RigidbodySync(BodyAccess& body) : body_(body) {}

    bool SynchronizeVelocity = true;
    bool SynchronizeAngularVelocity = true;
    float TeleportDistance = 1.0f;  // farther than this from the stream: jump, do not glide
    float PositionTolerance = 1e-4f;
    float RotationTolerance = 0.05f;  // degrees
    float VelocityTolerance = 1e-3f;  // per second, linear and angular (degrees)
    float SpinTolerance = 2.0f;       // degrees off the turn the others work out from the last spin

    void WriteState(StateWriter& stream) override;
    void ReadState(StateReader& stream, const StateInfo& info) override;

    // Call every physics step on devices that do not own the body. rate: serialisation rate per second.
    void Smooth(float dt, int serializationRate);
    bool HasTarget() const { return hasTarget_; }
    const BodyState& Target() const { return target_; }
    // Forget the stream (after this device becomes the owner).
    void Reset() { hasTarget_ = false; }
    // Hold the body where this device has it: it was placed here by a call both devices run, or
    // this device owned it until now and what it has is what it last told the others.
    void Follow(const BodyState& s) {
        target_ = s;
        hasTarget_ = true;
    }

  private:
    bool Near(const BodyState& a, const BodyState& b) const;
    bool Resting(const BodyState& s) const;
    bool Still(const BodyState& s) const;  // no linear speed (it may spin)
    // Spinning in place as the others already see it, give or take SpinTolerance.
    bool SpinAsSent(const BodyState& s, std::int64_t nowMs) const;

    BodyAccess& body_;
    BodyState target_;
    bool hasTarget_ = false;
    // Owner side: the state last let through, and the state seen at the last tick.
    BodyState sent_, seen_;
    std::int64_t sentAtMs_ = 0;
    bool hasSent_ = false, hasSeen_ = false;
};

}  // namespace carrom::mp
