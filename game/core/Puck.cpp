/*
 * Ties a board piece to its network view by id, so every query asks the client afresh and gone()
 * decides whether the object behind the record may still be touched.
 */
#include "game/core/Puck.h"

#include "engine/GameObject.h"
#include "platform/multiplayer/MultiplayerClient.h"

namespace game {

Puck::Puck(carrom::mp::MultiplayerClient& client, int viewId, engine::Rigidbody2D* body, PuckColor* colour)
    : rigidbody2D(body),
      puckcolor(colour),
      client_(&client),
      viewId_(viewId),
      color_(colour ? colour->suit : PuckColor::BLACK) {}

Puck::Puck(engine::Rigidbody2D* body, PuckColor* colour)
    : rigidbody2D(body), puckcolor(colour), color_(colour ? colour->suit : PuckColor::BLACK) {}

carrom::mp::NetworkView* Puck::networkView() const {
    return client_ ? client_->View(viewId_) : nullptr;
}

engine::GameObject* Puck::gameObject() const {
    return puckcolor && !gone() ? &puckcolor->gameObject() : nullptr;
}

bool Puck::gone() const {
    // Without a client only the colour tag decides, so an offline piece is not taken for gone
    // merely because it has no view.
    return (client_ && !networkView()) || !puckcolor;
}

std::vector<PuckRecord> Puck::Records(std::span<const Puck> pucks) {
    std::vector<PuckRecord> records;
    records.reserve(pucks.size());
    for (const Puck& p : pucks) records.push_back(p.Record());
    return records;
}

}  // namespace game
