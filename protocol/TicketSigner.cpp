/*
 * Signs match tickets and checks them again with one secret held in key_. Signing hashes the
 * payload text and joins both into the ticket text; checking splits a text, hashes its payload the
 * same way and compares. Both directions go through Mac, so a change there invalidates tickets
 * already issued.
 */
#include "protocol/TicketSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace carrom::protocol {

TicketSigner TicketSigner::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the ticket key file " + path);
    std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    // Counted after line ends are stripped, so a file of 31 characters plus a newline is refused.
    if (key.size() < 32) throw std::runtime_error("the ticket key file " + path + " holds less than 32 bytes");
    return TicketSigner(std::move(key));
}

TicketSigner::TicketSigner(std::string key) : key_(std::move(key)) {}

std::string TicketSigner::Mac(const std::string& payload) const {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
              reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), mac, &length))
        throw std::runtime_error("HMAC-SHA-256 failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // High half first: the byte 0xA7 becomes a7, and the 32 bytes of SHA-256 become 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[mac[i] >> 4];
        out += kHex[mac[i] & 15];
    }
    return out;
}

std::string TicketSigner::Sign(const MatchTicket& ticket) const {
    const std::string payload = TicketPayload(ticket);
    return TicketText(payload, Mac(payload));
}

std::optional<MatchTicket> TicketSigner::Check(std::string_view text) const {
    auto parsed = ParseTicketText(text);
    if (!parsed) return std::nullopt;
    const std::string want = Mac(parsed->payload);
    // CRYPTO_memcmp reads equally many bytes from both sides, so unequal lengths must be ruled out
    // first.
    if (want.size() != parsed->macHex.size() ||
        CRYPTO_memcmp(want.data(), parsed->macHex.data(), want.size()) != 0)
        return std::nullopt;
    return parsed->ticket;
}

}  // namespace carrom::protocol
