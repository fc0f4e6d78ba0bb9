/*
 * Turns relay frames into bytes and back. EncodeFrame and DecodeFrame write and read the header
 * fields at the same fixed offsets through PutInt32 and GetInt32, so a layout change has to be
 * made in both and in kSenderOffset. DecodeFrame checks the length and the two enumeration bytes
 * before it casts them, and passes the payload on unread.
 */
#include "protocol/Wire.h"

namespace carrom::protocol {

// Accepts two closed ranges, 1 to 14 and 64 to 77, and refuses the gap between them. An operation
// added after LoadLevel or Redirect stays unknown until the bound here moves with it.
bool IsKnownOp(std::uint8_t op) {
    return (op >= static_cast<std::uint8_t>(Op::Hello) && op <= static_cast<std::uint8_t>(Op::LoadLevel)) ||
           (op >= static_cast<std::uint8_t>(Op::Welcome) && op <= static_cast<std::uint8_t>(Op::Redirect));
}

const char* OpName(Op op) {
    switch (op) {
        case Op::Hello:
            return "Hello";
        case Op::Ping:
            return "Ping";
        case Op::CreateRoom:
            return "CreateRoom";
        case Op::JoinRoom:
            return "JoinRoom";
        case Op::JoinRandom:
            return "JoinRandom";
        case Op::LeaveRoom:
            return "LeaveRoom";
        case Op::SetProperties:
            return "SetProperties";
        case Op::Rpc:
            return "Rpc";
        case Op::RaiseEvent:
            return "RaiseEvent";
        case Op::Instantiate:
            return "Instantiate";
        case Op::Destroy:
            return "Destroy";
        case Op::TransferOwnership:
            return "TransferOwnership";
        case Op::State:
            return "State";
        case Op::LoadLevel:
            return "LoadLevel";
        case Op::Welcome:
            return "Welcome";
        case Op::Pong:
            return "Pong";
        case Op::JoinedRoom:
            return "JoinedRoom";
        case Op::JoinFailed:
            return "JoinFailed";
        case Op::CreateFailed:
            return "CreateFailed";
        case Op::JoinRandomFailed:
            return "JoinRandomFailed";
        case Op::LeftRoom:
            return "LeftRoom";
        case Op::PlayerJoined:
            return "PlayerJoined";
        case Op::PlayerLeft:
            return "PlayerLeft";
        case Op::MasterChanged:
            return "MasterChanged";
        case Op::PropertiesChanged:
            return "PropertiesChanged";
        case Op::OwnershipChanged:
            return "OwnershipChanged";
        case Op::Refused:
            return "Refused";
        case Op::Redirect:
            return "Redirect";
    }
    // Reached by a value cast from outside the enumeration. With no default case above, compilers
    // can warn when a new operation lacks its name.
    return "Unknown";
}

void PutInt32(std::uint8_t* out, std::int32_t v) {
    // Shifting the unsigned form gives the same bytes on any host: -2 is 0xFFFFFFFE and goes out
    // as FF FF FF FE.
    const auto u = static_cast<std::uint32_t>(v);
    out[0] = static_cast<std::uint8_t>(u >> 24);
    out[1] = static_cast<std::uint8_t>(u >> 16);
    out[2] = static_cast<std::uint8_t>(u >> 8);
    out[3] = static_cast<std::uint8_t>(u);
}

std::int32_t GetInt32(const std::uint8_t* in) {
    // Each byte is widened before its shift; a plain uint8_t would become a signed int, and 0x80
    // << 24 would run into its sign bit.
    const std::uint32_t u = (std::uint32_t{in[0]} << 24) | (std::uint32_t{in[1]} << 16) |
                            (std::uint32_t{in[2]} << 8) | std::uint32_t{in[3]};
    return static_cast<std::int32_t>(u);
}

std::vector<std::uint8_t> EncodeFrame(const Header& h, std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> out(kHeaderSize + payload.size());
    out[0] = static_cast<std::uint8_t>(h.op);
    out[1] = static_cast<std::uint8_t>(h.target);
    PutInt32(&out[2], h.viewId);
    PutInt32(&out[6], h.sender);
    PutInt32(&out[10], h.targetActor);
    if (!payload.empty()) std::copy(payload.begin(), payload.end(), out.begin() + kHeaderSize);
    return out;
}

// On success the error text is left as it was. The payload is a view into bytes, so the caller
// must keep that buffer alive and unchanged while it uses the frame.
std::optional<Frame> DecodeFrame(std::span<const std::uint8_t> bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Frame> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.size() < kHeaderSize) return fail("frame shorter than its header");
    if (!IsKnownOp(bytes[0])) return fail("unknown operation");
    // Relies on Player being the last target and on the values having no gaps from 0.
    if (bytes[1] > static_cast<std::uint8_t>(Target::Player)) return fail("unknown target");
    Frame f;
    f.header.op = static_cast<Op>(bytes[0]);
    f.header.target = static_cast<Target>(bytes[1]);
    f.header.viewId = GetInt32(&bytes[2]);
    f.header.sender = GetInt32(&bytes[6]);
    f.header.targetActor = GetInt32(&bytes[10]);
    f.payload = bytes.subspan(kHeaderSize);
    return f;
}

// The frame must hold at least 10 bytes, since bytes 6 to 9 are written without a length check.
void StampSender(std::uint8_t* frame, std::int32_t sender) {
    PutInt32(frame + kSenderOffset, sender);
}

}  // namespace carrom::protocol
