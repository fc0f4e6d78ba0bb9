#pragma once
// The scene object's side of a network view: the id the multiplayer client knows it by. The view
// itself is looked up by id every time, never kept as a pointer, because a level load or a lost
// connection drops the client's views without telling the objects.
#include <functional>

#include "engine/Component.h"
#include "platform/multiplayer/NetworkTypes.h"

namespace carrom::mp {
class NetworkView;
}

namespace game {

class NetView : public engine::Component {
  public:
    explicit NetView(int viewId = 0) : viewId_(viewId) {}

    int viewId() const { return viewId_; }
    // The client's view, or null once it is gone.
    carrom::mp::NetworkView* view() const;
    // Owned by the local player, or no live view at all (nothing else drives the object then).
    bool IsMine() const;
    int OwnerActorNr() const;
    int CreatorActorNr() const { return creator_; }
    void SetCreator(int actor) { creator_ = actor; }

    void Awake() override;
    void OnDestroy() override;

  private:
    int viewId_;
    int creator_ = 0;
};

// Components that want to hear when the network created their object (on every device, the
// creator's included) implement this; NetworkService calls it once the object is built.
class NetworkInstantiated {
  public:
    virtual ~NetworkInstantiated() = default;
    virtual void OnPhotonInstantiate(NetView& view, const carrom::mp::InstantiateInfo& info) = 0;
};

// Runs a callback when the network created the object (scene templates use it for small needs).
class NetworkArrival : public engine::Component, public NetworkInstantiated {
  public:
    using Callback = std::function<void(NetView& view, const carrom::mp::InstantiateInfo& info)>;
    explicit NetworkArrival(Callback callback) : callback_(std::move(callback)) {}
    void OnPhotonInstantiate(NetView& view, const carrom::mp::InstantiateInfo& info) override {
        if (callback_) callback_(view, info);
    }

  private:
    Callback callback_;
};

}  // namespace game
