/*
 * Stands in for the network side of the relay. FakeTransport stores what the core hands to Send
 * and Kick, in call order, and the query methods search that record. Frame and Hello build the
 * encoded bytes a client would send, so a test passes those to the core's OnReceive and then asks
 * the transport what came out. The record grows until a test clears it, so a check that something
 * was not sent needs a clear beforehand.
 */
#pragma once
// The relay's rules without a network: frames in, frames out, on a clock the test moves.
#include <span>
#include <string>
#include <vector>

#include "services/relay/RelayCore.h"

namespace carrom::testing {

struct FakeTransport : relay::Transport {
    struct Sent {
        relay::PeerId peer;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Sent> sent;
    std::vector<relay::PeerId> kicked;
    std::vector<relay::KickReason> reasons;
    void Send(relay::PeerId p, std::span<const std::uint8_t> b, std::uint8_t, bool) override {
        sent.push_back({p, {b.begin(), b.end()}});
    }
    void Kick(relay::PeerId p, relay::KickReason r) override {
        kicked.push_back(p);
        reasons.push_back(r);
    }
    // Reads the operation straight from the first byte without decoding the rest, so it relies on
    // no recorded frame being empty.
    std::vector<protocol::Op> OpsTo(relay::PeerId p) const {
        std::vector<protocol::Op> ops;
        for (const auto& s : sent)
            if (s.peer == p) ops.push_back(static_cast<protocol::Op>(s.bytes[0]));
        return ops;
    }
    bool Got(relay::PeerId p, protocol::Op op) const {
        for (auto o : OpsTo(p))
            if (o == op) return true;
        return false;
    }
    // Payloads of every frame of one operation sent to p, decoded.
    std::vector<protocol::Value> Payloads(relay::PeerId p, protocol::Op op) const {
        std::vector<protocol::Value> out;
        for (const auto& s : sent) {
            if (s.peer != p || static_cast<protocol::Op>(s.bytes[0]) != op) continue;
            auto f = protocol::DecodeFrame(s.bytes);
            auto v = f ? protocol::Unpack(f->payload) : std::nullopt;
            // A frame that fails to decode or unpack still adds a default Value, so the result has
            // one entry per matching frame.
            out.push_back(v ? *v : protocol::Value());
        }
        return out;
    }
};

// claimedSender goes into the header unchanged, which lets a test pose as another actor and see
// what the relay makes of it.
inline std::vector<std::uint8_t> Frame(protocol::Op op, const protocol::Value& payload, int view = 0,
                                       protocol::Target t = protocol::Target::Others, int targetActor = 0,
                                       int claimedSender = 0) {
    protocol::Header h;
    h.op = op;
    h.viewId = view;
    h.target = t;
    h.targetActor = targetActor;
    h.sender = claimedSender;
    return protocol::EncodeFrame(h, protocol::Pack(payload));
}

inline std::vector<std::uint8_t> Hello(const std::string& uid) {
    return Frame(protocol::Op::Hello, {{"app", "carrom"}, {"ver", "carrom_v1"}, {"uid", uid}});
}

}  // namespace carrom::testing
