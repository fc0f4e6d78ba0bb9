#pragma once
// Builds the card game's scene "offline": the table, the 52 cards and the computer's face-down
// hand, the GameManager, and the panels and buttons of the screen.
#include "engine/Scene.h"

namespace game {

class GameManager;

void BuildCardGameScene(engine::Scene& scene);
// The screen's panels, laid out on the 1080×1920 canvas, wired to the controller's buttons.
void BuildCardGameHud(engine::Scene& scene, GameManager& gm);

}  // namespace game
