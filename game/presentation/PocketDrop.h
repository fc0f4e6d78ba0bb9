#pragma once
// A piece caught by a pocket drops into it: over a moment it shrinks and darkens into the well
// rather than sitting there full size. The pocket's catch (collider switched off, body pinned,
// tint and scale set) stays the rules' business; this only eases the look from the piece as it
// was to a smaller, darker one, and lets go as soon as the piece is put back on the board.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PocketDrop : public engine::Component {
  public:
    float seconds = 0.28f;
    float depthScale = 0.72f;   // of the caught size, at the bottom of the well
    float darkness = 0.6f;      // of the caught tint, at the bottom

    void Start() override;
    void LateUpdate() override;

  private:
    engine::CircleCollider2D* collider_ = nullptr;
    engine::SpriteRenderer* sprite_ = nullptr;
    bool wasFree_ = true;
    float elapsed_ = -1;  // < 0: not dropping
    engine::Vector3 caughtScale_{};
    engine::Color caughtTint_{};
};

}  // namespace game
