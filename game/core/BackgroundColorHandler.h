#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Sprite;
}

namespace game {

// Scales the match backdrop to the screen's shape when the scene starts; only the first picture of
// `sprites` is shown.
class BackgroundColorHandler : public engine::Component {
  public:
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;

    // The backdrop scale for a camera aspect (width / height). Exactly 0.5 (a 1:2 phone) has its own
    // scale, not either neighbour's.
    static engine::Vector3 ScaleForAspect(float aspect);

    void Start() override;
};

}  // namespace game
