#pragma once

#include <span>
#include <vector>

#include "engine/Ref.h"
#include "engine/Rigidbody2D.h"
#include "game/core/PuckColor.h"
#include "game/core/PuckRecord.h"

namespace carrom::mp {
class MultiplayerClient;
class NetworkView;
}  // namespace carrom::mp

namespace game {

// One piece created on the board, as a match controller keeps it in its `pucks` list.
// Online the record outlives its piece: once the piece's network view is gone (pocketed and destroyed
// through the service) the record is "gone" and nothing may touch its body or colour any more.
// Offline the controller removes the record when it destroys the piece.
class Puck {
  public:
    // Online piece: its view is looked up by id, so a destroyed view is noticed instead of dangling.
    Puck(carrom::mp::MultiplayerClient& client, int viewId, engine::Rigidbody2D* body, PuckColor* colour);
    // Offline piece.
    Puck(engine::Rigidbody2D* body, PuckColor* colour);

    // The live view, or null when the piece is gone (and always null offline).
    carrom::mp::NetworkView* networkView() const;
    bool gone() const;
    // Null once the piece object is destroyed; touch them only while the piece is not gone.
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<PuckColor> puckcolor;
    // The piece object (the one carrying its colour); null when gone.
    engine::GameObject* gameObject() const;

    // The colour the piece had when the record was made; readable even when gone.
    PuckColor::Color color() const { return color_; }
    PuckRecord Record() const { return {color_, gone()}; }
    // The online piece's view id (0 offline).
    int viewId() const { return viewId_; }
    // The snapshot the rules judge a shot on.
    static std::vector<PuckRecord> Records(std::span<const Puck> pucks);

  private:
    carrom::mp::MultiplayerClient* client_ = nullptr;
    int viewId_ = 0;
    PuckColor::Color color_ = PuckColor::BLACK;
};

}  // namespace game
