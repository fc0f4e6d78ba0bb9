/*
 * Moves an icon in a straight line by elapsed time and destroys its object on arrival.
 */
#include "game/online/FlyingIcon.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

void FlyingIcon::Start() {
    from_ = transform().position();
    transform().SetLocalScale({startScale, startScale, 1});
}

void FlyingIcon::Update() {
    t_ += engine::Time::deltaTime();
    if (t_ < delay) return;
    // With delay 1 and flight 0.5, at 1.25 seconds f is 0.5 and the default scale 0.7.
    float f = engine::Clamp01((t_ - delay) / flight);
    transform().SetPosition(engine::Vector3::Lerp(from_, target, f));
    float s = startScale + (endScale - startScale) * f;
    transform().SetLocalScale({s, s, 1});
    if (f >= 1) engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
