/*
 * Drives pairs of client seats through connect, hello, room creation and join, then sends
 * timestamped frames on a fixed schedule and collects the delay at the receiving seat. Seats 2r
 * and 2r+1 share room r: the even one creates the room and sends state, the odd one joins and
 * sends calls. Everything runs on the thread that calls Pump or Stream, since libwebsockets enters
 * Event from inside lws_service. Callers pump until enough seats have joined, then call Stream
 * once; outgoing frames wait in per-seat queues until the socket reports it can be written.
 */
#pragma once
// The rooms of RoomLoadWorker.h played through the relay's WebSocket door: the same match traffic
// (20 bodies in one state message 20 times a second from the shooter, 5 reliable calls a second from
// the other player), every seat a libwebsockets client connection of one context per worker.
#include <libwebsockets.h>

#include <cstring>
#include <deque>

#include "bench/relay_load/RoomLoadWorker.h"

namespace relay_load {

class WsWorker {
  public:
    WsWorker(int firstRoom, int rooms, std::uint16_t port) : first_(firstRoom), rooms_(rooms), port_(port) {
        lws_set_log_level(LLL_ERR, nullptr);
        seats_.resize(static_cast<std::size_t>(rooms) * 2);
        lws_context_creation_info info;
        std::memset(&info, 0, sizeof info);
        info.port = CONTEXT_PORT_NO_LISTEN;
        info.protocols = kProtocols;
        info.user = this;
        info.options = LWS_SERVER_OPTION_DISABLE_IPV6;
        context_ = lws_create_context(&info);
        std::vector<std::uint8_t> body;
        // Each record is a 6-byte head (a 4-byte id, a zero byte, the payload length) followed by
        // kRecordBytes of zeros. The ids 1001 to 1020, for 20 bodies, are the ones Joined
        // instantiates.
        for (int b = 0; b < kBodies; ++b) {
            std::uint8_t head[6];
            protocol::PutInt32(head, 1001 + b);
            head[4] = 0;
            head[5] = kRecordBytes;
            body.insert(body.end(), head, head + 6);
            body.insert(body.end(), kRecordBytes, 0);
        }
        state_ = protocol::EncodeFrame(Header{Op::State, protocol::Target::Others, 0, 0, 0}, body);
        rpc_ = protocol::EncodeFrame(Header{Op::Rpc, protocol::Target::Others, 1001, 0, 0},
                                     std::vector<std::uint8_t>(32));
    }
    ~WsWorker() {
        // Closing the context can still call back into Event, which reads seats_; this works
        // because members outlive the destructor body.
        if (context_) lws_context_destroy(context_);
    }
    // ready_ counts joins and does not go down when a seat closes, so use PlayingRooms to learn
    // which rooms still have both connections.
    bool Ready() const { return ready_ == static_cast<int>(seats_.size()); }
    int ReadyCount() const { return ready_; }
    int PlayingRooms() const {
        int n = 0;
        for (std::size_t r = 0; r + 1 < seats_.size(); r += 2) n += Live(r) && Live(r + 1);
        return n;
    }
    int Seats() const { return static_cast<int>(seats_.size()); }
    void Pump(int ms) {
        // Opens at most 8 connections per call, so a large worker ramps up over several pumps: 20
        // seats take three calls, 8 + 8 + 4.
        for (int k = 0; k < 8 && connected_ < seats_.size(); ++k, ++connected_) {
            lws_client_connect_info ci;
            std::memset(&ci, 0, sizeof ci);
            ci.context = context_;
            ci.address = "127.0.0.1";
            ci.port = port_;
            ci.path = "/";
            ci.host = "127.0.0.1";
            ci.origin = "127.0.0.1";
            // The tag is the seat index plus one, which leaves 0 to mean a callback that belongs
            // to no seat.
            ci.opaque_user_data = reinterpret_cast<void*>(connected_ + 1);
            seats_[connected_].wsi = lws_client_connect_via_info(&ci);
        }
        // A negative timeout serves what is ready and returns without waiting; the pacing comes
        // from the sleeps here and in Stream.
        lws_service(context_, -1);
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    void Stream(std::int64_t measureFromNs, std::int64_t endNs) {
        measureFrom_ = measureFromNs;
        // A room missing either player is taken out of the run: with wsi null, Send ignores its
        // seats and a later close is not counted as a disconnect. The connections themselves are
        // not closed here.
        for (std::size_t i = 0; i < seats_.size(); i += 2)
            if (!Live(i) || !Live(i + 1)) seats_[i].wsi = seats_[i + 1].wsi = nullptr;
        const std::int64_t start = NowNs();
        std::vector<std::int64_t> nextState(static_cast<std::size_t>(rooms_)),
            nextCall(static_cast<std::size_t>(rooms_));
        // Spreads the rooms over one period so they do not all send at the same instant. With 10
        // rooms, room 3 sends its first state 15 ms after the start and its first call at 60 ms.
        for (int r = 0; r < rooms_; ++r) {
            nextState[r] = start + (50'000'000LL * r) / rooms_;
            nextCall[r] = start + (200'000'000LL * r) / rooms_;
        }
        while (NowNs() < endNs) {
            const std::int64_t now = NowNs();
            for (int r = 0; r < rooms_; ++r) {
                if (now >= nextState[r]) {
                    // Advances from the planned time, not from now, so a late pass does not lower
                    // the average rate: a room 120 ms behind sends one frame per pass until it has
                    // caught up.
                    nextState[r] += 50'000'000LL;
                    std::int64_t ts = NowNs();
                    // Stamps the payload of the first record, just past its 6-byte head, where
                    // Message reads it back. All rooms share this one buffer, which works because
                    // Send copies the frame before the next stamp overwrites it.
                    std::memcpy(&state_[protocol::kHeaderSize + 6], &ts, 8);
                    Send(2 * static_cast<std::size_t>(r), state_);
                }
                if (now >= nextCall[r]) {
                    nextCall[r] += 200'000'000LL;
                    std::int64_t ts = NowNs();
                    std::memcpy(&rpc_[protocol::kHeaderSize], &ts, 8);
                    Send(2 * static_cast<std::size_t>(r) + 1, rpc_);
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
        // Null before connecting, after a close, and for seats Stream has taken out.
        lws* wsi = nullptr;
        bool welcomed = false, joined = false;
        // Frames waiting for a writable socket, each already carrying its LWS_PRE bytes in front.
        std::deque<std::vector<std::uint8_t>> out;
        std::vector<std::uint8_t> rx;
    };
    // Both tests are needed, because a close clears wsi but leaves joined set.
    bool Live(std::size_t i) const { return seats_[i].wsi && seats_[i].joined; }

    void Send(std::size_t i, const std::vector<std::uint8_t>& frame) {
        Seat& s = seats_[i];
        if (!s.wsi) return;
        // lws_write builds the WebSocket header in the LWS_PRE bytes before the payload, so the
        // buffer must own that room.
        std::vector<std::uint8_t> b(LWS_PRE + frame.size());
        std::memcpy(b.data() + LWS_PRE, frame.data(), frame.size());
        s.out.push_back(std::move(b));
        lws_callback_on_writable(s.wsi);
    }
    void Joined(std::size_t i) {
        seats_[i].joined = true;
        ++ready_;
        // The mate may join only once the room exists. If its welcome came first, it is sent in
        // from here; otherwise the Welcome branch of Message does so when it arrives, so the join
        // goes out once in either order.
        if (i % 2 == 0) {
            for (int b = 0; b < kBodies; ++b) Send(i, Frame(Op::Instantiate, {{"tpl", "White"}}, 1001 + b));
            if (seats_[i + 1].welcomed) JoinMate(i + 1);
        }
    }
    void JoinMate(std::size_t i) {
        // Integer division gives both seats of a pair the same name: with first_ 100, seats 6 and
        // 7 both use ws-load-103.
        Send(i, Frame(Op::JoinRoom, {{"name", "ws-load-" + std::to_string(first_ + static_cast<int>(i / 2))}}));
    }
    void Message(std::size_t i, const std::vector<std::uint8_t>& d) {
        if (d.size() < protocol::kHeaderSize) return;
        const auto op = static_cast<Op>(d[0]);
        std::int64_t ts = 0;
        // 14 is the 6-byte record head plus the 8-byte timestamp; shorter frames leave ts at 0 and
        // are not measured.
        if (op == Op::State && d.size() >= protocol::kHeaderSize + 14) {
            std::memcpy(&ts, d.data() + protocol::kHeaderSize + 6, 8);
        } else if (op == Op::Rpc && d.size() >= protocol::kHeaderSize + 8) {
            std::memcpy(&ts, d.data() + protocol::kHeaderSize, 8);
        } else if (op == Op::Welcome) {
            seats_[i].welcomed = true;
            if (i % 2 == 0)
                Send(i, Frame(Op::CreateRoom, {{"name", "ws-load-" + std::to_string(first_ + static_cast<int>(i / 2))},
                                                {"opt", {{"max", 2}, {"vis", false}}}}));
            else if (seats_[i - 1].joined)
                JoinMate(i);
        } else if (op == Op::JoinedRoom) {
            Joined(i);
        }
        // Filters by send time, so a frame sent during warm-up but received after it is left out.
        // Both players live in this process, so the two clock readings compare directly; the
        // result is in milliseconds.
        if (ts != 0 && measureFrom_ != 0 && ts >= measureFrom_) {
            ++delivered;
            latencies.push_back(static_cast<float>(NowNs() - ts) / 1e6f);
        }
    }
    int Event(lws* wsi, int reason, void* in, std::size_t len) {
        const auto tag = reinterpret_cast<std::size_t>(lws_get_opaque_user_data(wsi));
        if (tag == 0 || tag > seats_.size()) return 0;
        const std::size_t i = tag - 1;
        Seat& s = seats_[i];
        switch (reason) {
            case LWS_CALLBACK_CLIENT_ESTABLISHED:
                Send(i, Frame(Op::Hello, Hello()));
                return 0;
            case LWS_CALLBACK_CLIENT_RECEIVE: {
                const auto* b = static_cast<const std::uint8_t*>(in);
                // One message may arrive in several pieces, so they are gathered in rx. The
                // final-fragment flag holds for every piece of the last frame, hence the extra
                // check that no payload remains.
                if (lws_is_first_fragment(wsi)) s.rx.clear();
                s.rx.insert(s.rx.end(), b, b + len);
                if (lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0) Message(i, s.rx);
                return 0;
            }
            case LWS_CALLBACK_CLIENT_WRITEABLE:
                while (!s.out.empty() && !lws_send_pipe_choked(wsi)) {
                    auto& b = s.out.front();
                    const std::size_t n = b.size() - LWS_PRE;
                    // A failed or short write returns -1, which makes libwebsockets close the
                    // connection. The frame is popped only after a full write, keeping the order.
                    if (lws_write(wsi, b.data() + LWS_PRE, n, LWS_WRITE_BINARY) < static_cast<int>(n)) return -1;
                    s.out.pop_front();
                }
                // A writable callback is granted once per request, so leftover frames need a new
                // one.
                if (!s.out.empty()) lws_callback_on_writable(wsi);
                return 0;
            case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
            case LWS_CALLBACK_CLIENT_CLOSED:
                // Must come before wsi is cleared, since Live depends on it. Closes before Stream
                // starts are not counted.
                if (measureFrom_ != 0 && Live(i)) ++disconnects;
                s.wsi = nullptr;
                return 0;
            default:
                return 0;
        }
    }
    static int Callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t len) {
        // libwebsockets takes a plain function, so the worker is recovered from the context's user
        // pointer set in the constructor.
        auto* self = static_cast<WsWorker*>(lws_context_user(lws_get_context(wsi)));
        if (!self) return lws_callback_http_dummy(wsi, reason, user, in, len);
        const int r = self->Event(wsi, reason, in, len);
        return r != 0 ? r : lws_callback_http_dummy(wsi, reason, user, in, len);
    }
    // The list ends with an entry whose name is null. Per-session size is 0 because connection
    // state lives in seats_.
    static constexpr lws_protocols kProtocols[] = {
        {"carrom", &WsWorker::Callback, 0, 0, 0, nullptr, 0},
        {nullptr, nullptr, 0, 0, 0, nullptr, 0},
    };

    int first_;
    int rooms_;
    std::uint16_t port_;
    lws_context* context_ = nullptr;
    std::size_t connected_ = 0;
    std::vector<Seat> seats_;
    int ready_ = 0;
    // 0 means not measuring yet; Stream sets it.
    std::int64_t measureFrom_ = 0;
    std::vector<std::uint8_t> state_, rpc_;
};

}  // namespace relay_load
