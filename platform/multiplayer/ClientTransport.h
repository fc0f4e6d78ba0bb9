#pragma once
// How MultiplayerClient reaches the relay: ENet over UDP on the desktop, a WebSocket in the browser
// (one protocol frame per binary message). The build chooses the implementation MakeClientTransport
// returns; tests may hand the client another.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/multiplayer/NetworkTypes.h"

namespace carrom::mp {

struct TransportEvent {
    enum class Kind { Connected, Received, Closed };
    Kind kind = Kind::Received;
    std::vector<std::uint8_t> bytes;  // Received: one frame
    std::uint32_t code = 0;           // Closed: the relay's protocol::DisconnectCode (Timeout when none)
};

struct TransportTraffic {
    std::uint64_t sentBytes = 0;
    std::uint64_t receivedBytes = 0;
};

class ClientTransport {
  public:
    virtual ~ClientTransport() = default;
    // Begins connecting to host:port (a Connected or Closed event follows), dropping any connection
    // before. False when it cannot even begin.
    virtual bool Open(const std::string& host, std::uint16_t port, const PeerSettings& peer,
                      int keepAliveMs) = 0;
    // Something was opened and not dropped (it may have closed since).
    virtual bool IsOpen() const = 0;
    // channel and reliable matter over UDP only; a WebSocket carries everything reliably, in order.
    virtual void Send(std::span<const std::uint8_t> bytes, std::uint8_t channel, bool reliable) = 0;
    virtual void Flush() = 0;
    // The next event, if any; never waits.
    virtual bool Poll(TransportEvent& event) = 0;
    // Says goodbye at once; no Closed event follows.
    virtual void CloseNow() = 0;
    // Says goodbye after what is queued; a Closed event follows.
    virtual void CloseAfterQueued() = 0;
    // Gives up a connection still being made; no event follows.
    virtual void Reset() = 0;
    // Lets go without a word to the relay, as a crashed process would (tests).
    virtual void Drop() = 0;
    // Bytes on the wire both ways since this transport was made, headers included.
    virtual TransportTraffic Totals() const = 0;
    // The member of a redirect that names the address this transport connects to.
    virtual const char* RedirectKey() const = 0;
    // The door a first connection goes to, given the one the game asked for: the browser's transport
    // takes the WebSocket door the directory names, when it names one.
    virtual void ChooseDoor(std::string& /*host*/, std::uint16_t& /*port*/) {}
};

// The build's transport: ENet on the desktop, the browser's WebSocket in the web build.
std::unique_ptr<ClientTransport> MakeClientTransport();

}  // namespace carrom::mp
