#include "game/striker/StrikerCalls.h"

#include "engine/Log.h"

namespace game {

void StrikerCalls::Bind(carrom::mp::NetworkView* networkView) {
    view_ = networkView;
    if (!view_) return;
    for (auto& [method, handler] : handlers_) AddToView(method, handler);
}

void StrikerCalls::Register(const std::string& method, Handler handler) {
    handlers_[method] = handler;
    if (view_) AddToView(method, std::move(handler));
}

void StrikerCalls::AddToView(const std::string& method, Handler handler) {
    view_->AddRpc(method, [this, method, h = std::move(handler)](const Args& args, const carrom::mp::RpcInfo& info) {
        if (observer) observer(method, info);
        h(args);
    });
}

void StrikerCalls::All(const std::string& method, Args args) {
    if (view_) {
        view_->RPC(method, carrom::mp::RpcTarget::All, std::move(args));
        return;
    }
    auto it = handlers_.find(method);
    if (it == handlers_.end()) {
        engine::Log::Warning("No handler for remote call " + method);
        return;
    }
    it->second(args);
}

void StrikerCalls::AllNow(const std::string& method, Args args) {
    All(method, std::move(args));
    if (view_) view_->SendNow();
}

void StrikerCalls::Others(const std::string& method, Args args) {
    if (view_) view_->RPC(method, carrom::mp::RpcTarget::Others, std::move(args));
}

}  // namespace game
