#pragma once
// A desktop WebSocket client for the relay's WebSocket door (libwebsockets' client API), behind the
// game client's transport seam, so the relay's tests run the same cases through either door.
#include <deque>
#include <memory>

#include "platform/multiplayer/ClientTransport.h"

struct lws;
struct lws_context;

namespace carrom::testing {

class WsClientTransport : public mp::ClientTransport {
  public:
    WsClientTransport();
    ~WsClientTransport() override;
    WsClientTransport(const WsClientTransport&) = delete;
    WsClientTransport& operator=(const WsClientTransport&) = delete;

    bool Open(const std::string& host, std::uint16_t port, const mp::PeerSettings& peer,
              int keepAliveMs) override;
    bool IsOpen() const override { return opened_; }
    void Send(std::span<const std::uint8_t> bytes, std::uint8_t channel, bool reliable) override;
    void Flush() override;
    bool Poll(mp::TransportEvent& event) override;
    void CloseNow() override;
    void CloseAfterQueued() override;
    void Reset() override;
    void Drop() override;
    mp::TransportTraffic Totals() const override { return traffic_; }
    const char* RedirectKey() const override { return "ws"; }

    int OnEvent(lws* wsi, int reason, void* in, std::size_t len);

  private:
    void Kill(bool quietly);

    lws_context* context_ = nullptr;
    lws* wsi_ = nullptr;
    lws* leaving_ = nullptr;  // a connection saying goodbye
    bool opened_ = false;
    bool closing_ = false;
    int peerCode_ = 0;  // close code the relay sent
    std::vector<std::uint8_t> rx_;
    std::deque<std::vector<std::uint8_t>> out_;  // each with LWS_PRE bytes of room in front
    std::deque<mp::TransportEvent> events_;
    mp::TransportTraffic traffic_;
};

}  // namespace carrom::testing
