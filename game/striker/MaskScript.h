#pragma once
// A debugging aid for the trajectory dots: names the dot a piece touched. It changes nothing.
namespace engine {
class GameObject;
}

namespace game {

class MaskScript {
  public:
    static constexpr int kDots = 40;
    // Logs "Dot (n) collided" when `dot` is one of "Dot (0)" .. "Dot (39)"; gives n, else -1.
    static int collided(const engine::GameObject& dot);
};

}  // namespace game
