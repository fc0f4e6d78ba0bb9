/*
 * Carries binary messages over a single libwebsockets client connection and turns the library's
 * callbacks into a queue of events. Nothing runs in the background: network work happens only
 * while a caller is inside a method that services the context, so Poll must be called repeatedly
 * for a connection to progress. Send queues a message, the writeable callback writes it, and
 * received data goes back through OnEvent to Poll. Comparing a callback's handle with wsi_
 * separates the current connection from one already given up.
 */
#include "tests/services/relay/WsClientTransport.h"

#include <libwebsockets.h>
#include <sys/socket.h>

#include <cstring>
#include <mutex>

#include "protocol/Wire.h"

namespace carrom::testing {

namespace {
// What a message costs on the wire beyond its bytes: a WebSocket header (a client's is masked) and,
// roughly, a TCP/IP header.
constexpr std::uint64_t kOverhead = 8 + 40;
constexpr int kCloseCodeBase = 4000;

// The library calls a plain function, so the object is recovered from the context's user pointer,
// set in the constructor.
int Callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t len) {
    auto* self = static_cast<WsClientTransport*>(lws_context_user(lws_get_context(wsi)));
    if (!self) return lws_callback_http_dummy(wsi, reason, user, in, len);
    return self->OnEvent(wsi, reason, in, len);
}

const lws_protocols kProtocols[] = {
    {"carrom", &Callback, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};
}  // namespace

WsClientTransport::WsClientTransport() {
    static std::once_flag quiet;
    // The log level is global to the process, hence set once and not per transport.
    std::call_once(quiet, [] { lws_set_log_level(LLL_ERR, nullptr); });
    lws_context_creation_info info;
    std::memset(&info, 0, sizeof info);
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = kProtocols;
    info.user = this;
    info.options = LWS_SERVER_OPTION_DISABLE_IPV6;
    context_ = lws_create_context(&info);
}

WsClientTransport::~WsClientTransport() {
    wsi_ = nullptr;
    if (context_) {
        lws_context* c = context_;
        context_ = nullptr;  // callbacks of the teardown find no transport
        lws_context_destroy(c);
    }
}

bool WsClientTransport::Open(const std::string& host, std::uint16_t port, const mp::PeerSettings&, int) {
    // The old connection goes before the queues are cleared, because Kill services the context and
    // may itself queue an event.
    Kill(true);
    if (!context_) return false;
    events_.clear();
    out_.clear();
    rx_.clear();
    closing_ = false;
    peerCode_ = 0;
    lws_client_connect_info ci;
    std::memset(&ci, 0, sizeof ci);
    ci.context = context_;
    ci.address = host.c_str();
    ci.port = port;
    ci.path = "/";
    ci.host = host.c_str();
    ci.origin = host.c_str();
    wsi_ = nullptr;
    wsi_ = lws_client_connect_via_info(&ci);
    if (!wsi_) {
        // The library may already have reported the failure through the callback.
        if (events_.empty()) events_.push_back({mp::TransportEvent::Kind::Closed, {}, 0});
    }
    // True means only that an attempt began. Failure arrives later as a Closed event, and opened_
    // stays true after that until Drop.
    opened_ = true;
    return true;
}

void WsClientTransport::Send(std::span<const std::uint8_t> bytes, std::uint8_t, bool) {
    if (!wsi_ || closing_) return;
    // lws_write builds the frame header in the bytes before the payload, so each buffer reserves
    // LWS_PRE in front.
    std::vector<std::uint8_t> b(LWS_PRE + bytes.size());
    std::memcpy(b.data() + LWS_PRE, bytes.data(), bytes.size());
    out_.push_back(std::move(b));
    lws_callback_on_writable(wsi_);
}

void WsClientTransport::Flush() {
    if (context_ && wsi_ && !out_.empty()) lws_service(context_, -1);
}

bool WsClientTransport::Poll(mp::TransportEvent& event) {
    // The negative timeout makes the service pass return without waiting. Queued events are handed
    // out first.
    if (events_.empty() && context_) lws_service(context_, -1);
    if (events_.empty()) return false;
    event = std::move(events_.front());
    events_.pop_front();
    return true;
}

void WsClientTransport::Kill(bool quietly) {
    if (!wsi_) return;
    lws* w = wsi_;
    wsi_ = nullptr;  // what the library reports of it from now on is not ours
    if (quietly) ::shutdown(lws_get_socket_fd(w), SHUT_RDWR);
    // The asynchronous kill takes effect in a later service pass, which the next line supplies.
    lws_set_timeout(w, PENDING_TIMEOUT_USER_OK, LWS_TO_KILL_ASYNC);
    if (context_) lws_service(context_, -1);
}

void WsClientTransport::CloseNow() {
    if (!wsi_) return;
    // Say goodbye in the closing handshake's code, as the ENet client does in its disconnect's data.
    out_.clear();
    // With wsi_ cleared, the close of an established connection is no longer ours and queues no
    // Closed event.
    leaving_ = wsi_;
    wsi_ = nullptr;
    lws_callback_on_writable(leaving_);
    // The passes are bounded, so an unresponsive peer can't hold the caller here.
    for (int i = 0; i < 20 && leaving_; ++i) lws_service(context_, -1);
    if (leaving_) lws_set_timeout(leaving_, PENDING_TIMEOUT_USER_OK, LWS_TO_KILL_ASYNC);
    leaving_ = nullptr;
}

void WsClientTransport::CloseAfterQueued() {
    if (!wsi_) return;
    closing_ = true;
    // Needed even with an empty queue, since the close is issued from the writeable callback.
    lws_callback_on_writable(wsi_);
}

void WsClientTransport::Reset() {
    Kill(true);
    events_.clear();
}

void WsClientTransport::Drop() {
    Kill(true);
    events_.clear();
    opened_ = false;
}

int WsClientTransport::OnEvent(lws* wsi, int reason, void* in, std::size_t len) {
    const bool ours = wsi == wsi_;
    switch (reason) {
        case LWS_CALLBACK_CLIENT_ESTABLISHED:
            if (ours) events_.push_back({mp::TransportEvent::Kind::Connected, {}, 0});
            return 0;
        case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
            if (wsi == leaving_) leaving_ = nullptr;
            // An error reported inside lws_client_connect_via_info arrives before wsi_ is
            // assigned, so a null wsi_ is accepted too.
            if (ours || !wsi_) {
                wsi_ = nullptr;
                events_.push_back({mp::TransportEvent::Kind::Closed, {}, 0});
            }
            return 0;
        case LWS_CALLBACK_CLIENT_RECEIVE: {
            if (!ours) return 0;
            if (lws_is_first_fragment(wsi)) rx_.clear();
            const auto* b = static_cast<const std::uint8_t*>(in);
            rx_.insert(rx_.end(), b, b + len);
            // One frame may arrive in several pieces, so the message is complete only when the
            // final fragment has no payload left.
            if (lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0) {
                // The size is read before rx_ is moved into the event.
                traffic_.receivedBytes += rx_.size() + kOverhead;
                events_.push_back({mp::TransportEvent::Kind::Received, std::move(rx_), 0});
                rx_.clear();
            }
            return 0;
        }
        case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE:
            if (ours && len >= 2) {
                const auto* b = static_cast<const std::uint8_t*>(in);
                // The close code is the first two bytes, high byte first: 0x0F 0xA3 gives 4003.
                peerCode_ = (b[0] << 8) | b[1];
            }
            return 0;
        case LWS_CALLBACK_CLIENT_WRITEABLE: {
            if (wsi == leaving_) {
                lws_close_reason(
                    wsi,
                    static_cast<lws_close_status>(kCloseCodeBase + static_cast<int>(protocol::DisconnectCode::Goodbye)),
                    nullptr, 0);
                // A negative return makes the library close the connection, using the reason just
                // set.
                return -1;
            }
            if (!ours) return 0;
            while (!out_.empty() && !lws_send_pipe_choked(wsi)) {
                auto& b = out_.front();
                const std::size_t n = b.size() - LWS_PRE;
                if (lws_write(wsi, b.data() + LWS_PRE, n, LWS_WRITE_BINARY) < static_cast<int>(n)) return -1;
                // LWS_PRE isn't counted: a 100-byte message adds 148. Open doesn't reset these
                // totals.
                traffic_.sentBytes += n + kOverhead;
                out_.pop_front();
            }
            // The pipe filled up, so another callback is requested for the rest. A pending close
            // waits until the queue is empty.
            if (!out_.empty()) {
                lws_callback_on_writable(wsi);
                return 0;
            }
            if (closing_) {
                lws_close_reason(wsi,
                                 static_cast<lws_close_status>(kCloseCodeBase +
                                                               static_cast<int>(protocol::DisconnectCode::Goodbye)),
                                 nullptr, 0);
                return -1;
            }
            return 0;
        }
        case LWS_CALLBACK_CLIENT_CLOSED:
            if (wsi == leaving_) leaving_ = nullptr;
            if (ours) {
                wsi_ = nullptr;
                // Codes 4000 to 4999 carry the relay's own code, so 4003 becomes 3. Others, such
                // as 1000, or no code at all, become 0.
                const int code = peerCode_ >= kCloseCodeBase && peerCode_ < kCloseCodeBase + 1000
                                     ? peerCode_ - kCloseCodeBase
                                     : 0;
                events_.push_back({mp::TransportEvent::Kind::Closed, {}, static_cast<std::uint32_t>(code)});
            }
            return 0;
        default:
            return lws_callback_http_dummy(wsi, static_cast<lws_callback_reasons>(reason), nullptr, in, len);
    }
}

}  // namespace carrom::testing
