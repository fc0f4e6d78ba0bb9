#pragma once
// The relay's WebSocket listener, for browsers (they cannot speak UDP): one protocol frame per binary
// message. libwebsockets runs the connections and its poll is the server's one wait: the ENet socket is
// watched by the same poll, so one thread serves both doors and a message through either wakes it.
//
// The door only carries bytes; every rule stays in RelayCore, which sees a WebSocket peer as a PeerId
// like any other. What the door itself bounds is what ENet bounds for UDP peers: the size of one
// message, the bytes waiting for a slow reader, and how long a silent peer is kept.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/relay/RelaySettings.h"
#include "services/relay/Room.h"

struct lws;
struct lws_context;
struct lws_vhost;

namespace carrom::relay {

class WebSocketDoor {
  public:
    struct Handler {
        virtual ~Handler() = default;
        virtual PeerId NewPeerId() = 0;
        virtual void OnOpen(PeerId peer, const std::string& address) = 0;
        virtual void OnMessage(PeerId peer, std::span<const std::uint8_t> bytes) = 0;
        // timedOut: the peer went without a closing handshake (a dead network, a killed tab).
        virtual void OnClose(PeerId peer, bool timedOut) = 0;
    };
    using Log = std::function<void(const std::string&)>;

    WebSocketDoor(const RelaySettings& settings, Handler& handler, Log log);
    ~WebSocketDoor();
    WebSocketDoor(const WebSocketDoor&) = delete;
    WebSocketDoor& operator=(const WebSocketDoor&) = delete;

    // Binds host:port (port 0 picks a free one). False with a reason when it cannot.
    bool Listen(const std::string& host, std::uint16_t port, std::string* error);
    std::uint16_t Port() const { return port_; }
    // Another descriptor the wait watches (the ENet socket): Serve returns as soon as it is readable.
    bool Watch(int fd);
    // Waits up to timeoutMs (0: not at all) for any socket, and serves what arrived.
    void Serve(int timeoutMs);

    bool Has(PeerId peer) const { return conns_.count(peer) != 0; }
    // Unreliable messages are the first to go when a reader falls behind.
    void Send(PeerId peer, std::span<const std::uint8_t> bytes, bool reliable);
    // Closes once what is queued has gone; the reason travels in the close code (4000 + reason).
    void Close(PeerId peer, KickReason reason);
    // Pings peers gone quiet and drops those silent too long; call a few times a second.
    void CheckLiveness();
    std::size_t Connections() const { return conns_.size(); }

    // One event of libwebsockets' (public for its callback only).
    int OnEvent(lws* wsi, int reason, PeerId* slot, void* in, std::size_t len);

  private:
    struct Conn;
    int Write(Conn& c);

    RelaySettings settings_;
    Handler& handler_;
    Log log_;
    lws_context* context_ = nullptr;
    lws_vhost* vhost_ = nullptr;
    std::uint16_t port_ = 0;
    std::unordered_map<PeerId, std::unique_ptr<Conn>> conns_;
    struct Wake;
    std::unique_ptr<Wake> wake_;
    std::int64_t now_ = 0;
};

}  // namespace carrom::relay
