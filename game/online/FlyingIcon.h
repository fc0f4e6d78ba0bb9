#pragma once
// A coin or gem that waits a moment, then flies to its score anchor while it shrinks, and goes.
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class FlyingIcon : public engine::Component {
  public:
    engine::Vector3 target{};
    float delay = 0;      // seconds before it sets off
    float flight = 0.5f;  // seconds to the target, linear
    float startScale = 1;
    float endScale = 0.4f;

    void Start() override;
    void Update() override;

  private:
    engine::Vector3 from_{};
    float t_ = 0;
};

}  // namespace game
