#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace carrom::backend {

// An RGBA picture and its PNG encoding (zlib for the compressed data and the checksums).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row-major RGBA
};

std::string EncodePng(const RgbaImage& image);

// The pictures this server draws for itself: "prize", "prize-other", "winner", "gift".
std::optional<RgbaImage> DrawBuiltInImage(const std::string& name);

}  // namespace carrom::backend
