#pragma once
// Fits the main camera to the screen's shape: taller screens see more of the world.
#include "engine/Component.h"

namespace game {

class AspectRationHandler : public engine::Component {
  public:
    // Orthographic size for an aspect ratio (width / height).
    static float SizeFor(float aspect);
    void Start() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};

}  // namespace game
