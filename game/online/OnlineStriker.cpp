/*
 * Connects a striker to the network in both directions. Enabling it subscribes to the client's
 * events; instantiation stores its view, binds the aiming script's remote calls to that view and
 * reports the striker to the match controller. After that, position events from the owner move the
 * copy on the other device, while shots arrive as MoveStriker calls that the observer times.
 */
#include "game/online/OnlineStriker.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/online/CarromGameManager.h"
#include "game/online/NetStats.h"
#include "game/online/NetworkBody.h"
#include "game/online/NetValues.h"
#include "game/online/NetworkService.h"
#include "game/online/ShotTrace.h"
#include "game/striker/trajectoryScript.h"
#include "platform/multiplayer/NetworkView.h"

namespace game {

namespace mp = carrom::mp;

void OnlineStriker::OnEnable() {
    // Without a client nothing is registered, and listening_ stays false so that OnDisable has
    // nothing to undo.
    if (mp::MultiplayerClient* c = NetworkService::ClientOrNull()) {
        c->AddCallbackTarget(this);
        listening_ = true;
    }
}

void OnlineStriker::OnDisable() {
    if (!listening_) return;
    // Asked for again because the service may have gone since OnEnable.
    if (mp::MultiplayerClient* c = NetworkService::ClientOrNull()) c->RemoveCallbackTarget(this);
    listening_ = false;
}

void OnlineStriker::OnPhotonInstantiate(NetView& view, const mp::InstantiateInfo& info) {
    link_ = &view;
    if (auto* aim = GetComponent<trajectoryScript>()) {
        aim->calls.Bind(view.view());
        aim->calls.observer = [](const std::string& method, const mp::RpcInfo& call) {
            mp::MultiplayerClient* c = NetworkService::ClientOrNull();
            if (method != "MoveStriker" || !c) return;
            // The caller sees its own shot here too: it reports the launch to the controller and
            // records no delay, which is measured only for shots from another player.
            if (call.Sender == c->LocalPlayer().ActorNumber) {
                ShotTrace::Released();
                if (CarromGameManager* gm = CarromGameManager::Instance) gm->ShotLaunched();
                return;
            }
            ShotTrace::Launched();
            // Both times are on the server's clock, so the devices' own clocks don't matter: sent
            // at 5000 and handled at 5080 counts as 80 ms.
            NetStats::Current().shotDelaysMs.push_back(
                static_cast<double>(c->ServerTimestamp() - call.SentServerTime));
        };
    }
    if (CarromGameManager* gm = CarromGameManager::Instance) gm->StrikerArrived(view.viewId(), info.Creator);
}

void OnlineStriker::OnEvent(int code, const mp::Value& data, int sender) {
    if (code != MOVE_STRIKER || !link_) return;
    mp::NetworkView* v = link_->view();
    // The owner's striker is never moved by an event, and a copy follows its owner alone.
    if (!v || v->IsMine() || sender != v->OwnerActorNr()) return;
    std::optional<carrom::protocol::Vector3> position;
    // The array and emptiness checks come first, so data[0] is read only when it exists.
    if (data.is_array() && !data.empty()) position = carrom::protocol::AsVector3(data[0]);
    if (!position) {
        engine::Log::Warning("Ignored a striker position event with a malformed payload");
        return;
    }
    // The owner sends its slide ten times a second and streams nothing meanwhile: the copy glides
    // from one position to the next rather than jumping.
    if (auto* body = GetComponent<NetworkBody>())
        body->GlideTo(net::FromProto(*position));
    else if (auto* aim = GetComponent<trajectoryScript>())
        aim->OnMoveStrikerEvent(net::FromProto(*position));
}

}  // namespace game
