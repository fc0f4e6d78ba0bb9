#include "services/relay/WebSocketDoor.h"

#include <libwebsockets.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

namespace carrom::relay {

namespace {
std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A reader this far behind loses what would be stale anyway (streamed state, raised events)...
constexpr std::size_t kUnreliableBacklog = 64 * 1024;
// ...and one this far behind is not reading at all: it goes, as a UDP peer that stops acknowledging does.
constexpr std::size_t kMaxBacklog = 2 * 1024 * 1024;
// Close codes 4000-4999 are the application's own: the reason a peer was let go, as ENet carries it.
constexpr int kCloseCodeBase = 4000;

int Callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t len) {
    auto* self = static_cast<WebSocketDoor*>(lws_context_user(lws_get_context(wsi)));
    if (!self) return 0;
    return self->OnEvent(wsi, reason, static_cast<PeerId*>(user), in, len);
}

void QuietLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { lws_set_log_level(LLL_ERR, nullptr); });
}
}  // namespace

struct WebSocketDoor::Conn {
    lws* wsi = nullptr;
    PeerId id = 0;
    std::vector<std::uint8_t> rx;  // the message being received, fragment by fragment
    bool rxBinary = true;
    struct Out {
        std::vector<std::uint8_t> buf;  // LWS_PRE bytes of room, then the message
        bool reliable;
    };
    std::deque<Out> out;
    std::size_t outBytes = 0;
    bool closing = false;
    bool closeSent = false;
    KickReason reason = KickReason::ServerLogic;
    bool pingDue = false;
    bool pingSent = false;
    bool peerClosed = false;  // the peer began the closing handshake
    bool timedOut = false;
    std::int64_t lastHeard = 0;
};

struct WebSocketDoor::Wake {
    lws_sorted_usec_list_t sul{};
};

WebSocketDoor::WebSocketDoor(const RelaySettings& settings, Handler& handler, Log log)
    : settings_(settings), handler_(handler), log_(std::move(log)), wake_(std::make_unique<Wake>()) {
    if (!log_) log_ = [](const std::string&) {};
    QuietLibrary();
}

WebSocketDoor::~WebSocketDoor() {
    // Connections closed by the teardown are not reported: the server is going with them.
    for (auto& [_, c] : conns_) c->wsi = nullptr;
    conns_.clear();
    if (context_) lws_context_destroy(context_);
}

bool WebSocketDoor::Listen(const std::string& host, std::uint16_t port, std::string* error) {
    static const lws_protocols kProtocols[] = {
        // The first protocol also takes connections that name none, as browsers' do.
        {"carrom", &Callback, sizeof(PeerId), 0, 0, nullptr, 0},
        {"carrom-watch", &Callback, 0, 0, 0, nullptr, 0},
        {nullptr, nullptr, 0, 0, 0, nullptr, 0},
    };
    lws_context_creation_info info;
    std::memset(&info, 0, sizeof info);
    info.options = LWS_SERVER_OPTION_EXPLICIT_VHOSTS | LWS_SERVER_OPTION_DISABLE_IPV6;
    info.user = this;
    context_ = lws_create_context(&info);
    if (!context_) {
        if (error) *error = "cannot start the WebSocket listener";
        return false;
    }
    std::memset(&info, 0, sizeof info);
    info.options = LWS_SERVER_OPTION_DISABLE_IPV6;
    info.protocols = kProtocols;
    info.vhost_name = "relay";
    info.iface = host == "0.0.0.0" ? nullptr : host.c_str();
    info.port = port;
    // A connection that has not finished its upgrade by the hello deadline goes, as one that has not
    // said hello does.
    const auto deadline = static_cast<unsigned>(std::max<std::int64_t>(1, settings_.helloTimeoutMs / 1000));
    info.timeout_secs = deadline;
    info.timeout_secs_ah_idle = deadline;
    // Headers of a WebSocket upgrade fit easily; many may be in progress at once.
    info.max_http_header_data = 4096;
    info.max_http_header_pool = 256;
    info.user = this;
    vhost_ = lws_create_vhost(context_, &info);
    if (!vhost_) {
        if (error) *error = "cannot listen for WebSocket on " + host + ":" + std::to_string(port) + " (port in use?)";
        return false;
    }
    port_ = static_cast<std::uint16_t>(lws_get_vhost_listen_port(vhost_));
    return true;
}

bool WebSocketDoor::Watch(int fd) {
    // The library closes what it watches; it gets its own descriptor of the same socket.
    lws_sock_file_fd_type u;
    u.filefd = ::dup(fd);
    if (u.filefd < 0) return false;
    return lws_adopt_descriptor_vhost(vhost_, LWS_ADOPT_RAW_FILE_DESC, u, "carrom-watch", nullptr) != nullptr;
}

void WebSocketDoor::Serve(int timeoutMs) {
    now_ = SteadyMs();
    if (timeoutMs <= 0) {
        lws_service(context_, -1);  // serve what is ready, no wait
        return;
    }
    // The library sleeps until its next timer; this one bounds the wait.
    lws_sul_schedule(context_, 0, &wake_->sul, [](lws_sorted_usec_list_t*) {},
                     static_cast<lws_usec_t>(timeoutMs) * LWS_US_PER_MS);
    lws_service(context_, 0);
    lws_sul_cancel(&wake_->sul);
}

void WebSocketDoor::Send(PeerId peer, std::span<const std::uint8_t> bytes, bool reliable) {
    auto it = conns_.find(peer);
    if (it == conns_.end() || it->second->closing || it->second->timedOut) return;
    Conn& c = *it->second;
    if (!reliable && c.outBytes > kUnreliableBacklog) return;
    if (c.outBytes + bytes.size() > kMaxBacklog) {
        log_("dropping WebSocket peer " + std::to_string(peer) + ": it reads nothing of what it is sent");
        c.timedOut = true;
        lws_set_timeout(c.wsi, PENDING_TIMEOUT_USER_OK, LWS_TO_KILL_ASYNC);
        return;
    }
    Conn::Out o;
    o.buf.resize(LWS_PRE + bytes.size());
    std::memcpy(o.buf.data() + LWS_PRE, bytes.data(), bytes.size());
    o.reliable = reliable;
    c.outBytes += bytes.size();
    c.out.push_back(std::move(o));
    lws_callback_on_writable(c.wsi);
}

void WebSocketDoor::Close(PeerId peer, KickReason reason) {
    auto it = conns_.find(peer);
    if (it == conns_.end() || it->second->closing) return;
    Conn& c = *it->second;
    c.closing = true;
    c.reason = reason;
    // What is queued (the reason's own message, often) goes first, but a peer that does not read
    // cannot hold the connection open.
    lws_set_timeout(c.wsi, PENDING_TIMEOUT_CLOSE_SEND, 3);
    lws_callback_on_writable(c.wsi);
}

void WebSocketDoor::CheckLiveness() {
    const std::int64_t nowMs = SteadyMs();
    const std::int64_t pingAfter = settings_.pingIntervalMs;
    const std::int64_t dropAfter = pingAfter + settings_.peerTimeoutMaxMs;
    for (auto& [_, cp] : conns_) {
        Conn& c = *cp;
        const std::int64_t quiet = nowMs - c.lastHeard;
        if (c.timedOut || c.closing) continue;
        if (quiet > dropAfter) {
            c.timedOut = true;
            lws_set_timeout(c.wsi, PENDING_TIMEOUT_USER_OK, LWS_TO_KILL_ASYNC);
        } else if (quiet > pingAfter && !c.pingSent) {
            // A browser answers pings itself, even for a tab whose page is not running.
            c.pingDue = true;
            lws_callback_on_writable(c.wsi);
        }
    }
}

int WebSocketDoor::Write(Conn& c) {
    if (c.pingDue) {
        // A payload of its own: some peers answer an empty ping with nothing.
        std::uint8_t ping[LWS_PRE + 4] = {};
        std::memcpy(ping + LWS_PRE, "ping", 4);
        if (lws_write(c.wsi, ping + LWS_PRE, 4, LWS_WRITE_PING) < 0) return -1;
        c.pingDue = false;
        c.pingSent = true;
    }
    while (!c.out.empty() && !lws_send_pipe_choked(c.wsi)) {
        Conn::Out& o = c.out.front();
        const std::size_t n = o.buf.size() - LWS_PRE;
        if (lws_write(c.wsi, o.buf.data() + LWS_PRE, n, LWS_WRITE_BINARY) < static_cast<int>(n)) return -1;
        c.outBytes -= n;
        c.out.pop_front();
    }
    if (!c.out.empty()) {
        lws_callback_on_writable(c.wsi);
        return 0;
    }
    if (c.closing) {
        // Once: the library then waits for the peer's answer, reading and dropping what comes meanwhile,
        // so the peer reads the reason before the connection goes.
        if (c.closeSent) return 0;
        c.closeSent = true;
        lws_close_reason(c.wsi, static_cast<lws_close_status>(kCloseCodeBase + static_cast<int>(c.reason)),
                         nullptr, 0);
        return -1;
    }
    return 0;
}

int WebSocketDoor::OnEvent(lws* wsi, int reason, PeerId* slot, void* in, std::size_t len) {
    const auto find = [&]() -> Conn* {
        if (!slot || *slot == 0) return nullptr;
        auto it = conns_.find(*slot);
        return it == conns_.end() ? nullptr : it->second.get();
    };
    switch (reason) {
        case LWS_CALLBACK_ESTABLISHED: {
            auto c = std::make_unique<Conn>();
            c->wsi = wsi;
            c->id = handler_.NewPeerId();
            c->lastHeard = SteadyMs();
            *slot = c->id;
            char ip[64] = {};
            if (!lws_get_peer_simple(wsi, ip, sizeof ip)) ip[0] = 0;
            const PeerId id = c->id;
            conns_[id] = std::move(c);
            handler_.OnOpen(id, ip);
            return 0;
        }
        case LWS_CALLBACK_RECEIVE: {
            Conn* c = find();
            if (!c) return -1;
            c->lastHeard = now_ = SteadyMs();
            c->pingSent = false;
            if (c->closing || c->timedOut) return 0;
            if (lws_is_first_fragment(wsi)) {
                c->rx.clear();
                c->rxBinary = lws_frame_is_binary(wsi) != 0;
            }
            if (c->rx.size() + len + lws_remaining_packet_payload(wsi) > settings_.maxMessageBytes) {
                // Nothing that large is a frame the relay would take; it is not kept while it arrives.
                lws_close_reason(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE, nullptr, 0);
                return -1;
            }
            const auto* bytes = static_cast<const std::uint8_t*>(in);
            c->rx.insert(c->rx.end(), bytes, bytes + len);
            if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0) return 0;
            if (!c->rxBinary) {
                lws_close_reason(wsi, LWS_CLOSE_STATUS_UNACCEPTABLE_OPCODE, nullptr, 0);
                return -1;
            }
            std::vector<std::uint8_t> message;
            message.swap(c->rx);
            handler_.OnMessage(c->id, message);
            return 0;
        }
        case LWS_CALLBACK_RECEIVE_PONG:
            if (Conn* c = find()) {
                c->lastHeard = SteadyMs();
                c->pingSent = false;
            }
            return 0;
        case LWS_CALLBACK_SERVER_WRITEABLE: {
            Conn* c = find();
            return c ? Write(*c) : -1;
        }
        case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE:
            if (Conn* c = find()) c->peerClosed = true;
            return 0;
        case LWS_CALLBACK_CLOSED: {
            Conn* c = find();
            if (!c) return 0;
            const PeerId id = c->id;
            const bool timedOut = c->timedOut || (!c->peerClosed && !c->closing);
            conns_.erase(id);
            *slot = 0;
            handler_.OnClose(id, timedOut);
            return 0;
        }
        case LWS_CALLBACK_RAW_RX_FILE:
            return 0;  // the watched socket is read once the wait is over
        default:
            return lws_callback_http_dummy(wsi, static_cast<lws_callback_reasons>(reason), slot, in, len);
    }
}

}  // namespace carrom::relay
