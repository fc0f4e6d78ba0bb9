#pragma once
// A faint trail behind a fast piece: the last few places it was drawn, fading and narrowing
// toward the oldest, so a quick shot reads as motion rather than a jump. Slow pieces leave none.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class MotionTrail : public engine::Component {
  public:
    float radius = 0.1f;                                    // the piece's, in world units
    engine::Color color = engine::Color::Rgb(255, 248, 230, 56);
    int order = 0;                                          // drawn just under the piece
    // Below this speed (units per second) the trail fades out.
    float minSpeed = 2.5f;

    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void Draw(engine::Renderer& r) override;

  private:
    static constexpr int kPoints = 6;
    std::array<engine::Vector2, kPoints> seen_{};
    int count_ = 0;
};

}  // namespace game
