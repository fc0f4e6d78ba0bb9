#pragma once
// carrom-relay's doors: an ENet host for the desktop game and, when asked, a WebSocket listener for
// browsers. Both turn their events into RelayCore calls on one PeerId space, and RelayCore's output into
// packets or messages for whichever door the peer came through.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "services/relay/MetricsEndpoint.h"
#include "services/relay/RelayCore.h"
#include "services/relay/WebSocketDoor.h"

struct _ENetHost;
struct _ENetPeer;

namespace carrom::relay {

class RelayServer : public Transport, private WebSocketDoor::Handler {
  public:
    explicit RelayServer(RelaySettings settings, RelayCore::Log log = {});
    ~RelayServer() override;
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    // Binds host:port (port 0 picks a free one). False with a reason when it cannot.
    bool Listen(const std::string& host, std::uint16_t port, std::string* error);
    // The WebSocket door (after Listen: its wait also watches the ENet socket).
    bool ListenWebSocket(const std::string& host, std::uint16_t port, std::string* error);
    bool ListenMetrics(const std::string& host, std::uint16_t port, std::string* error);
    std::uint16_t Port() const { return port_; }
    std::uint16_t WebSocketPort() const { return door_ ? door_->Port() : 0; }
    std::uint16_t MetricsPort() const { return metrics_ ? metrics_->Port() : 0; }

    // Serves events for up to timeoutMs, then runs timers.
    void ServiceOnce(int timeoutMs);
    // Serves until stop becomes true (checked at least every 10 ms).
    void Run(const std::atomic<bool>& stop);

    RelayCore& Core() { return core_; }

    void Send(PeerId peer, std::span<const std::uint8_t> bytes, std::uint8_t channel, bool reliable) override;
    void Kick(PeerId peer, KickReason reason) override;

  private:
    void Handle(const void* event);
    PeerId NewPeerId() override { return nextPeer_++; }
    void OnOpen(PeerId peer, const std::string& address) override { core_.OnConnect(peer, address); }
    // A WebSocket delivers everything, in order: what a browser sends counts as sent reliably.
    void OnMessage(PeerId peer, std::span<const std::uint8_t> bytes) override {
        core_.OnReceive(peer, bytes, true);
    }
    void OnClose(PeerId peer, bool timedOut) override { core_.OnDisconnect(peer, timedOut); }

    RelaySettings settings_;
    RelayCore::Log log_;
    RelayCore core_;
    _ENetHost* host_ = nullptr;
    std::uint16_t port_ = 0;
    PeerId nextPeer_ = 1;
    std::unordered_map<PeerId, _ENetPeer*> peers_;
    std::int64_t lastTick_ = 0;
    std::unique_ptr<MetricsEndpoint> metrics_;
    std::unique_ptr<WebSocketDoor> door_;
};

// ENet needs one global initialisation per process.
void EnsureEnetInitialised();

}  // namespace carrom::relay
