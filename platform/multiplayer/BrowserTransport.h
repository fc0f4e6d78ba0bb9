#pragma once
// ClientTransport over the browser's WebSocket (emscripten/websocket.h): the web build's link to the
// relay's WebSocket door, one protocol frame per binary message. The browser calls back between
// frames; what it reports waits here until the client's next Service().
#include <emscripten/websocket.h>

#include <deque>

#include "platform/multiplayer/ClientTransport.h"

namespace carrom::mp {

class BrowserTransport : public ClientTransport {
  public:
    BrowserTransport() = default;
    ~BrowserTransport() override;
    BrowserTransport(const BrowserTransport&) = delete;
    BrowserTransport& operator=(const BrowserTransport&) = delete;

    bool Open(const std::string& host, std::uint16_t port, const PeerSettings& peer, int keepAliveMs) override;
    bool IsOpen() const override { return opened_; }
    void Send(std::span<const std::uint8_t> bytes, std::uint8_t channel, bool reliable) override;
    void Flush() override {}  // the browser sends at once
    bool Poll(TransportEvent& event) override;
    void CloseNow() override;
    void CloseAfterQueued() override;
    void Reset() override;
    void Drop() override;
    TransportTraffic Totals() const override { return traffic_; }
    const char* RedirectKey() const override { return "ws"; }
    void ChooseDoor(std::string& host, std::uint16_t& port) override;

  private:
    static EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent* e, void* self);
    static EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* e, void* self);
    static EM_BOOL OnError(int, const EmscriptenWebSocketErrorEvent* e, void* self);
    static EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* e, void* self);
    void Let(bool sayGoodbye);

    EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
    bool opened_ = false;
    bool secure_ = false;     // wss: the directory named a secure door (a page served over https)
    bool closing_ = false;    // said goodbye; its close is the last event
    double lastHeard_ = 0;    // ms (emscripten_get_now) of the last message
    double lastPoll_ = 0;     // ms of the last Poll: the page was running then
    int silenceMs_ = 10000;   // nothing heard this long: the connection counts as lost
    std::deque<TransportEvent> events_;
    TransportTraffic traffic_;
};

}  // namespace carrom::mp
