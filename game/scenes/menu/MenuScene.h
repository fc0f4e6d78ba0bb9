#pragma once
#include "engine/Scene.h"

namespace game {

// The main menu: profile, balances, every way to play, store, leaderboard, settings.
void BuildMenuScene(engine::Scene& scene);

}  // namespace game
