#pragma once
namespace engine {
class Scene;
}
namespace game {
// A few bodies bouncing in a box, a button that logs and a Sinhala label: proves the loop.
void BuildDemoScene(engine::Scene& scene);
}  // namespace game
