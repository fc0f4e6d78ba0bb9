#pragma once

#include <string>

namespace game {

// Whole-board physics switches. Each walks every live, active object tagged "Puck" (the pieces; the
// striker is tagged "Player"), so pocketed-and-destroyed pieces are never touched.
class BoardPhysics {
  public:
    static constexpr const char* kPuckTag = "Puck";

    // Freezes every piece in place: rotation and both position axes.
    static void RBStaticSet();
    // Frees every piece: rotation and all position constraints.
    static void RBDinamicSet();
    // Run on every device at each change of turn so no piece stays frozen or without collider after
    // pocket handling: re-enables a disabled collider and frees the body. A piece missing either is
    // logged as a warning and skipped for that step.
    static void CheckPuckColliders();
};

}  // namespace game
