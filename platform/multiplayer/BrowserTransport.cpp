#include "platform/multiplayer/BrowserTransport.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/multiplayer/RelayDoors.h"
#include "protocol/Wire.h"

namespace carrom::mp {

namespace {
// Close codes 4000-4999 are the application's own: the relay puts its disconnect reason there.
constexpr unsigned short kCloseCodeBase = 4000;
// A message's WebSocket header and, roughly, its share of TCP/IP headers.
constexpr std::uint64_t kOverhead = 8 + 40;
}  // namespace

std::unique_ptr<ClientTransport> MakeClientTransport() {
    return std::make_unique<BrowserTransport>();
}

BrowserTransport::~BrowserTransport() {
    Let(true);
}

void BrowserTransport::ChooseDoor(std::string& host, std::uint16_t& port) {
    const std::string& url = GetRelayDoors().webSocketUrl;
    bool secure = false;
    std::string h;
    std::uint16_t p = 0;
    if (!url.empty() && ParseWebSocketUrl(url, &secure, &h, &p)) {
        host = h;
        port = p;
        secure_ = secure;
    } else if (port < 65535) {
        // Before the directory is read (a scene opened straight from the page's address): the relay's
        // WebSocket door sits one port above its UDP one, as scripts/run starts it (5055, 5056).
        ++port;
    }
}

bool BrowserTransport::Open(const std::string& host, std::uint16_t port, const PeerSettings& peer, int) {
    Let(true);
    events_.clear();
    closing_ = false;
    if (!emscripten_websocket_is_supported()) return false;
    const std::string url = (secure_ ? "wss://" : "ws://") + host + ":" + std::to_string(port) + "/";
    EmscriptenWebSocketCreateAttributes attrs;
    emscripten_websocket_init_create_attributes(&attrs);
    attrs.url = url.c_str();
    attrs.protocols = nullptr;
    attrs.createOnMainThread = EM_TRUE;
    const EMSCRIPTEN_WEBSOCKET_T s = emscripten_websocket_new(&attrs);
    if (s <= 0) return false;
    socket_ = s;
    silenceMs_ = std::max(peer.DisconnectTimeout, 200);
    lastHeard_ = lastPoll_ = emscripten_get_now();
    emscripten_websocket_set_onopen_callback(s, this, &BrowserTransport::OnOpen);
    emscripten_websocket_set_onmessage_callback(s, this, &BrowserTransport::OnMessage);
    emscripten_websocket_set_onerror_callback(s, this, &BrowserTransport::OnError);
    emscripten_websocket_set_onclose_callback(s, this, &BrowserTransport::OnClose);
    opened_ = true;
    return true;
}

void BrowserTransport::Send(std::span<const std::uint8_t> bytes, std::uint8_t, bool) {
    if (socket_ <= 0 || closing_) return;
    unsigned short state = 0;
    if (emscripten_websocket_get_ready_state(socket_, &state) != EMSCRIPTEN_RESULT_SUCCESS || state != 1) return;
    if (emscripten_websocket_send_binary(socket_, const_cast<std::uint8_t*>(bytes.data()),
                                         static_cast<std::uint32_t>(bytes.size())) == EMSCRIPTEN_RESULT_SUCCESS)
        traffic_.sentBytes += bytes.size() + kOverhead;
}

bool BrowserTransport::Poll(TransportEvent& event) {
    // A connection the network dropped without a word (a suspended tab, a lost network) may look open
    // to the browser for a long time: the relay answers every keep-alive, so silence means it is gone.
    // A page that was not running (a hidden or frozen tab) sent no keep-alives meanwhile: its silence
    // counts from its return, when the next keep-alive goes out.
    const double now = emscripten_get_now();
    if (now - lastPoll_ > 1000) lastHeard_ = std::max(lastHeard_, now);
    lastPoll_ = now;
    if (socket_ > 0 && !closing_ && now - lastHeard_ > silenceMs_) {
        Let(false);
        events_.push_back({TransportEvent::Kind::Closed, {}, 0});
    }
    if (events_.empty()) return false;
    event = std::move(events_.front());
    events_.pop_front();
    return true;
}

void BrowserTransport::Let(bool sayGoodbye) {
    if (socket_ <= 0) return;
    const EMSCRIPTEN_WEBSOCKET_T s = socket_;
    socket_ = 0;
    // Deleting the handle drops its callbacks: nothing more is heard of this connection.
    if (sayGoodbye)
        emscripten_websocket_close(s, kCloseCodeBase + static_cast<unsigned short>(protocol::DisconnectCode::Goodbye),
                                   "goodbye");
    else
        emscripten_websocket_close(s, 1000, "");
    emscripten_websocket_delete(s);
}

void BrowserTransport::CloseNow() {
    Let(true);
}

void BrowserTransport::CloseAfterQueued() {
    if (socket_ <= 0 || closing_) return;
    // The browser closes after what it has buffered; its close event then ends the connection.
    closing_ = true;
    emscripten_websocket_close(socket_, kCloseCodeBase + static_cast<unsigned short>(protocol::DisconnectCode::Goodbye),
                               "goodbye");
}

void BrowserTransport::Reset() {
    Let(true);
    events_.clear();
}

void BrowserTransport::Drop() {
    Let(false);
    events_.clear();
    opened_ = false;
}

EM_BOOL BrowserTransport::OnOpen(int, const EmscriptenWebSocketOpenEvent* e, void* self) {
    auto* t = static_cast<BrowserTransport*>(self);
    if (e->socket != t->socket_) return EM_TRUE;
    t->lastHeard_ = emscripten_get_now();
    t->events_.push_back({TransportEvent::Kind::Connected, {}, 0});
    return EM_TRUE;
}

EM_BOOL BrowserTransport::OnMessage(int, const EmscriptenWebSocketMessageEvent* e, void* self) {
    auto* t = static_cast<BrowserTransport*>(self);
    if (e->socket != t->socket_) return EM_TRUE;
    t->lastHeard_ = emscripten_get_now();
    if (e->isText) return EM_TRUE;  // the relay sends binary frames only
    t->traffic_.receivedBytes += e->numBytes + kOverhead;
    t->events_.push_back({TransportEvent::Kind::Received, {e->data, e->data + e->numBytes}, 0});
    return EM_TRUE;
}

EM_BOOL BrowserTransport::OnError(int, const EmscriptenWebSocketErrorEvent*, void*) {
    return EM_TRUE;  // a close event follows every error
}

EM_BOOL BrowserTransport::OnClose(int, const EmscriptenWebSocketCloseEvent* e, void* self) {
    auto* t = static_cast<BrowserTransport*>(self);
    if (e->socket != t->socket_) return EM_TRUE;
    const unsigned code = e->code >= kCloseCodeBase && e->code < kCloseCodeBase + 1000 ? e->code - kCloseCodeBase : 0;
    t->events_.push_back({TransportEvent::Kind::Closed, {}, code});
    const EMSCRIPTEN_WEBSOCKET_T s = t->socket_;
    t->socket_ = 0;
    t->closing_ = false;
    emscripten_websocket_delete(s);
    return EM_TRUE;
}

}  // namespace carrom::mp
