/*
 * Declares a transport that owns one ENet host with a single peer: Open() replaces the host,
 * Poll() hands its events to the client, and Drop() tears it down but keeps its byte totals.
 */
#pragma once
// ClientTransport over ENet: the desktop game's UDP link to the relay.
#include "platform/multiplayer/ClientTransport.h"

struct _ENetHost;
struct _ENetPeer;

namespace carrom::mp {

class EnetTransport : public ClientTransport {
  public:
    EnetTransport();
    ~EnetTransport() override;
    EnetTransport(const EnetTransport&) = delete;
    EnetTransport& operator=(const EnetTransport&) = delete;

    bool Open(const std::string& host, std::uint16_t port, const PeerSettings& peer, int keepAliveMs) override;
    // The host outlives its peer, so this stays true after a Closed event until Drop() or a
    // failing Open().
    bool IsOpen() const override { return host_ != nullptr; }
    void Send(std::span<const std::uint8_t> bytes, std::uint8_t channel, bool reliable) override;
    void Flush() override;
    bool Poll(TransportEvent& event) override;
    void CloseNow() override;
    void CloseAfterQueued() override;
    void Reset() override;
    void Drop() override;
    TransportTraffic Totals() const override;
    const char* RedirectKey() const override { return "addr"; }

  private:
    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
    TransportTraffic closed_;  // totals of hosts already torn down
};

}  // namespace carrom::mp
