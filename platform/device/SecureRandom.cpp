#include "platform/device/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>

namespace platform {

std::vector<std::uint8_t> SecureRandomBytes(std::size_t count) {
    std::vector<std::uint8_t> out(count);
    std::size_t got = 0;
    while (got < count) {
        // getentropy() hands out at most 256 bytes a call, on Linux and in the browser alike.
        const std::size_t n = count - got < 256 ? count - got : 256;
        if (getentropy(out.data() + got, n) != 0) {
            if (errno == EINTR) continue;
            return {};
        }
        got += n;
    }
    return out;
}

}  // namespace platform
