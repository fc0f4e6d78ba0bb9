/*
 * The rest check and the glide step act on bodies and transforms handed in by the caller and keep
 * no state of their own; the glide's timer belongs to the caller.
 */
#include "game/striker/Settling.h"

#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game::settling {

bool StopIfAtRest(const std::vector<engine::Rigidbody2D*>& pieces, engine::Rigidbody2D* striker) {
    // Every speed is tested before anything is stopped, so one rolling piece leaves all the others
    // untouched. The limits are squared: 0.5 means a speed of about 0.71.
    for (auto* rb : pieces)
        if (rb->velocity().sqrMagnitude() > kPieceRestSqrSpeed) return false;
    if (striker && striker->velocity().sqrMagnitude() > kStrikerRestSqrSpeed) return false;
    for (auto* rb : pieces) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    if (striker) {
        striker->SetVelocity({0, 0});
        striker->SetAngularVelocity(0);
    }
    return true;
}

void GlideStep(engine::Transform& transform, float& elapsed, float length, engine::Vector3 target) {
    elapsed += engine::Time::deltaTime();
    float f = engine::Clamp01(elapsed / length);
    // The step starts from the current position, so progress compounds: with length 1 and frames
    // of 0.1, the first leaves 90% of the way and the second 72%.
    transform.SetPosition(engine::Vector3::Lerp(transform.position(), target, f));
}

engine::Sequence RestartTrail(engine::TrailRenderer* trail) {
    co_await engine::WaitForSeconds(0.5);
    if (trail) {
        trail->Clear();
        trail->emitting = true;
    }
    co_await engine::WaitForSeconds(10);
}

}  // namespace game::settling
