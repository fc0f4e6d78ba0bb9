#pragma once
// Bytes from the operating system's secure random source, for secrets the device keeps.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Empty when the source cannot be read (the caller must not fall back to a weaker one).
std::vector<std::uint8_t> SecureRandomBytes(std::size_t count);

}  // namespace platform
