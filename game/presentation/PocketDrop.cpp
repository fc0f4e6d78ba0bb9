#include "game/presentation/PocketDrop.h"

#include <algorithm>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace game {

void PocketDrop::Start() {
    collider_ = GetComponent<engine::CircleCollider2D>();
    sprite_ = GetComponent<engine::SpriteRenderer>();
    wasFree_ = collider_ && collider_->enabled();
}

void PocketDrop::LateUpdate() {
    if (!collider_ || !sprite_) return;
    const bool free = collider_->enabled();
    if (wasFree_ && !free) {  // just caught
        elapsed_ = 0;
        caughtScale_ = transform().localScale();
        caughtTint_ = sprite_->color();
    }
    wasFree_ = free;
    if (elapsed_ < 0) return;
    if (free) {  // put back on the board: the glide home owns its look again
        elapsed_ = -1;
        return;
    }
    elapsed_ += engine::Time::deltaTime();
    float k = std::clamp(elapsed_ / seconds, 0.0f, 1.0f);
    float ease = k * k * (3 - 2 * k);
    // From the size it had on the board (the catch already took a little off) down into the well.
    float scale = (1.0f / 0.95f) + ((depthScale) - (1.0f / 0.95f)) * ease;
    transform().SetLocalScale(caughtScale_ * scale);
    engine::Color lit = engine::Color::white();
    engine::Color deep{caughtTint_.r * darkness, caughtTint_.g * darkness, caughtTint_.b * darkness, caughtTint_.a};
    sprite_->SetColor(k < 0.5f ? engine::Color::Lerp(lit, caughtTint_, k * 2) : engine::Color::Lerp(caughtTint_, deep, k * 2 - 1));
    if (k >= 1) elapsed_ = -1;
}

}  // namespace game
