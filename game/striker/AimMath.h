#pragma once
// The arithmetic of pulling back from the striker, shared by every striker variant.
#include "engine/Math.h"

namespace game {

struct AimMath {
    static constexpr float kDragLimit = 3.0f;  // online drag step
    static constexpr float kHoldLimit = 1.5f;  // hold step (and the only step offline)
    static constexpr float kAimThreshold =
        0.4f;  // offline: the aim shows, and a release shoots, beyond this pull

    // Pull vector: striker minus finger, never longer than `limit`.
    static engine::Vector3 Pull(engine::Vector3 ballPos, engine::Vector3 fingerPos, float limit) {
        engine::Vector3 d = ballPos - fingerPos;
        d.z = 0;
        return engine::Vector3::ClampMagnitude(d, limit);
    }
    static engine::Vector2 ShotForce(engine::Vector3 pull, float powerX, float powerY) {
        return {pull.x * powerX, pull.y * powerY};
    }
    // The offline striker's launch: only the pull beyond the aim's threshold counts, stretched so
    // that a full pull still gives limit × power. A pull just past the threshold is a touch shot;
    // without this the softest shot would already cross a third of the board.
    static engine::Vector2 ShotForceBeyond(engine::Vector3 pull, float threshold, float limit, float powerX,
                                           float powerY) {
        float len = engine::Vector2(pull).magnitude();
        if (len <= threshold || limit <= threshold) return {};
        float effective = (len - threshold) * limit / (limit - threshold);
        return ShotForce(pull * (effective / len), powerX, powerY);
    }
    // The pull that ShotForceBeyond turns into `velocity` (same power on both axes).
    static engine::Vector2 PullFor(engine::Vector2 velocity, float threshold, float limit, float power) {
        float speed = velocity.magnitude();
        if (speed <= 0 || power <= 0) return {};
        float effective = std::min(speed / power, limit);
        float len = threshold + effective * (limit - threshold) / limit;
        return velocity * (-len / speed);
    }
    // Power arrow scale in the hold step: min(4 |pull| + 1, 7).
    static float HoldArrowScale(float pullLength) { return std::min(4.0f * pullLength + 1.0f, 7.0f); }
    // Power arrow scale in the drag step: m = 10 |pull|, min(0.4 m + 1, 7).
    static float DragArrowScale(float pullLength) { return std::min(0.4f * 10.0f * pullLength + 1.0f, 7.0f); }
    // Power arrow tint in the drag step by m = 10 |pull|.
    static engine::Color DragArrowColor(float pullLength) {
        float m = 10.0f * pullLength;
        if (m < 3) return {0, 1, 0, 1};
        if (m < 6) return {1, 0.92156863f, 0.015686275f, 1};
        return {1, 0, 0, 1};
    }
    // Direction-arrow colour: low -> medium -> high across the clamped pull length [0.2, 1.5].
    static engine::Color DirectionArrowColor(float pullLength, engine::Color low, engine::Color medium,
                                             engine::Color high) {
        float a = std::clamp(pullLength, 0.2f, 1.5f);
        float t = (a - 0.2f) / 1.3f;
        if (t <= 0.5f) return engine::Color::Lerp(low, medium, std::clamp(1.5f * t, 0.0f, 1.0f));
        return engine::Color::Lerp(medium, high, std::clamp(2.0f * (t - 0.5f), 0.0f, 1.0f));
    }
    // Dot i of the straight trajectory line.
    static engine::Vector3 DotPosition(engine::Vector3 ballPos, engine::Vector2 shotForce, float fixedStep,
                                       float dotSeparation, float dotShift, int i) {
        float k = fixedStep * (dotSeparation * static_cast<float>(i) + dotShift);
        return {ballPos.x + shotForce.x * k, ballPos.y + shotForce.y * k, 0};
    }
};

}  // namespace game
