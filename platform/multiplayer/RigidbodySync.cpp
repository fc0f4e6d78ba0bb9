/*
 * Decides on the owner's side which body state is worth sending, and on the other devices turns
 * received states into smooth motion. WriteState compares the body with the state last sent and
 * the one last seen, then sends, repeats or holds. ReadState turns a message into a target moved
 * forward by its lag, and Smooth then closes the gap to that target step by step.
 */
#include "platform/multiplayer/RigidbodySync.h"

#include <algorithm>
#include <cmath>

namespace carrom::mp {

bool RigidbodySync::Near(const BodyState& a, const BodyState& b) const {
    // Wraps the difference into -180..180 so that angles either side of zero count as close: 359
    // against 1 gives 898, then 178, then -2, a turn of 2 degrees.
    const float turn = std::fabs(std::fmod(a.rotation - b.rotation + 540.0f, 360.0f) - 180.0f);
    return std::fabs(a.position.x - b.position.x) <= PositionTolerance &&
           std::fabs(a.position.y - b.position.y) <= PositionTolerance && turn <= RotationTolerance &&
           std::fabs(a.velocity.x - b.velocity.x) <= VelocityTolerance &&
           std::fabs(a.velocity.y - b.velocity.y) <= VelocityTolerance &&
           std::fabs(a.angularVelocity - b.angularVelocity) <= VelocityTolerance;
}

bool RigidbodySync::Still(const BodyState& s) const {
    return std::fabs(s.velocity.x) <= VelocityTolerance && std::fabs(s.velocity.y) <= VelocityTolerance;
}

bool RigidbodySync::Resting(const BodyState& s) const {
    return Still(s) && std::fabs(s.angularVelocity) <= VelocityTolerance;
}

bool RigidbodySync::SpinAsSent(const BodyState& s, std::int64_t nowMs) const {
    // Both states must be spinning in place. If either is at rest, the spin has started or
    // stopped, and the others have to be told.
    if (!hasSent_ || !Still(s) || !Still(sent_) || Resting(s) || Resting(sent_)) return false;
    if (std::fabs(s.position.x - sent_.position.x) > PositionTolerance ||
        std::fabs(s.position.y - sent_.position.y) > PositionTolerance)
        return false;
    // The others turn their copy on at the spin last sent.
    const float seconds = static_cast<float>(nowMs - sentAtMs_) / 1000.0f;
    // With 10 degrees sent at 90 degrees per second, 500 ms later the others show 55; a body at
    // 56.5 is within the default tolerance of 2 and is not sent anew.
    const float expected = sent_.rotation + sent_.angularVelocity * seconds;
    return std::fabs(std::fmod(s.rotation - expected + 540.0f, 360.0f) - 180.0f) <= SpinTolerance;
}

void RigidbodySync::WriteState(StateWriter& stream) {
    BodyState s = body_.GetBodyState();
    const bool resting = Resting(s);
    // Moved since the last tick without any speed, from a state the others know to be at rest:
    // game code is placing it.
    const bool placed = hasSent_ && hasSeen_ && resting && Resting(sent_) && !Near(s, seen_);
    // Updated on held ticks too, so a placed body is compared with the previous tick. Once it
    // stops, it is near seen_ but away from sent_, and its final place goes out.
    seen_ = s;
    hasSeen_ = true;
    if (placed) {
        stream.Hold();
    } else if (hasSent_ && (Near(s, sent_) || SpinAsSent(s, stream.TimeMs()))) {
        // sent_ itself stays unchanged, so slow drift adds up against it until it passes a
        // tolerance.
        s = sent_;  // no change worth a message
    } else {
        sent_ = s;
        sentAtMs_ = stream.TimeMs();
        hasSent_ = true;
    }
    if (Still(s)) stream.SendReliably();
    stream.SendNext(protocol::ToValue(s.position));
    stream.SendNext(s.rotation);
    if (SynchronizeVelocity) stream.SendNext(protocol::ToValue(s.velocity));
    if (SynchronizeAngularVelocity) stream.SendNext(s.angularVelocity);
}

void RigidbodySync::ReadState(StateReader& stream, const StateInfo& info) {
    // Values are read in the order WriteState sends them. Nothing in the stream says which are
    // present, so both Synchronize flags must match on the two devices.
    auto pos = stream.ReceiveNext();
    auto rot = stream.ReceiveNext();
    if (!pos || !rot || !protocol::AsVector2(*pos) || !rot->is_number()) return;
    BodyState t;
    t.position = *protocol::AsVector2(*pos);
    t.rotation = rot->get<float>();
    if (SynchronizeVelocity) {
        auto vel = stream.ReceiveNext();
        if (vel && protocol::AsVector2(*vel)) t.velocity = *protocol::AsVector2(*vel);
    }
    if (SynchronizeAngularVelocity) {
        auto av = stream.ReceiveNext();
        if (av && av->is_number()) t.angularVelocity = av->get<float>();
    }
    // Aim where the body is now, not where it was when the state left the owner.
    const float lag = static_cast<float>(std::min(info.LagSeconds, 0.5));
    // The lag counts for at most half a second: at 3 units per second, 0.2 s moves the target 0.6
    // units.
    t.position.x += t.velocity.x * lag;
    t.position.y += t.velocity.y * lag;
    t.rotation += t.angularVelocity * lag;
    target_ = t;
    hasTarget_ = true;
    // Only the speeds are applied here; position and rotation are left to Smooth, which avoids a
    // jump on each message.
    BodyState now = body_.GetBodyState();
    now.velocity = t.velocity;
    now.angularVelocity = t.angularVelocity;
    body_.SetBodyState(now);
}

void RigidbodySync::Smooth(float dt, int serializationRate) {
    if (!hasTarget_) return;
    BodyState s = body_.GetBodyState();
    const float dx = target_.position.x - s.position.x;
    const float dy = target_.position.y - s.position.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    // Cover the gap in about one serialisation interval.
    const float k = std::clamp(dt * static_cast<float>(serializationRate), 0.0f, 1.0f);
    if (dist > TeleportDistance) {
        s.position = target_.position;
        s.rotation = target_.rotation;
    } else {
        // With dt 0.02 and a rate of 10, k is 0.2, so a step covers a fifth of the remaining gap.
        s.position.x += dx * k;
        s.position.y += dy * k;
        // Takes the short way round: from 350 to 10 this gives 20, not -340.
        float dr = std::fmod(target_.rotation - s.rotation + 540.0f, 360.0f) - 180.0f;
        s.rotation += dr * k;
    }
    // Keep extrapolating the target between ticks so the body does not stall and then leap.
    target_.position.x += target_.velocity.x * dt;
    target_.position.y += target_.velocity.y * dt;
    target_.rotation += target_.angularVelocity * dt;
    body_.SetBodyState(s);
}

}  // namespace carrom::mp
