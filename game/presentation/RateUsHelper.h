#pragma once
// Shows the rate-the-app panel when it starts, if the match settings allow a prompt now
// (LevelManager::canShowRateUs). The panel's buttons open the rate page or close it.
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class RateUsHelper : public engine::Component {
  public:
    engine::GameObject* rateUsPanel = nullptr;
    void Start() override;
};

// The rate-the-app panel (hidden) under `parent`: title, a line, "Rate us" (opens the rate page
// through the scene's ShareManager) and "Later".
engine::GameObject& BuildRateUsPanel(engine::GameObject& parent);

}  // namespace game
