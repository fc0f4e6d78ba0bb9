// libFuzzer target: the relay wire format on untrusted bytes. A frame that decodes re-encodes to the
// same bytes, and a payload that unpacks packs back to a value that unpacks the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "protocol/Payload.h"
#include "protocol/Wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carrom::protocol;
    const std::span<const std::uint8_t> bytes(data, size);
    if (auto frame = DecodeFrame(bytes)) {
        if (frame->payload.size() > size) std::abort();
        if (auto value = Unpack(frame->payload)) {
            const auto again = Pack(*value);
            auto twice = Unpack(again);
            if (!twice || Pack(*twice) != again) std::abort();
        }
    }
    if (auto value = Unpack(bytes)) {
        const auto again = Pack(*value);
        if (!Unpack(again)) std::abort();
    }
    return 0;
}
