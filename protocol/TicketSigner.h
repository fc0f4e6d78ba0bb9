#pragma once
// Signs and checks match tickets (MatchTicket.h) with HMAC-SHA-256 (OpenSSL). The relay signs, the
// backend checks; both read the same key file (--ticket-key-file).
#include <optional>
#include <string>
#include <string_view>

#include "protocol/MatchTicket.h"

namespace carrom::protocol {

class TicketSigner {
  public:
    // Reads a key file: at least 32 bytes of secret (a trailing newline is not part of it). Throws
    // std::runtime_error with a one-line reason.
    static TicketSigner FromFile(const std::string& path);
    explicit TicketSigner(std::string key);

    std::string Sign(const MatchTicket& ticket) const;
    // The ticket, when the text is one and its signature is this key's (compared in constant time).
    std::optional<MatchTicket> Check(std::string_view text) const;

  private:
    std::string Mac(const std::string& payload) const;
    std::string key_;
};

}  // namespace carrom::protocol
