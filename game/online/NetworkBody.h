#pragma once
// A networked body: its owner streams position, rotation and velocities while they change
// (RigidbodySync says when); every other device moves its copy smoothly toward the stream instead of
// jumping from tick to tick, and holds it there at rest. A move that game code makes on this copy
// (a glide or slide both devices run) is followed, not undone. The body interpolates its drawing
// only where it is simulated for real: owned here, or not connected.
#include "engine/Component.h"
#include "engine/Math.h"
#include "game/online/NetView.h"
#include "platform/multiplayer/RigidbodySync.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class NetworkBody : public engine::Component,
                    public NetworkInstantiated,
                    public carrom::mp::BodyAccess,
                    public carrom::mp::ObservedState {
  public:
    NetworkBody();

    carrom::mp::RigidbodySync& sync() { return sync_; }
    // On a copy owned elsewhere: move smoothly to this point and stay there (the owner said so).
    void GlideTo(engine::Vector3 position);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnPhotonInstantiate(NetView& view, const carrom::mp::InstantiateInfo& info) override;

    void WriteState(carrom::mp::StateWriter& stream) override;
    void ReadState(carrom::mp::StateReader& stream, const carrom::mp::StateInfo& info) override;

    carrom::mp::BodyState GetBodyState() const override;
    void SetBodyState(const carrom::mp::BodyState& s) override;

  private:
    engine::Rigidbody2D* rb_ = nullptr;
    NetView* link_ = nullptr;
    carrom::mp::RigidbodySync sync_;
    int lastOwner_ = -1;
    // A state arrived since the last step, and the transform's version right after it was applied.
    bool heard_ = false;
    unsigned heardVersion_ = 0;
};

}  // namespace game
