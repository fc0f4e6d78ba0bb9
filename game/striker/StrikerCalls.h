#pragma once
// The remote calls of a striker component. With a network view they go through the multiplayer
// service (a call to all runs here at once as well); without one (not connected) a call to all
// simply runs here and calls meant only for the others are dropped.
#include <functional>
#include <map>
#include <string>

#include "platform/multiplayer/NetworkView.h"

namespace game {

class StrikerCalls {
public:
    using Args = carrom::mp::Args;
    using Handler = std::function<void(const Args&)>;

    void Bind(carrom::mp::NetworkView* networkView);
    carrom::mp::NetworkView* view() const { return view_; }
    bool connected() const { return view_ != nullptr; }
    // Owned here, or no network at all.
    bool IsMine() const { return !view_ || view_->IsMine(); }

    void Register(const std::string& method, Handler handler);
    // Sees every call that arrives through the view, before its handler runs (timing, diagnostics).
    std::function<void(const std::string& method, const carrom::mp::RpcInfo& info)> observer;
    void All(const std::string& method, Args args = {});
    // A call to all that leaves at once instead of at the next send tick (the shot itself).
    void AllNow(const std::string& method, Args args = {});
    void Others(const std::string& method, Args args = {});

private:
    void AddToView(const std::string& method, Handler handler);
    carrom::mp::NetworkView* view_ = nullptr;
    std::map<std::string, Handler> handlers_;
};

}  // namespace game
