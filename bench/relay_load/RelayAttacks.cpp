#include "bench/relay_load/RelayAttacks.h"

#include <atomic>
#include <cstring>
#include <memory>

#include "bench/relay_load/LoadCommon.h"

namespace relay_load {
namespace {

std::uint8_t OpOf(const ENetPacket* p) {
    return p->dataLength >= protocol::kHeaderSize ? p->data[0] : 0;
}

std::vector<std::uint8_t> Call(std::int64_t stamp) {
    std::vector<std::uint8_t> body(16, 0);
    std::memcpy(body.data(), &stamp, 8);
    return protocol::EncodeFrame(Header{Op::Rpc, protocol::Target::Others, 1001, 0, 0}, body);
}

// Two players in a private room on 127.0.0.1: one calls the other 20 times a second and the other
// calls straight back, so each sample is a full round trip through the relay twice.
class HonestPair {
  public:
    explicit HonestPair(std::uint16_t port) : host_(ClientHost(2)) {
        const ENetAddress addr = Loopback(port);
        for (int i = 0; i < 2; ++i) {
            seats_[i].peer = enet_host_connect(host_, &addr, protocol::kChannelCount, 0);
            seats_[i].peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(i));
        }
    }
    HonestPair(const HonestPair&) = delete;
    HonestPair& operator=(const HonestPair&) = delete;
    ~HonestPair() {
        for (auto& s : seats_)
            if (s.peer)
                enet_peer_disconnect_now(s.peer, static_cast<enet_uint32>(protocol::DisconnectCode::Goodbye));
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }
    bool Setup(int timeoutMs) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end && !(seats_[0].inRoom && seats_[1].inRoom)) Pump(1);
        return seats_[0].inRoom && seats_[1].inRoom;
    }
    PairFigures Play(int ms) {
        rtts_.clear();
        sent_ = 0;
        const std::int64_t end = NowNs() + static_cast<std::int64_t>(ms) * 1'000'000;
        std::int64_t next = NowNs();
        while (NowNs() < end) {
            if (NowNs() >= next && seats_[0].peer) {
                next += 50'000'000;
                ++sent_;
                Send(seats_[0].peer, Call(NowNs()), protocol::kReliableChannel, true);
            }
            Pump(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Late answers still count, with their lateness, for a while; the rest are lost.
        const std::int64_t grace = NowNs() + 2'000'000'000;
        while (NowNs() < grace && static_cast<int>(rtts_.size()) < sent_) {
            Pump(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        PairFigures f;
        f.p50Ms = Percentile(rtts_, 0.5);
        f.p99Ms = Percentile(rtts_, 0.99);
        f.lostPct = sent_ ? 100.0 * (sent_ - static_cast<double>(rtts_.size())) / sent_ : 100;
        if (rtts_.empty()) f.p50Ms = f.p99Ms = -1;
        return f;
    }

  private:
    struct Seat {
        ENetPeer* peer = nullptr;
        bool welcomed = false, inRoom = false;
    };
    void Pump(int ms) {
        ENetEvent ev;
        int n = enet_host_service(host_, &ev, static_cast<enet_uint32>(ms));
        while (n > 0) {
            Handle(ev);
            n = enet_host_check_events(host_, &ev);
        }
    }
    void Handle(const ENetEvent& ev) {
        const auto i = static_cast<int>(reinterpret_cast<std::uintptr_t>(ev.peer->data));
        Seat& s = seats_[i];
        if (ev.type == ENET_EVENT_TYPE_CONNECT) {
            Send(s.peer, Frame(Op::Hello, Hello("honest-" + std::to_string(i))), 0, true);
            return;
        }
        if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
            s.peer = nullptr;
            return;
        }
        if (ev.type != ENET_EVENT_TYPE_RECEIVE) return;
        const auto op = static_cast<Op>(OpOf(ev.packet));
        if (op == Op::Welcome) {
            s.welcomed = true;
            if (i == 0)
                Send(s.peer,
                     Frame(Op::CreateRoom, {{"name", "honest-pair"}, {"opt", {{"max", 2}, {"vis", false}}}}),
                     0, true);
            else if (seats_[0].inRoom)
                Send(s.peer, Frame(Op::JoinRoom, {{"name", "honest-pair"}}), 0, true);
        } else if (op == Op::JoinedRoom) {
            s.inRoom = true;
            if (i == 0 && seats_[1].welcomed)
                Send(seats_[1].peer, Frame(Op::JoinRoom, {{"name", "honest-pair"}}), 0, true);
        } else if (op == Op::Rpc && ev.packet->dataLength >= protocol::kHeaderSize + 8) {
            std::int64_t stamp = 0;
            std::memcpy(&stamp, ev.packet->data + protocol::kHeaderSize, 8);
            if (i == 1)
                Send(s.peer, Call(stamp), protocol::kReliableChannel, true);
            else
                rtts_.push_back(static_cast<float>(NowNs() - stamp) / 1e6f);
        }
        enet_packet_destroy(ev.packet);
    }

    ENetHost* host_;
    Seat seats_[2];
    std::vector<float> rtts_;
    int sent_ = 0;
};

// Many raw clients spread over hosts bound to their own addresses; subclasses say what each does.
class Swarm {
  public:
    Swarm(std::uint16_t port, const std::vector<std::string>& addresses, int perHost)
        : addr_(Loopback(port)) {
        for (const auto& a : addresses) {
            hosts_.push_back(ClientHost(static_cast<std::size_t>(perHost), a.c_str()));
            for (int k = 0; k < perHost; ++k) bots_.push_back({static_cast<int>(hosts_.size()) - 1});
        }
    }
    Swarm(const Swarm&) = delete;
    Swarm& operator=(const Swarm&) = delete;
    virtual ~Swarm() {
        for (ENetHost* h : hosts_)
            if (h) enet_host_destroy(h);
    }
    void Run(const std::atomic<bool>& stop) {
        std::size_t started = 0;
        while (!stop.load()) {
            // Connections go out a few hundred at a time, as fast as a determined client would.
            for (int k = 0; k < 256 && started < bots_.size(); ++k) Connect(started++);
            for (std::size_t i = 0; i < bots_.size(); ++i) Tick(i);
            for (ENetHost* h : hosts_) {
                if (!h) continue;
                ENetEvent ev;
                int n = enet_host_service(h, &ev, 0);
                while (n > 0) {
                    const auto i = reinterpret_cast<std::uintptr_t>(ev.peer->data);
                    if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                        OnConnect(i);
                    } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
                        bots_[i].peer = nullptr;
                        Connect(i);  // and back again
                    } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                        OnReceive(i, static_cast<Op>(OpOf(ev.packet)));
                        enet_packet_destroy(ev.packet);
                    }
                    n = enet_host_check_events(h, &ev);
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

  protected:
    struct Bot {
        int host = 0;
        ENetPeer* peer = nullptr;
        int generation = 0;
        int made = 0;
        bool welcomed = false;
        std::int64_t next = 0;
    };
    virtual void OnConnect(std::size_t i) { Send(bots_[i].peer, Frame(Op::Hello, Hello(Uid(i))), 0, true); }
    virtual void OnReceive(std::size_t, Op) {}
    virtual void Tick(std::size_t) {}
    std::string Uid(std::size_t i) const {
        return "bot-" + std::to_string(i) + "-" + std::to_string(bots_[i].generation);
    }
    std::vector<Bot> bots_;

  private:
    void Connect(std::size_t i) {
        Bot& b = bots_[i];
        b.welcomed = false;
        ++b.generation;
        b.peer = enet_host_connect(hosts_[b.host], &addr_, protocol::kChannelCount, 0);
        if (b.peer) b.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(i));
    }
    ENetAddress addr_;
    std::vector<ENetHost*> hosts_;
};

std::vector<std::string> Addresses(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// 1,000 clients from 100 addresses each leave four empty rooms behind, visible for ten minutes; then
// 100 clients from 10 more addresses search for a city none of them has, 150 times a second each.
class ScanAttack : public Swarm {
  public:
    static constexpr int kMakers = 1000;
    explicit ScanAttack(std::uint16_t port) : Swarm(port, MakerAndSearcherAddresses(), 10) {}
    std::atomic<int> rooms{0};
    std::atomic<bool> searching{false};

  private:
    static std::vector<std::string> MakerAndSearcherAddresses() {
        auto a = Addresses("127.0.1.", 100);
        auto s = Addresses("127.0.2.", 10);
        a.insert(a.end(), s.begin(), s.end());
        return a;
    }
    bool Maker(std::size_t i) const { return i < kMakers; }
    void Create(std::size_t i) {
        const std::string n = std::to_string(i) + "-" + std::to_string(bots_[i].made);
        Value opt{{"max", 2}, {"ettl", 600000}, {"props", {{"city", "C" + n}}}, {"lobby", {"city"}}};
        Send(bots_[i].peer, Frame(Op::CreateRoom, {{"name", "scan-" + n}, {"opt", opt}}), 0, true);
    }
    void OnReceive(std::size_t i, Op op) override {
        Bot& b = bots_[i];
        if (op == Op::Welcome) {
            b.welcomed = true;
            if (Maker(i) && b.made < 4) Create(i);
        } else if (op == Op::JoinedRoom && Maker(i)) {
            Send(b.peer, Frame(Op::LeaveRoom, Value::object()), 0, true);
        } else if (op == Op::LeftRoom && Maker(i)) {
            ++rooms;
            if (++b.made < 4) Create(i);
        }
    }
    void Tick(std::size_t i) override {
        Bot& b = bots_[i];
        if (Maker(i) || !searching.load() || !b.welcomed || !b.peer) return;
        const std::int64_t now = NowNs();
        if (now < b.next) return;
        b.next = std::max(b.next + 1'000'000'000 / 150, now - 50'000'000);
        Send(b.peer, Frame(Op::JoinRandom, {{"filter", {{"city", "NOWHERE"}}}}), 0, true);
    }
};

// One address asks for every connection slot and never says hello, reconnecting whatever is dropped.
class SlotAttack : public Swarm {
  public:
    explicit SlotAttack(std::uint16_t port) : Swarm(port, {"127.0.0.2"}, 4095) {}

  private:
    void OnConnect(std::size_t) override {}
};

// Clients from two addresses each send one 30 MB message right after hello. Unreliable fragments
// go out as fast as the socket takes them (reliable ones wait on ENet's window), and a relay that
// accepts the message keeps every fragment that arrives.
class BigPacketAttack : public Swarm {
  public:
    static constexpr int kPeers = 80;
    explicit BigPacketAttack(std::uint16_t port)
        : Swarm(port, {"127.0.0.3", "127.0.0.4"}, kPeers / 2), big_(30u << 20, 0x42) {
        Header h;
        h.op = Op::Rpc;
        std::vector<std::uint8_t> head = protocol::EncodeFrame(h, {});
        std::copy(head.begin(), head.end(), big_.begin());
    }

  private:
    void OnReceive(std::size_t i, Op op) override {
        if (op != Op::Welcome || bots_[i].made++) return;
        // Every client sends the same bytes, so this process holds them once.
        ENetPacket* p = enet_packet_create(
            big_.data(), big_.size(), ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT | ENET_PACKET_FLAG_NO_ALLOCATE);
        if (enet_peer_send(bots_[i].peer, protocol::kReliableChannel, p) != 0) enet_packet_destroy(p);
    }
    std::vector<std::uint8_t> big_;
};

// Connect-to-welcome of one new player, or -1 when it never gets in.
double Newcomer(std::uint16_t port, int timeoutMs) {
    ENetHost* host = ClientHost(1);
    const ENetAddress addr = Loopback(port);
    const std::int64_t start = NowNs();
    ENetPeer* peer = enet_host_connect(host, &addr, protocol::kChannelCount, 0);
    double ms = -1;
    const std::int64_t end = start + static_cast<std::int64_t>(timeoutMs) * 1'000'000;
    while (ms < 0 && NowNs() < end) {
        ENetEvent ev;
        int n = enet_host_service(host, &ev, 1);
        while (n > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) Send(peer, Frame(Op::Hello, Hello("newcomer")), 0, true);
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                if (static_cast<Op>(OpOf(ev.packet)) == Op::Welcome)
                    ms = static_cast<double>(NowNs() - start) / 1e6;
                enet_packet_destroy(ev.packet);
            }
            n = enet_host_check_events(host, &ev);
        }
    }
    enet_peer_disconnect_now(peer, static_cast<enet_uint32>(protocol::DisconnectCode::Goodbye));
    enet_host_flush(host);
    enet_host_destroy(host);
    return ms;
}

// A relay with its shipped settings, and the honest pair already playing in it.
struct Arena {
    std::uint16_t port = FreeUdpPort();
    Server server;
    HonestPair pair;
    explicit Arena(const std::string& relayPath)
        : server({relayPath, "--listen", "127.0.0.1:" + std::to_string(port)}, port), pair(port) {
        if (!pair.Setup(5000))
            std::fprintf(stderr, "relay_load: the honest pair did not get into its room\n");
    }
};

template <typename Attack>
struct Running {
    Attack attack;
    std::atomic<bool> stop{false};
    std::thread thread;
    explicit Running(std::uint16_t port) : attack(port), thread([this] { attack.Run(stop); }) {}
    ~Running() {
        stop = true;
        thread.join();
    }
};

}  // namespace

AttackFigures RunAttacks(const std::string& relayPath) {
    AttackFigures f;
    {
        Arena arena(relayPath);
        Running<ScanAttack> scan(arena.port);
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (scan.attack.rooms.load() < 4 * ScanAttack::kMakers && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        f.scanRooms = scan.attack.rooms.load();
        scan.attack.searching = true;
        f.scan = arena.pair.Play(5000);
    }
    {
        Arena arena(relayPath);
        Running<SlotAttack> slots(arena.port);
        double newcomer = -1;
        std::thread late([&] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            newcomer = Newcomer(arena.port, 4000);
        });
        f.slots = arena.pair.Play(5000);
        late.join();
        f.newcomerMs = newcomer;
    }
    {
        Arena arena(relayPath);
        f.rssBeforeMb = arena.server.StatusMb("VmRSS");
        Running<BigPacketAttack> big(arena.port);
        std::this_thread::sleep_for(std::chrono::seconds(4));
        f.rssPeakMb = arena.server.StatusMb("VmHWM");
        f.rssAfterMb = arena.server.StatusMb("VmRSS");
    }
    return f;
}

}  // namespace relay_load
