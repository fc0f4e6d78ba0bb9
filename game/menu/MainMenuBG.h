#pragma once
// Scales the menu's background picture to the screen's shape, so it covers every phone.
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class MainMenuBG : public engine::Component {
  public:
    static engine::Vector2 ScaleFor(float aspect);
    void Start() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};

}  // namespace game
