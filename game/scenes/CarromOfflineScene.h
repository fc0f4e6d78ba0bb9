#pragma once
namespace engine {
class Scene;
}
namespace game {
// The offline two-player match, built from scene data: board, pockets, cushions, strikers,
// slider handles, trajectory dots, timers, scores, banners and panels.
void BuildCarromOfflineScene(engine::Scene& scene);
}  // namespace game
