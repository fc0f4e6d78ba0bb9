#pragma once
// The splash "Chak": the board logo springing in, the title, the loading bar with its status
// line, the version, and the startup controller LogChek that leads on to the next scene.
#include "engine/Scene.h"

namespace game {
void BuildChakScene(engine::Scene& scene);
}
