#pragma once
// Registers every scene builder of the game by its scene name ("Chak", "menu", ...).
namespace game {
void RegisterGameScenes();
}
