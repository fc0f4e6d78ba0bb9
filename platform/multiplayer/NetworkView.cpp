/*
 * Forwards remote calls, early sends and ownership changes to the client under this view's id. The
 * view keeps handlers, observers and ids itself, while the client does the sending.
 */
#include "platform/multiplayer/NetworkView.h"

#include <algorithm>

#include "platform/multiplayer/MultiplayerClient.h"

namespace carrom::mp {

// The creator also starts as the owner, so IsMine is true on the creating device until ownership
// moves.
NetworkView::NetworkView(MultiplayerClient& client, int viewId, int creator, std::string templateName)
    : client_(client),
      viewId_(viewId),
      creator_(creator),
      owner_(creator),
      template_(std::move(templateName)) {}

bool NetworkView::IsMine() const {
    // Outside a room every view is ours to drive (offline play, or before the connection exists).
    return !client_.InRoom() || owner_ == client_.LocalPlayer().ActorNumber;
}

void NetworkView::RPC(const std::string& method, RpcTarget target, Args args) {
    client_.Rpc(viewId_, method, target, std::move(args));
}

void NetworkView::RPC(const std::string& method, int actorNumber, Args args) {
    client_.Rpc(viewId_, method, actorNumber, std::move(args));
}

void NetworkView::SendNow() { client_.SendQueuedNow(); }

void NetworkView::RemoveObserved(ObservedState* s) {
    // Drops every entry equal to s; a pointer that was never added changes nothing.
    observed_.erase(std::remove(observed_.begin(), observed_.end(), s), observed_.end());
}

void NetworkView::TransferOwnership(int actorNumber) {
    client_.TransferOwnership(viewId_, actorNumber);
}

}  // namespace carrom::mp
