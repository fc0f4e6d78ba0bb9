// What only the WebSocket door sees: hostile frames, connections that never upgrade or never say
// hello, quiet browsers that still answer pings, and bursts of half-open connections. Everything the
// two doors share runs over both in the other suites (their /WebSocket and /Mixed cases).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/services/relay/CoreHarness.h"
#include "tests/services/relay/RelayHarness.h"

namespace carrom::testing {
namespace {

using protocol::Op;

// A bare TCP connection to the door, for bytes no real client would send.
class RawSocket {
  public:
    explicit RawSocket(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ok_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Ok() const { return ok_; }
    bool Write(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Reads whatever comes within timeoutMs (pump runs meanwhile); false once the relay has closed the
    // connection.
    bool Read(std::string& into, int timeoutMs, const std::function<void()>& pump = {}, bool frames = true) {
        pollfd p{fd_, POLLIN, 0};
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            if (pump) pump();
            if (::poll(&p, 1, 2) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return false;
            into.append(buf, static_cast<std::size_t>(n));
            if (frames && CloseCode(into) >= 0) return false;
        }
        return true;
    }
    // The code of the relay's closing frame among what it sent (0 without one), -1 when none came.
    static int CloseCode(const std::string& got) {
        std::size_t at = 0;
        while (at + 2 <= got.size()) {
            const auto op = static_cast<std::uint8_t>(got[at]) & 0x0f;
            std::size_t len = static_cast<std::uint8_t>(got[at + 1]) & 0x7f, head = 2;
            if (len == 126) {
                if (at + 4 > got.size()) return -1;
                len = (static_cast<std::uint8_t>(got[at + 2]) << 8) | static_cast<std::uint8_t>(got[at + 3]);
                head = 4;
            } else if (len == 127) {
                return -1;  // the relay sends nothing that large
            }
            if (at + head + len > got.size()) return -1;
            if (op == 0x8)
                return len >= 2 ? (static_cast<std::uint8_t>(got[at + head]) << 8) |
                                      static_cast<std::uint8_t>(got[at + head + 1])
                                : 0;
            at += head + len;
        }
        return -1;
    }
    // Waits until the relay closes the connection or begins to (reading what it sends into seen).
    bool ClosedWithin(int timeoutMs, std::string* seen = nullptr, const std::function<void()>& pump = {}) {
        std::string sink;
        return !Read(seen ? *seen : sink, timeoutMs, pump);
    }
    bool Upgrade() {
        if (!Write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"))
            return false;
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (got.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < end)
            if (!Read(got, 20, {}, false)) return false;
        return got.rfind("HTTP/1.1 101", 0) == 0;
    }

  private:
    int fd_ = -1;
    bool ok_ = false;
};

// One client frame, masked as a client's must be (mask 0: the bytes read as they are).
std::string ClientFrame(std::uint8_t opcode, const std::string& payload, bool fin = true) {
    const bool masked = true;
    std::string f;
    f += static_cast<char>((fin ? 0x80 : 0) | opcode);
    const std::uint8_t m = masked ? 0x80 : 0;
    if (payload.size() < 126) {
        f += static_cast<char>(m | payload.size());
    } else {
        f += static_cast<char>(m | 126);
        f += static_cast<char>(payload.size() >> 8);
        f += static_cast<char>(payload.size() & 0xff);
    }
    if (masked) f += std::string(4, '\0');
    return f + payload;
}

std::string HelloBytes() {
    const auto b = Hello("raw");
    return std::string(b.begin(), b.end());
}

// A two-player room, one player through each door, that must keep working whatever else happens.
struct LiveRoom {
    TestClient desk{"desk", Door::Enet};
    TestClient web{"web", Door::WebSocket};
    std::vector<int> got;
    mp::NetworkView* view = nullptr;
    int sent = 0;

    void Open(RelayThread& relay) {
        ASSERT_TRUE(Connect(desk, relay));
        ASSERT_TRUE(Connect(web, relay));
        desk.client.CreateRoom("live", {});
        ASSERT_TRUE(PumpUntil({&desk, &web}, [&] { return desk.client.InRoom(); }));
        web.client.JoinRoom("live");
        ASSERT_TRUE(PumpUntil({&desk, &web}, [&] { return web.client.InRoom(); }));
        web.client.OnInstantiate = [&](mp::NetworkView& v, const mp::InstantiateInfo&) {
            v.AddRpc("Seq", [&](const mp::Args& x, const mp::RpcInfo&) { got.push_back(x[0].get<int>()); });
        };
        view = desk.client.Instantiate("Manager", {}, {});
        ASSERT_TRUE(PumpUntil({&desk, &web}, [&] { return web.client.View(view->ViewID()) != nullptr; }));
    }
    // Sends the next call; true once every call sent so far has arrived, in order.
    void Call() { view->RPC("Seq", mp::RpcTarget::Others, {sent++}); }
    bool AllArrived() const {
        if (static_cast<int>(got.size()) != sent) return false;
        for (int i = 0; i < sent; ++i)
            if (got[static_cast<std::size_t>(i)] != i) return false;
        return true;
    }
    void ExpectStillPlaying() {
        Call();
        EXPECT_TRUE(PumpUntil({&desk, &web}, [&] { return AllArrived(); }));
        EXPECT_EQ(desk.rec.cause, mp::DisconnectCause::None);
        EXPECT_EQ(web.rec.cause, mp::DisconnectCause::None);
    }
};

TEST(WebSocketDoor, HostileFramesCloseOnlyTheirOwnConnection) {
    RelayThread relay;
    LiveRoom room;
    room.Open(relay);
    std::string oversized = ClientFrame(0x2, std::string(200, 'x'));
    oversized[1] = static_cast<char>(0x80 | 127);  // a 64-bit length: 2^40 bytes announced
    oversized.insert(2, std::string("\x00\x00\x01\x00\x00\x00\x00\x00", 8));
    std::string manyFragments = ClientFrame(0x2, std::string(1000, 'a'), false);
    for (int i = 0; i < 10; ++i) manyFragments += ClientFrame(0x0, std::string(1000, 'b'), false);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"a text message", ClientFrame(0x1, HelloBytes())},
        {"a message over the size limit", ClientFrame(0x2, std::string(9000, 'x'))},
        {"a length of 2^40 announced", oversized},
        {"fragments that add up past the limit", manyFragments},
        {"an unknown opcode", ClientFrame(0x3, "x")},
    };
    for (const auto& c : cases) {
        RawSocket s(relay.WebSocketPort());
        ASSERT_TRUE(s.Ok());
        ASSERT_TRUE(s.Upgrade()) << c.what;
        ASSERT_TRUE(s.Write(c.bytes)) << c.what;
        EXPECT_TRUE(s.ClosedWithin(3000, nullptr, [&] {
            room.desk.client.Service();
            room.web.client.Service();
        })) << c.what;
        room.ExpectStillPlaying();
    }
    // A well-formed hello over the same kind of connection is answered.
    RawSocket good(relay.WebSocketPort());
    ASSERT_TRUE(good.Upgrade());
    ASSERT_TRUE(good.Write(ClientFrame(0x2, HelloBytes())));
    std::string answer;
    good.Read(answer, 300, [&] {
        room.desk.client.Service();
        room.web.client.Service();
    });
    ASSERT_GE(answer.size(), 3u);
    EXPECT_EQ(static_cast<std::uint8_t>(answer[0]), 0x82);  // one binary message...
    EXPECT_EQ(static_cast<Op>(answer[2]), Op::Welcome);    // ...carrying the relay's welcome
}

TEST(WebSocketDoor, ConnectionsThatNeverUpgradeOrNeverSayHelloAreDropped) {
    relay::RelaySettings s;
    s.helloTimeoutMs = 1000;
    RelayThread relay(s);
    RawSocket silent(relay.WebSocketPort()), garbage(relay.WebSocketPort()), mute(relay.WebSocketPort());
    ASSERT_TRUE(silent.Ok() && garbage.Ok() && mute.Ok());
    ASSERT_TRUE(garbage.Write(std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) + std::string(64, '\xee')));
    ASSERT_TRUE(mute.Upgrade());
    EXPECT_TRUE(garbage.ClosedWithin(3000));
    // The upgraded one that never says hello goes at the hello deadline, told why in the close code.
    std::string seen;
    EXPECT_TRUE(mute.ClosedWithin(4000, &seen));
    EXPECT_EQ(RawSocket::CloseCode(seen), 4000 + static_cast<int>(protocol::DisconnectCode::HelloTimeout));
    // One that never even starts its upgrade goes by the library's handshake time-out.
    EXPECT_TRUE(silent.ClosedWithin(6000));
}

TEST(WebSocketDoor, AQuietBrowserThatAnswersPingsStaysAndADeadOneGoes) {
    relay::RelaySettings s;
    s.pingIntervalMs = 200;
    s.peerTimeoutMaxMs = 400;
    RelayThread relay(s);
    // A hidden tab: its page sends nothing, but its socket still answers the relay's pings.
    WsClientTransport hidden;
    ASSERT_TRUE(hidden.Open("127.0.0.1", relay.WebSocketPort(), {}, 0));
    mp::TransportEvent ev;
    const auto until = [](int ms) { return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms); };
    bool up = false;
    for (auto end = until(3000); !up && std::chrono::steady_clock::now() < end;) {
        while (hidden.Poll(ev)) up = up || ev.kind == mp::TransportEvent::Kind::Connected;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(up);
    hidden.Send(Hello("hidden"), protocol::kReliableChannel, true);
    // A socket that reads nothing and answers nothing.
    RawSocket dead(relay.WebSocketPort());
    ASSERT_TRUE(dead.Upgrade());
    ASSERT_TRUE(dead.Write(ClientFrame(0x2, HelloBytes())));
    bool closed = false;
    for (auto end = until(2000); std::chrono::steady_clock::now() < end;) {
        while (hidden.Poll(ev)) closed = closed || ev.kind == mp::TransportEvent::Kind::Closed;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(closed) << "a peer that answers pings was dropped";
    EXPECT_TRUE(dead.ClosedWithin(3000));
    EXPECT_TRUE(relay.Logged("timed out"));
}

TEST(WebSocketDoor, ABurstOfHalfOpenConnectionsDropsNoEstablishedPeer) {
    relay::RelaySettings settings;
    settings.exemptLoopback = true;  // the burst stands for many players
    RelayThread relay(settings);
    LiveRoom room;
    room.Open(relay);
    std::vector<std::unique_ptr<RawSocket>> burst;
    for (int i = 0; i < 500; ++i) {
        burst.push_back(std::make_unique<RawSocket>(relay.WebSocketPort()));
        burst.back()->Write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n");  // and no more
        if (i % 5 == 0) room.Call();
        room.desk.client.Service();
        room.web.client.Service();
    }
    EXPECT_TRUE(PumpUntil({&room.desk, &room.web}, [&] { return room.AllArrived(); }, 5000));
    EXPECT_EQ(room.sent, 100);
    room.ExpectStillPlaying();
}

}  // namespace
}  // namespace carrom::testing
