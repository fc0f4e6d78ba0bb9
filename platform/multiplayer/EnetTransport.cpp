#include "platform/multiplayer/EnetTransport.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "protocol/Wire.h"

namespace carrom::mp {

namespace {
void EnsureEnet() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() == 0) std::atexit(enet_deinitialize);
    });
}
constexpr auto kGoodbye = static_cast<enet_uint32>(protocol::DisconnectCode::Goodbye);
}  // namespace

EnetTransport::EnetTransport() {
    EnsureEnet();
}

EnetTransport::~EnetTransport() {
    CloseNow();
    if (host_) enet_host_destroy(host_);
}

bool EnetTransport::Open(const std::string& host, std::uint16_t port, const PeerSettings& peer,
                         int keepAliveMs) {
    Drop();
    host_ = enet_host_create(nullptr, 1, protocol::kChannelCount, 0, 0);
    if (!host_) return false;
    ENetAddress addr{};
    if (enet_address_set_host(&addr, host.c_str()) != 0) {
        enet_host_destroy(host_);
        host_ = nullptr;
        return false;
    }
    addr.port = port;
    peer_ = enet_host_connect(host_, &addr, protocol::kChannelCount, 0);
    if (!peer_) return false;
    // ENet has no per-packet resend count: the allowance bounds the resends (as a power of two) and the
    // disconnect time-out bounds the wait for an acknowledgement.
    const int timeout = std::max(peer.DisconnectTimeout, 200);
    enet_peer_timeout(peer_, 1u << std::clamp(peer.SentCountAllowance, 1, 20), static_cast<enet_uint32>(timeout / 2),
                      static_cast<enet_uint32>(timeout));
    // ENet pings a peer it has heard nothing from for this long. The relay answers every keep-alive,
    // so its own ping only goes out when an answer is late, instead of twice a second on top.
    enet_peer_ping_interval(peer_, static_cast<enet_uint32>(keepAliveMs + 500));
    return true;
}

void EnetTransport::Send(std::span<const std::uint8_t> bytes, std::uint8_t channel, bool reliable) {
    if (!peer_) return;
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (p && enet_peer_send(peer_, channel, p) != 0) enet_packet_destroy(p);
}

void EnetTransport::Flush() {
    if (host_) enet_host_flush(host_);
}

bool EnetTransport::Poll(TransportEvent& event) {
    if (!host_) return false;
    ENetEvent ev;
    if (enet_host_service(host_, &ev, 0) <= 0) return false;
    switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT:
            event.kind = TransportEvent::Kind::Connected;
            return true;
        case ENET_EVENT_TYPE_RECEIVE:
            event.kind = TransportEvent::Kind::Received;
            event.bytes.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
            enet_packet_destroy(ev.packet);
            return true;
        case ENET_EVENT_TYPE_DISCONNECT:
            event.kind = TransportEvent::Kind::Closed;
            event.code = ev.data;
            peer_ = nullptr;
            return true;
        default:
            return Poll(event);
    }
}

void EnetTransport::CloseNow() {
    if (!peer_) return;
    enet_peer_disconnect_now(peer_, kGoodbye);
    enet_host_flush(host_);
    peer_ = nullptr;
}

void EnetTransport::CloseAfterQueued() {
    if (peer_) enet_peer_disconnect_later(peer_, kGoodbye);
}

void EnetTransport::Reset() {
    if (peer_) enet_peer_reset(peer_);
    peer_ = nullptr;
}

void EnetTransport::Drop() {
    if (!host_) return;
    closed_ = Totals();
    enet_host_destroy(host_);  // resets the peer without a word to the relay
    host_ = nullptr;
    peer_ = nullptr;
}

TransportTraffic EnetTransport::Totals() const {
    TransportTraffic t = closed_;
    if (host_) {
        constexpr std::uint64_t kUdpIpHeader = 28;
        t.sentBytes += host_->totalSentData + kUdpIpHeader * host_->totalSentPackets;
        t.receivedBytes += host_->totalReceivedData + kUdpIpHeader * host_->totalReceivedPackets;
    }
    return t;
}

std::unique_ptr<ClientTransport> MakeClientTransport() {
    return std::make_unique<EnetTransport>();
}

}  // namespace carrom::mp
