/*
 * Turns a device's Authorization value into a key hash and compares two such hashes. The hex
 * digits become 32 raw bytes and SHA-256 runs over those, so upper and lower case spellings of one
 * key give one hash.
 */
#include "services/backend/DeviceKey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>

namespace carrom::backend {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> DeviceKeyHashFromHeader(std::string_view authorization) {
    constexpr std::string_view kScheme = "Device ";
    // The exact length, 7 + 64 = 71, keeps every index in the loop below in range.
    if (authorization.size() != kScheme.size() + 64 || authorization.substr(0, kScheme.size()) != kScheme)
        return std::nullopt;
    std::array<unsigned char, 32> key{};
    for (size_t i = 0; i < key.size(); ++i) {
        const int hi = HexValue(authorization[kScheme.size() + 2 * i]);
        const int lo = HexValue(authorization[kScheme.size() + 2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        key[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(key.data(), key.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length != 32)
        return std::nullopt;
    // A plain memset of a buffer not read again may be optimised away; this call is not.
    OPENSSL_cleanse(key.data(), key.size());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(64);
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

bool SameKeyHash(const std::string& a, const std::string& b) {
    // Sizes must match first, because CRYPTO_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace carrom::backend
