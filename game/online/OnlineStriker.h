#pragma once
// The network side of a striker: binds its remote calls to its view, follows the baseline position
// the owner streams (event 101) on the copy it does not own, and tells the match controller the
// striker is here. A 101 event from anyone but the striker's owner, or with a payload that is not a
// position, is logged and ignored.
#include "engine/Component.h"
#include "game/online/NetView.h"
#include "platform/multiplayer/NetworkTypes.h"

namespace game {

class OnlineStriker : public engine::Component,
                      public NetworkInstantiated,
                      public carrom::mp::MultiplayerCallbacks {
  public:
    static constexpr int MOVE_STRIKER = 101;

    void OnEnable() override;
    void OnDisable() override;
    void OnPhotonInstantiate(NetView& view, const carrom::mp::InstantiateInfo& info) override;
    void OnEvent(int code, const carrom::mp::Value& data, int sender) override;

  private:
    NetView* link_ = nullptr;
    bool listening_ = false;
};

}  // namespace game
