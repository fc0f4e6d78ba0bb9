#pragma once
// Moves one card object to a target place, scale and turn over a duration, easing in and out;
// with a flip the card turns face up halfway (its width shrinks to nothing and grows back).
// Advances every frame by the elapsed time over the duration; a new move replaces the old one.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class CardMover : public engine::Component {
  public:
    // Starts a move from where the card is now. Zero duration places it at once.
    void MoveTo(engine::Vector3 position, float scale, float degrees, float duration, bool flipFaceUp = false,
                std::function<void()> onArrive = nullptr);
    void Stop() { moving_ = false; }
    bool moving() const { return moving_; }
    engine::Vector3 target() const { return to_; }

    void Update() override;

  private:
    void Apply(float t);
    engine::Vector3 from_{}, to_{};
    float fromScale_ = 1, toScale_ = 1, fromDegrees_ = 0, toDegrees_ = 0;
    float duration_ = 0, elapsed_ = 0;
    bool flip_ = false;
    bool moving_ = false;
    std::function<void()> onArrive_;
};

}  // namespace game
