#pragma once
// A match ticket: what the relay vouches for when a room's match starts (the room, both players'
// numbers, the start time), signed with HMAC-SHA-256 under a key the relay and the backend share.
// Both devices get it and send it with their match upload, so the backend counts only results of
// matches that were played. This header is the text form; TicketSigner signs and checks it.
//
//   text  = "CT1." hex(payload) "." hex(HMAC-SHA-256(key, payload))
//   payload = compact JSON {"a":NUMBER,"b":NUMBER,"r":ROOM,"t":START_UNIX_SECONDS}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace carrom::protocol {

struct MatchTicket {
    std::string roomId;
    std::string playerA, playerB;  // the players' numbers (their "PN" property), in join order
    std::int64_t startedAt = 0;    // Unix seconds

    // The number on the ticket that is not `number`; nullopt when `number` is not on it.
    std::optional<std::string> OtherThan(const std::string& number) const;
};

inline constexpr std::int64_t kTicketLifetimeSeconds = 6 * 3600;
// The room property the relay puts the current match's ticket in; only the relay may set it.
inline constexpr const char* kMatchTicketProperty = "MT";
inline constexpr std::size_t kMaxTicketText = 1024;

// The bytes the signature covers.
std::string TicketPayload(const MatchTicket& ticket);
std::string TicketText(const std::string& payload, const std::string& macHex);

struct ParsedTicket {
    MatchTicket ticket;
    std::string payload;
    std::string macHex;
};
// Reads the text form; nullopt when it is not one (nothing is checked about the signature).
std::optional<ParsedTicket> ParseTicketText(std::string_view text);

}  // namespace carrom::protocol
