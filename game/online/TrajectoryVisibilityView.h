#pragma once
// On the striker's network view. The aim's visibility travels as the striker's remote calls
// ("EnableOrDisableDots", "SyncArrowState"), so this adds nothing to the stream; a peer that still
// sends one item in its place has that item taken and dropped, leaving the rest of the stream in order.
#include "engine/Component.h"
#include "platform/multiplayer/ObservedState.h"

namespace game {

class TrajectoryVisibilityView : public engine::Component, public carrom::mp::ObservedState {
  public:
    void WriteState(carrom::mp::StateWriter&) override {}
    void ReadState(carrom::mp::StateReader& stream, const carrom::mp::StateInfo&) override { stream.ReceiveNext(); }
};

}  // namespace game
