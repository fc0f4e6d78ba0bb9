#pragma once
// The remote calls of a striker component. With a network view they go through the multiplayer
// service (a call to all runs here at once as well); without one (not connected) a call to all
// simply runs here and calls meant only for the others are dropped. The view is looked up by id on
// every use: a level load drops the client's views while this object still lives out its last frame.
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
    // The bound view, or null when unbound or once the client has dropped it.
    carrom::mp::NetworkView* view() const;
    bool connected() const { return view() != nullptr; }
    // Owned here, or no network at all (a bound view that is gone is nobody's here).
    bool IsMine() const;

    void Register(const std::string& method, Handler handler);
    // Sees every call that arrives through the view, before its handler runs (timing, diagnostics).
    std::function<void(const std::string& method, const carrom::mp::RpcInfo& info)> observer;
    void All(const std::string& method, Args args = {});
    // A call to all that leaves at once instead of at the next send tick (the shot itself).
    void AllNow(const std::string& method, Args args = {});
    void Others(const std::string& method, Args args = {});

private:
    void AddToView(const std::string& method, Handler handler);
    carrom::mp::MultiplayerClient* client_ = nullptr;
    int viewId_ = 0;
    std::map<std::string, Handler> handlers_;
};

}  // namespace game
