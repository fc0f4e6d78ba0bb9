/*
 * Keeps a component's handlers in a map by method name and routes calls either through the network
 * view or straight to the map. Bind and Register work in either order: Bind attaches the handlers
 * already stored, and Register attaches a new one at once when a view is live.
 */
#include "game/striker/StrikerCalls.h"

#include "engine/Log.h"
#include "platform/multiplayer/MultiplayerClient.h"

namespace game {

void StrikerCalls::Bind(carrom::mp::NetworkView* networkView) {
    client_ = networkView ? &networkView->Client() : nullptr;
    viewId_ = networkView ? networkView->ViewID() : 0;
    if (!networkView) return;
    for (auto& [method, handler] : handlers_) AddToView(method, handler);
}

carrom::mp::NetworkView* StrikerCalls::view() const {
    return client_ ? client_->View(viewId_) : nullptr;
}

bool StrikerCalls::IsMine() const {
    if (!client_) return true;
    carrom::mp::NetworkView* v = view();
    return v && v->IsMine();
}

void StrikerCalls::Register(const std::string& method, Handler handler) {
    // Stored by copy, because the handler may still be moved into the view below. Registering a
    // name again replaces the stored entry.
    handlers_[method] = handler;
    if (view()) AddToView(method, std::move(handler));
}

void StrikerCalls::AddToView(const std::string& method, Handler handler) {
    view()->AddRpc(method, [this, method, h = std::move(handler)](const Args& args, const carrom::mp::RpcInfo& info) {
        // The observer is read when a call arrives, so it can be set after Bind. A handler run
        // straight from the map in All does not pass here.
        if (observer) observer(method, info);
        h(args);
    });
}

void StrikerCalls::All(const std::string& method, Args args) {
    if (carrom::mp::NetworkView* v = view()) {
        v->RPC(method, carrom::mp::RpcTarget::All, std::move(args));
        return;
    }
    if (client_) return;  // its view is gone with the level: the object goes with it
    auto it = handlers_.find(method);
    if (it == handlers_.end()) {
        engine::Log::Warning("No handler for remote call " + method);
        return;
    }
    it->second(args);
}

void StrikerCalls::AllNow(const std::string& method, Args args) {
    All(method, std::move(args));
    if (carrom::mp::NetworkView* v = view()) v->SendNow();
}

void StrikerCalls::Others(const std::string& method, Args args) {
    if (carrom::mp::NetworkView* v = view()) v->RPC(method, carrom::mp::RpcTarget::Others, std::move(args));
}

}  // namespace game
