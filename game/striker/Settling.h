#pragma once
// How a shot settles, shared by every striker's motion component: the rest check that ends the
// shot, and the easing glides that carry the striker and pieces about.
#include <vector>

#include "engine/Math.h"
#include "engine/Sequence.h"

namespace engine {
class Rigidbody2D;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game::settling {

// Squared speeds above which a piece / the striker still counts as moving.
inline constexpr float kPieceRestSqrSpeed = 0.5f;
inline constexpr float kStrikerRestSqrSpeed = 0.2f;

// False while a piece or the striker still moves; otherwise stops them all where they are (the
// last creep would take friction a long time) and answers true.
bool StopIfAtRest(const std::vector<engine::Rigidbody2D*>& pieces, engine::Rigidbody2D* striker);

// One frame of a glide: elapsed grows by the frame time and the object moves toward target by
// clamp(elapsed / length) of the remaining distance, so it eases in and lands at `length`.
void GlideStep(engine::Transform& transform, float& elapsed, float length, engine::Vector3 target);

// Started by a striker's glide in: half a second later the trail is back (emptied first) for the
// turn's slides and shot; the glide out switches it off again.
engine::Sequence RestartTrail(engine::TrailRenderer* trail);

}  // namespace game::settling
