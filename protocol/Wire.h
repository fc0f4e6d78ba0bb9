#pragma once
// Relay frame: a fixed 14-byte header the relay routes by, then an opaque MessagePack payload.
//   byte 0      operation
//   byte 1      target (who receives a routed message)
//   bytes 2-5   view id, big-endian int32 (0 when the operation has no view)
//   bytes 6-9   sender actor number, big-endian int32 (always overwritten by the relay)
//   bytes 10-13 target actor number, big-endian int32 (used with Target::Player)
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace carrom::protocol {

enum class Op : std::uint8_t {
    // client -> relay
    Hello = 1,
    Ping,
    CreateRoom,
    JoinRoom,
    JoinRandom,
    LeaveRoom,
    SetProperties,
    Rpc,
    RaiseEvent,
    Instantiate,
    Destroy,
    TransferOwnership,
    State,
    LoadLevel,
    // relay -> client
    Welcome = 64,
    Pong,
    JoinedRoom,
    JoinFailed,
    CreateFailed,
    JoinRandomFailed,
    LeftRoom,
    PlayerJoined,
    PlayerLeft,
    MasterChanged,
    PropertiesChanged,
    OwnershipChanged,
    Refused,
    // The room asked for lives on another relay node: connect there and repeat the request.
    Redirect,
};

// True for every value the enumeration names; anything else on the wire is refused.
bool IsKnownOp(std::uint8_t op);
const char* OpName(Op op);

// ENet channels: reliable ordered control and calls; sequenced state; raised events.
enum Channel : std::uint8_t { kReliableChannel = 0, kStateChannel = 1, kEventChannel = 2, kChannelCount = 3 };

// Disconnect codes (ENet disconnect data). A client says goodbye with kGoodbye; a time-out has none.
enum class DisconnectCode : std::uint32_t {
    Timeout = 0,
    ServerLogic = 1,
    ApplicationNotAllowed = 2,
    Abuse = 3,
    ServerShutdown = 4,
    Goodbye = 5,
    TooManyConnections = 6,  // the relay is full, or this address already holds its share of it
    HelloTimeout = 7,        // connected but never said hello
};

enum class Target : std::uint8_t { All = 0, Others = 1, MasterClient = 2, Player = 3 };

struct Header {
    Op op = Op::Ping;
    Target target = Target::Others;
    std::int32_t viewId = 0;
    std::int32_t sender = 0;
    std::int32_t targetActor = 0;
};

constexpr std::size_t kHeaderSize = 14;
constexpr std::size_t kSenderOffset = 6;

struct Frame {
    Header header;
    std::span<const std::uint8_t> payload;
};

// Codes carried by JoinFailed / CreateFailed / JoinRandomFailed, with a message for the player.
enum class ErrorCode : int {
    RoomNotFound = 1,
    RoomFull = 2,
    RoomClosed = 3,
    RoomExists = 4,
    NoMatchFound = 5,
    AlreadyInRoom = 6,
    RejoinFailed = 7,
    TooManyRooms = 8,
    InvalidRequest = 9,
    Busy = 10,  // matchmaking requests came too fast; the same request may be sent again shortly
};

// The largest frame the relay accepts by default; clients never send more.
inline constexpr std::size_t kMaxMessageBytes = 8192;

// The application id the game connects with (the relay's default allow list).
inline constexpr const char* kGameAppId = "carrom";

std::vector<std::uint8_t> EncodeFrame(const Header& h, std::span<const std::uint8_t> payload);
// Reads the header of untrusted bytes; nothing is decoded beyond it. Sets error on failure.
std::optional<Frame> DecodeFrame(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// Overwrites the sender field in place (the relay stamps who really sent a message).
void StampSender(std::uint8_t* frame, std::int32_t sender);

void PutInt32(std::uint8_t* out, std::int32_t v);
std::int32_t GetInt32(const std::uint8_t* in);

}  // namespace carrom::protocol
