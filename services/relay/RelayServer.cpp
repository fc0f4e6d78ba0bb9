#include "services/relay/RelayServer.h"

#include <enet/enet.h>

#include <algorithm>
#include <mutex>

namespace carrom::relay {
namespace {
constexpr int kSocketBufferBytes = 4 << 20;
}  // namespace

void EnsureEnetInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() == 0) std::atexit(enet_deinitialize);
    });
}

RelayServer::RelayServer(RelaySettings settings, RelayCore::Log log)
    : settings_(settings), log_(log ? log : [](const std::string&) {}), core_(std::move(settings), *this, std::move(log)) {
    EnsureEnetInitialised();
}

RelayServer::~RelayServer() {
    door_.reset();
    if (!host_) return;
    for (auto& [_, peer] : peers_)
        enet_peer_disconnect_now(peer, static_cast<enet_uint32>(KickReason::ServerShutdown));
    enet_host_flush(host_);
    enet_host_destroy(host_);
}

bool RelayServer::Listen(const std::string& host, std::uint16_t port, std::string* error) {
    ENetAddress addr{};
    if (enet_address_set_host_ip(&addr, host.c_str()) != 0) {
        if (error) *error = "not an IPv4 address: " + host;
        return false;
    }
    addr.port = port;
    const auto peers = static_cast<std::size_t>(std::clamp(settings_.maxPeers, 1, 4095));
    host_ = enet_host_create(&addr, peers, kChannelCount, 0, 0);
    if (!host_) {
        if (error) *error = "cannot listen on " + host + ":" + std::to_string(port) + " (port in use?)";
        return false;
    }
    // ENet would reassemble packets of up to 32 MB per peer before the relay could refuse them; the
    // relay takes nothing larger than one message, and lets a peer keep only a few waiting.
    host_->maximumPacketSize = settings_.maxMessageBytes;
    host_->maximumWaitingData = 8 * settings_.maxMessageBytes;
    // The same cap on addresses in ENet itself also bounds handshakes that never complete; a margin
    // above the relay's own cap lets the relay tell those it refuses why.
    if (settings_.maxPeersPerAddress > 0 && !settings_.exemptLoopback)
        host_->duplicatePeers = static_cast<std::size_t>(settings_.maxPeersPerAddress) + 16;
    // ENet asks for 256 KB; a burst of joins or thousands of handshakes overflows that and every lost
    // datagram waits for a resend. The kernel caps the request at its own maximum.
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
    port_ = host_->address.port;
    if (port_ == 0) {
        // ENet keeps the requested port; ask the socket which one it got.
        ENetAddress bound{};
        if (enet_socket_get_address(host_->socket, &bound) == 0) port_ = bound.port;
    }
    return true;
}

bool RelayServer::ListenWebSocket(const std::string& host, std::uint16_t port, std::string* error) {
    WebSocketDoor::Handler& handler = *this;
    auto door = std::make_unique<WebSocketDoor>(settings_, handler, log_);
    if (!door->Listen(host, port, error)) return false;
    // One wait for both doors: a datagram wakes the loop as a WebSocket message does.
    if (host_ && !door->Watch(host_->socket)) {
        if (error) *error = "cannot watch the ENet socket from the WebSocket loop";
        return false;
    }
    door_ = std::move(door);
    return true;
}

bool RelayServer::ListenMetrics(const std::string& host, std::uint16_t port, std::string* error) {
    auto m = std::make_unique<MetricsEndpoint>();
    if (!m->Listen(host, port, error)) return false;
    metrics_ = std::move(m);
    return true;
}

void RelayServer::Send(PeerId peer, std::span<const std::uint8_t> bytes, std::uint8_t channel,
                       bool reliable) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) {
        if (door_) door_->Send(peer, bytes, reliable);
        return;
    }
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet applies one size limit both ways; the relay's own answers (a join answer carries the whole
    // room) may be larger than anything it accepts, so the limit is lifted for the send alone.
    const std::size_t limit = host_->maximumPacketSize;
    host_->maximumPacketSize = std::max(limit, bytes.size());
    if (packet && enet_peer_send(it->second, channel, packet) != 0) enet_packet_destroy(packet);
    host_->maximumPacketSize = limit;
}

void RelayServer::Kick(PeerId peer, KickReason reason) {
    auto it = peers_.find(peer);
    if (it != peers_.end())
        enet_peer_disconnect_later(it->second, static_cast<enet_uint32>(reason));
    else if (door_)
        door_->Close(peer, reason);
}

void RelayServer::Handle(const void* raw) {
    const auto& ev = *static_cast<const ENetEvent*>(raw);
    switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            const PeerId id = nextPeer_++;
            ev.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
            enet_peer_timeout(ev.peer, settings_.peerTimeoutLimit, settings_.peerTimeoutMinMs,
                              settings_.peerTimeoutMaxMs);
            enet_peer_ping_interval(ev.peer, settings_.pingIntervalMs);
            peers_[id] = ev.peer;
            char ip[64] = {};
            if (enet_address_get_host_ip(&ev.peer->address, ip, sizeof ip) != 0) ip[0] = 0;
            core_.OnConnect(id, ip);
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            const auto id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(ev.peer->data));
            core_.OnReceive(id, {ev.packet->data, ev.packet->dataLength},
                            (ev.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0);
            enet_packet_destroy(ev.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            const auto id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(ev.peer->data));
            peers_.erase(id);
            // Our clients say goodbye with a non-zero code; ENet reports a time-out with none.
            core_.OnDisconnect(id, ev.data == 0);
            ev.peer->data = nullptr;
            break;
        }
        default:
            break;
    }
}

void RelayServer::ServiceOnce(int timeoutMs) {
    core_.BeginLoop();
    // Requests still waiting for the matchmaking budget must not wait for the network as well.
    if (core_.HasDeferred()) timeoutMs = 0;
    if (door_) {
        // The door's wait watches the ENet socket too; ENet then only reads what has come.
        door_->Serve(timeoutMs);
        timeoutMs = 0;
    }
    ENetEvent ev;
    int r = enet_host_service(host_, &ev, static_cast<enet_uint32>(std::max(0, timeoutMs)));
    // Drain everything already queued before timers run.
    while (r > 0) {
        Handle(&ev);
        r = enet_host_check_events(host_, &ev);
    }
    const std::int64_t now = core_.Now();
    if (now - lastTick_ >= 100) {
        lastTick_ = now;
        core_.Tick();
        if (door_) door_->CheckLiveness();
    }
    if (metrics_) metrics_->Serve(core_.Metrics(), now);
    // ENet sends what was queued only when it is next serviced, and the next wait is the door's: send
    // it now, or every answer to a datagram would wait for the next pass.
    if (door_) enet_host_flush(host_);
}

void RelayServer::Run(const std::atomic<bool>& stop) {
    while (!stop.load()) ServiceOnce(5);
}

}  // namespace carrom::relay
