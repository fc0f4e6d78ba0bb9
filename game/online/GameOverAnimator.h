#pragma once
// On each avatar of the game-over panel: the winner slides to the winner's place and gets its tag,
// the loser slides aside. Points are local positions on the panel.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class GameOverAnimator : public engine::Component {
  public:
    engine::Vector3 winPosition{};
    engine::Vector3 looserPosition{};
    engine::Vector3 AvatarLeftPosition{};
    engine::Vector3 AvatarrightPosition{};
    engine::GameObject* winnerTag = nullptr;  // shown on the winner once it has arrived
    bool animateWinner = false;
    bool animateLooser = false;
    float animateWinnerDuration = 0;     // seconds since the slide began
    float animateWinnerEndDuration = 1;  // seconds

    void AnimateWinner();
    void AnimateLooser();
    // Back on this avatar's own side ("avatar_left" in its name: the left one), untagged and still.
    void ResetToStartPosition();

    void Update() override;
};

}  // namespace game
