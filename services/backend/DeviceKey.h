#pragma once
// A device's key: 32 random bytes the game makes once and sends with every write for its number as
// "Authorization: Device <64 hex digits>". The backend keeps only its SHA-256.
#include <optional>
#include <string>
#include <string_view>

namespace carrom::backend {

// The key's hash (64 lower-case hex digits) from an Authorization value; nullopt unless the value is
// exactly "Device " and 64 hex digits.
std::optional<std::string> DeviceKeyHashFromHeader(std::string_view authorization);
// Compares two hashes in time that does not depend on where they differ.
bool SameKeyHash(const std::string& a, const std::string& b);

}  // namespace carrom::backend
