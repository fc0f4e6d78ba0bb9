#include "platform/http/PngDecoder.h"

#include "engine/ImageDecode.h"

namespace platform {

std::optional<engine::Image> DecodePng(const std::string& bytes) {
    // Only PNG here: other formats go through the decoder the app installs on the HTTP client.
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.compare(0, kSignature.size(), kSignature) != 0) return std::nullopt;
    auto image = engine::DecodeImage(bytes);
    if (!image || image->empty()) return std::nullopt;
    return image;
}

}  // namespace platform
