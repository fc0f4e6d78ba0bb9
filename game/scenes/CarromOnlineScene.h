#pragma once
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace game {
class CarromGameManager;
// The online match, built from scene data: board, pockets, cushions, both slider handles, rest
// points, the networked templates ("White", "Black", "Red", "Ball", "Trajectory Dots"), the match
// controller, the room manager and the whole HUD with its panels.
void BuildCarromOnlineScene(engine::Scene& scene);
// The online match's corners, banners, panels and dialogs, under `hudRoot` (which turns with the
// camera for the second player).
void BuildOnlineHud(engine::Scene& scene, CarromGameManager& gm, engine::GameObject& hudRoot);
}  // namespace game
