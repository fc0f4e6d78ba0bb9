#pragma once
namespace engine {
class Scene;
}
namespace game {
// The daily master strike: the board with three pieces, the striker and its slider, the strike
// markers, and the help, countdown, prize and result panels.
void BuildCarromMasterStrikeScene(engine::Scene& scene);
}  // namespace game
