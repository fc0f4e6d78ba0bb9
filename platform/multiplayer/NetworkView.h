#pragma once
// One networked object: its id, owner, remote-call handlers and the state it streams.
// Created by MultiplayerClient (instantiate) and bound to a game object by the game side.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/multiplayer/NetworkTypes.h"
#include "platform/multiplayer/ObservedState.h"

namespace carrom::mp {

class MultiplayerClient;

class NetworkView {
  public:
    using RpcHandler = std::function<void(const Args& args, const RpcInfo& info)>;

    NetworkView(MultiplayerClient& client, int viewId, int creator, std::string templateName);

    int ViewID() const { return viewId_; }
    MultiplayerClient& Client() const { return client_; }
    int OwnerActorNr() const { return owner_; }
    int CreatorActorNr() const { return creator_; }
    const std::string& TemplateName() const { return template_; }
    bool IsMine() const;

    // Remote calls by method name. "All" and calls to oneself run here at once.
    void AddRpc(const std::string& method, RpcHandler handler) { rpcs_[method] = std::move(handler); }
    // Drops every handler (the object that registered them is going; later calls are logged and dropped).
    void ClearRpcs() { rpcs_.clear(); }
    void RPC(const std::string& method, RpcTarget target, Args args = {});
    void RPC(const std::string& method, int actorNumber, Args args = {});
    // Sends the calls made so far without waiting for the client's next send tick.
    void SendNow();

    // Non-owning; the observer must outlive the view or be removed first.
    void AddObserved(ObservedState* s) { observed_.push_back(s); }
    void RemoveObserved(ObservedState* s);
    const std::vector<ObservedState*>& Observed() const { return observed_; }

    void TransferOwnership(int actorNumber);

  private:
    friend class MultiplayerClient;
    MultiplayerClient& client_;
    int viewId_;
    int creator_;
    int owner_;
    std::string template_;
    std::map<std::string, RpcHandler> rpcs_;
    std::vector<ObservedState*> observed_;
    // Streaming bookkeeping kept by the client.
    std::uint32_t tickOut_ = 0;
    std::uint32_t tickIn_ = 0;
    protocol::Value lastSent_;
    bool restSent_ = true;
};

}  // namespace carrom::mp
