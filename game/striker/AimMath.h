#pragma once
// The arithmetic of pulling back from the striker, shared by every striker variant.
#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "game/striker/StrikerTuning.h"

namespace game {

struct AimMath {
    static constexpr float kDragLimit = 3.0f;  // online drag step (before the one curve)
    static constexpr float kHoldLimit = 1.5f;  // the arrows' scale: their length at full power

    // Pull vector: striker minus finger, never longer than `limit`.
    static engine::Vector3 Pull(engine::Vector3 ballPos, engine::Vector3 fingerPos, float limit) {
        engine::Vector3 d = ballPos - fingerPos;
        d.z = 0;
        return engine::Vector3::ClampMagnitude(d, limit);
    }
    static engine::Vector2 ShotForce(engine::Vector3 pull, float powerX, float powerY) {
        return {pull.x * powerX, pull.y * powerY};
    }

    // ---- The shot curve, the same for every striker (offline, online, tutorial, master strike) ----
    // The pull is measured from where the finger went down. Full power takes a pull of a quarter
    // of the view's width (a thumb's comfortable reach on a phone held upright); a pull shorter
    // than the dead zone shows nothing and shoots nothing (a tap, a shaky finger).
    static float Reach(float viewWidth) { return tuning::kFullPullShare * viewWidth; }
    // The reach on the main camera's view (the reference 9:16 view without a camera).
    static float Reach();
    static float DeadZone(float reach) { return tuning::kDeadZoneShare * reach; }
    // Share of full power for a pull: nothing up to the dead zone, then rising as a power of the
    // pull so that the first half of the reach holds the soft shots, where precision matters.
    static float PowerShare(float pullLength, float reach) {
        float dead = DeadZone(reach);
        if (reach <= dead || pullLength <= dead) return 0;
        float u = std::min((pullLength - dead) / (reach - dead), 1.0f);
        return std::pow(u, tuning::kPowerCurve);
    }
    // The launch velocity: along the pull, full power being kHoldLimit × shooting power per axis.
    static engine::Vector2 Launch(engine::Vector3 pull, float reach, float powerX, float powerY) {
        engine::Vector2 p(pull);
        float len = p.magnitude();
        float share = PowerShare(len, reach);
        if (share <= 0) return {};
        engine::Vector2 dir = p / len;
        return {dir.x * share * kHoldLimit * powerX, dir.y * share * kHoldLimit * powerY};
    }
    // The pull that Launch turns into `velocity` (same power on both axes), the finger's way.
    static engine::Vector2 PullFor(engine::Vector2 velocity, float reach, float power) {
        float speed = velocity.magnitude();
        if (speed <= 0 || power <= 0) return {};
        float share = std::min(speed / (kHoldLimit * power), 1.0f);
        float dead = DeadZone(reach);
        float len = dead + std::pow(share, 1.0f / tuning::kPowerCurve) * (reach - dead);
        return velocity * (-len / speed);
    }
    // The pull as the arrows draw it: its share of the reach on their scale of kHoldLimit.
    static engine::Vector3 DisplayPull(engine::Vector3 pull, float reach) {
        return reach > 0 ? pull * (kHoldLimit / reach) : pull;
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
