#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"

namespace game {

// Scales the match backdrop to the screen's shape when the scene starts; only the first picture of
// `sprites` is shown.
class BackgroundColorHandler : public engine::Component {
  public:
    std::vector<engine::Sprite> sprites;  // backdrop pictures; the first is shown

    // The backdrop scale for a camera aspect (width / height). Exactly 0.5 (a 1:2 phone) has its own
    // scale, not either neighbour's.
    static engine::Vector3 ScaleForAspect(float aspect);

    void Start() override;
};

}  // namespace game
