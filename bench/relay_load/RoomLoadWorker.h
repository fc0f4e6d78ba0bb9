#pragma once
// Rooms played as a match plays them, by raw ENet clients: the shooter streams 20 bodies in one state
// message 20 times a second, the other player makes 5 reliable calls a second. Shared by the relay
// benchmarks; each worker drives its rooms on one relay port from its own thread.
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>

#include "bench/relay_load/LoadCommon.h"

namespace relay_load {

constexpr int kBodies = 20;
constexpr int kRecordBytes = 40;

struct LoadResult {
    std::uint64_t delivered = 0;
    double seconds = 0;
    double p99 = 0;
    double cpuPct = 0;
    int rooms = 0;
    std::uint64_t disconnects = 0;
};

class Worker {
  public:
    Worker(bool relay, int firstRoom, int rooms, std::uint16_t port)
        : relay_(relay), first_(firstRoom), rooms_(rooms) {
        host_ = ClientHost(static_cast<std::size_t>(rooms) * 2);
        addr_ = Loopback(port);
        seats_.resize(static_cast<std::size_t>(rooms) * 2);
        state_ = BuildState();
        rpc_ = protocol::EncodeFrame(Header{Op::Rpc, protocol::Target::Others, 1001, 0, 0},
                                     std::vector<std::uint8_t>(32));
    }
    ~Worker() {
        for (auto& s : seats_)
            if (s.peer)
                enet_peer_disconnect_now(s.peer, static_cast<enet_uint32>(protocol::DisconnectCode::Goodbye));
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }
    bool Ready() const { return ready_ == static_cast<int>(seats_.size()); }
    int ReadyCount() const { return ready_; }
    // Rooms whose two seats are both connected (and, on the relay, both in the room).
    int PlayingRooms() const {
        int n = 0;
        for (std::size_t r = 0; r + 1 < seats_.size(); r += 2) n += Live(r) && Live(r + 1);
        return n;
    }
    int Seats() const { return static_cast<int>(seats_.size()); }
    void Pump(int ms) {
        // Connections go out a few at a time: thousands of handshakes at once overflow the relay's
        // socket buffer and then wait for ENet's resend timers.
        for (int k = 0; k < 8 && connected_ < seats_.size(); ++k, ++connected_) {
            const auto data = static_cast<enet_uint32>((first_ * 2) + static_cast<int>(connected_));
            seats_[connected_].peer = enet_host_connect(host_, &addr_, protocol::kChannelCount, data);
            if (seats_[connected_].peer) seats_[connected_].peer->data = reinterpret_cast<void*>(connected_);
        }
        ENetEvent ev;
        int n = enet_host_service(host_, &ev, static_cast<enet_uint32>(ms));
        while (n > 0) {
            Handle(ev);
            n = enet_host_check_events(host_, &ev);
        }
    }
    // Streams until endNs; latencies are kept once measureFromNs has passed.
    void Stream(std::int64_t measureFromNs, std::int64_t endNs) {
        measureFrom_ = measureFromNs;
        // Seats that never finished setting up do not play.
        for (std::size_t i = 0; i < seats_.size(); i += 2)
            if (!Live(i) || !Live(i + 1)) seats_[i].peer = seats_[i + 1].peer = nullptr;
        const std::int64_t start = NowNs();
        std::vector<std::int64_t> nextState(static_cast<std::size_t>(rooms_)),
            nextCall(static_cast<std::size_t>(rooms_));
        for (int r = 0; r < rooms_; ++r) {
            // Spread the rooms over the tick so the load is even, as real matches are.
            nextState[r] = start + (50'000'000LL * r) / rooms_;
            nextCall[r] = start + (200'000'000LL * r) / rooms_;
        }
        while (NowNs() < endNs) {
            const std::int64_t now = NowNs();
            for (int r = 0; r < rooms_; ++r) {
                if (now >= nextState[r]) {
                    nextState[r] += 50'000'000LL;
                    std::int64_t ts = NowNs();
                    std::memcpy(&state_[protocol::kHeaderSize + 6], &ts, 8);
                    Send(seats_[2 * r].peer, state_, protocol::kStateChannel, false);
                }
                if (now >= nextCall[r]) {
                    nextCall[r] += 200'000'000LL;
                    std::int64_t ts = NowNs();
                    std::memcpy(&rpc_[protocol::kHeaderSize], &ts, 8);
                    Send(seats_[2 * r + 1].peer, rpc_, protocol::kReliableChannel, true);
                }
            }
            Pump(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    std::vector<float> latencies;
    std::uint64_t delivered = 0;
    std::uint64_t disconnects = 0;

  private:
    struct Seat {
        ENetPeer* peer = nullptr;
        bool welcomed = false;
        bool joined = false;
        bool connected = false;
    };
    bool Live(std::size_t i) const {
        return seats_[i].peer && (relay_ ? seats_[i].joined : seats_[i].connected);
    }
    std::vector<std::uint8_t> BuildState() {
        std::vector<std::uint8_t> body;
        for (int b = 0; b < kBodies; ++b) {
            std::uint8_t head[6];
            protocol::PutInt32(head, 1001 + b);
            head[4] = 0;
            head[5] = kRecordBytes;
            body.insert(body.end(), head, head + 6);
            body.insert(body.end(), kRecordBytes, 0);
        }
        return protocol::EncodeFrame(Header{Op::State, protocol::Target::Others, 0, 0, 0}, body);
    }
    void Joined(std::size_t i) {
        seats_[i].joined = true;
        ++ready_;
        const std::size_t room = i / 2;
        if (i % 2 == 0) {
            for (int b = 0; b < kBodies; ++b)
                Send(seats_[i].peer, Frame(Op::Instantiate, {{"tpl", "White"}}, 1001 + b), 0, true);
            if (seats_[i + 1].welcomed) JoinMate(i + 1, room);
        }
    }
    void JoinMate(std::size_t i, std::size_t room) {
        Send(seats_[i].peer,
             Frame(Op::JoinRoom, {{"name", "load-" + std::to_string(first_ + static_cast<int>(room))}}), 0,
             true);
    }
    void Handle(const ENetEvent& ev) {
        const auto i = reinterpret_cast<std::size_t>(ev.peer->data);
        if (ev.type == ENET_EVENT_TYPE_CONNECT) {
            seats_[i].connected = true;
            if (!relay_) {
                ++ready_;
                return;
            }
            Send(ev.peer, Frame(Op::Hello, Hello()), 0, true);
            return;
        }
        if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
            if (measureFrom_ != 0 && Live(i)) ++disconnects;  // an established, playing peer lost
            seats_[i].peer = nullptr;
            return;
        }
        if (ev.type != ENET_EVENT_TYPE_RECEIVE) return;
        const std::uint8_t* d = ev.packet->data;
        const std::size_t n = ev.packet->dataLength;
        if (n >= protocol::kHeaderSize) {
            const auto op = static_cast<Op>(d[0]);
            std::int64_t ts = 0;
            if (op == Op::State && n >= protocol::kHeaderSize + 14) {
                std::memcpy(&ts, d + protocol::kHeaderSize + 6, 8);
            } else if (op == Op::Rpc && n >= protocol::kHeaderSize + 8) {
                std::memcpy(&ts, d + protocol::kHeaderSize, 8);
            } else if (op == Op::Welcome) {
                seats_[i].welcomed = true;
                if (i % 2 == 0)
                    Send(ev.peer,
                         Frame(Op::CreateRoom,
                               {{"name", "load-" + std::to_string(first_ + static_cast<int>(i / 2))},
                                {"opt", {{"max", 2}, {"vis", false}}}}),
                         0, true);
                else if (seats_[i - 1].joined)
                    JoinMate(i, i / 2);
            } else if (op == Op::JoinedRoom) {
                Joined(i);
            }
            if (ts != 0) {
                const std::int64_t now = NowNs();
                if (measureFrom_ != 0 && ts >= measureFrom_) {
                    ++delivered;
                    latencies.push_back(static_cast<float>(now - ts) / 1e6f);
                }
            }
        }
        enet_packet_destroy(ev.packet);
    }

    bool relay_;
    int first_;
    int rooms_;
    ENetHost* host_ = nullptr;
    ENetAddress addr_{};
    std::size_t connected_ = 0;
    std::vector<Seat> seats_;
    int ready_ = 0;
    std::int64_t measureFrom_ = 0;
    std::vector<std::uint8_t> state_, rpc_;
};
// Sets up every worker's rooms, lets them play for `seconds` (the first two warm up) and gathers what
// arrived. measureStart and measureEnd bracket the measured part, for the caller's own readings.
template <class W>
LoadResult PlayRooms(std::vector<std::unique_ptr<W>>& workers, int seconds, const char* label,
                            const std::function<void()>& measureStart,
                            const std::function<void()>& measureEnd) {
    const int threads = static_cast<int>(workers.size());
    std::vector<std::thread> pool;
    std::atomic<int> ready{0};
    std::atomic<std::int64_t> go{0};
    const std::int64_t streamNs = static_cast<std::int64_t>(seconds) * 1'000'000'000LL;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            W& w = *workers[static_cast<std::size_t>(t)];
            const auto setupEnd = Clock::now() + std::chrono::seconds(10);
            while (!w.Ready() && Clock::now() < setupEnd) w.Pump(1);
            if (!w.Ready())
                std::fprintf(stderr, "%s: worker %d has %d of %d seats ready after 10 s\n", label, t,
                             w.ReadyCount(), w.Seats());
            ++ready;
            while (go.load() == 0) w.Pump(1);
            w.Stream(go.load() + 2'000'000'000LL, go.load() + streamNs);
        });
    }
    const auto setupStart = Clock::now();
    while (ready.load() < threads) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::fprintf(stderr, "%s: setup %.1f s\n", label,
                 std::chrono::duration<double>(Clock::now() - setupStart).count());
    go = NowNs();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    measureStart();
    for (auto& th : pool) th.join();
    measureEnd();
    LoadResult r;
    r.seconds = static_cast<double>(seconds - 2);
    std::vector<float> all;
    for (auto& w : workers) {
        r.delivered += w->delivered;
        r.rooms += w->PlayingRooms();
        r.disconnects += w->disconnects;
        all.insert(all.end(), w->latencies.begin(), w->latencies.end());
    }
    r.p99 = Percentile(all, 0.99);
    workers.clear();
    return r;
}

}  // namespace relay_load
