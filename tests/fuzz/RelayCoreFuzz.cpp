// libFuzzer target: every input is split into frames fed to the relay's rules from three peers, two of
// them already in a room. Nothing may crash or hang, and three peers never hold more than three rooms.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "services/relay/RelayCore.h"

namespace {

struct NullTransport : carrom::relay::Transport {
    void Send(carrom::relay::PeerId, std::span<const std::uint8_t>, std::uint8_t, bool) override {}
    void Kick(carrom::relay::PeerId, carrom::relay::KickReason) override {}
};

std::vector<std::uint8_t> Control(carrom::protocol::Op op, const carrom::protocol::Value& v) {
    carrom::protocol::Header h;
    h.op = op;
    return carrom::protocol::EncodeFrame(h, carrom::protocol::Pack(v));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using carrom::protocol::Op;
    NullTransport transport;
    std::int64_t now = 0;
    carrom::relay::RelaySettings settings;
    settings.strikesBeforeDisconnect = 1 << 30;
    settings.messageBurst = 1e9;
    carrom::relay::RelayCore core(settings, transport, {}, [&] { return now; });
    for (carrom::relay::PeerId p = 1; p <= 3; ++p) {
        core.OnConnect(p);
        auto hello =
            Control(Op::Hello, {{"app", "carrom"}, {"ver", "carrom_v1"}, {"uid", std::to_string(p)}});
        core.OnReceive(p, hello, true);
    }
    auto create = Control(Op::CreateRoom, {{"name", "r"}, {"opt", {{"max", 2}, {"pttl", 1000}}}});
    core.OnReceive(1, create, true);
    auto join = Control(Op::JoinRoom, {{"name", "r"}});
    core.OnReceive(2, join, true);
    // Input: [peer byte][length byte][frame bytes]...
    std::size_t pos = 0;
    while (pos + 2 <= size) {
        const carrom::relay::PeerId peer = 1 + data[pos] % 3;
        const std::size_t len = std::min<std::size_t>(data[pos + 1], size - pos - 2);
        core.OnReceive(peer, {data + pos + 2, len}, (data[pos] & 0x80) != 0);
        pos += 2 + len;
        now += 50;
        if (data[pos - 1] == 0xff) core.Tick();
        if (data[pos - 1] == 0xfe) core.OnDisconnect(peer, true);
        if (core.RoomCount() > 3) std::abort();
    }
    return 0;
}
