#pragma once
// Tinting an object's look: the sprite renderer on the object keeps the colour as state.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"

namespace game {

inline void SetTint(engine::GameObject& obj, engine::Color c) {
    if (auto* sr = obj.GetComponent<engine::SpriteRenderer>()) sr->SetColor(c);
}
inline engine::Color TintOf(const engine::GameObject& obj) {
    auto* sr = obj.GetComponent<engine::SpriteRenderer>();
    return sr ? sr->color() : engine::Color::white();
}

}  // namespace game
