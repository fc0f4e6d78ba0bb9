#pragma once
// Keeps the screen from sleeping while it is active; switched off, the system setting returns.
#include "engine/Component.h"
#include "engine/ScreenSleep.h"

namespace game {

class ScreenManager : public engine::Component {
  public:
    void OnEnable() override { engine::ScreenSleep::SetNeverSleep(true); }
    void OnDisable() override { engine::ScreenSleep::SetNeverSleep(false); }
};

}  // namespace game
