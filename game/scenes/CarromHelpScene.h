#pragma once
namespace engine {
class Scene;
}
namespace game {
// The guided first lesson: the board in its opening, the lesson's striker and handle, the welcome,
// hint and completion panels.
void BuildCarromHelpScene(engine::Scene& scene);
}  // namespace game
