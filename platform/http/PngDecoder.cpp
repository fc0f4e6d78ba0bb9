#include "platform/http/PngDecoder.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

uint32_t U32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

}  // namespace

std::optional<engine::Image> DecodePng(const std::string& png) {
    if (png.size() < 8 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return std::nullopt;
    uint32_t width = 0, height = 0;
    int colorType = -1;
    std::string idat, palette, paletteAlpha;
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t len = U32(png, at);
        if (len > png.size() - at - 12) return std::nullopt;
        std::string type = png.substr(at + 4, 4);
        const size_t data = at + 8;
        if (type == "IHDR") {
            if (len < 13) return std::nullopt;
            width = U32(png, data);
            height = U32(png, data + 4);
            int depth = uint8_t(png[data + 8]);
            colorType = uint8_t(png[data + 9]);
            int interlace = uint8_t(png[data + 12]);
            if (depth != 8 || interlace != 0) return std::nullopt;
        } else if (type == "PLTE") {
            palette = png.substr(data, len);
        } else if (type == "tRNS") {
            paletteAlpha = png.substr(data, len);
        } else if (type == "IDAT") {
            idat += png.substr(data, len);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + len;
    }
    int channels = colorType == 0   ? 1
                   : colorType == 2 ? 3
                   : colorType == 3 ? 1
                   : colorType == 4 ? 2
                   : colorType == 6 ? 4
                                    : 0;
    if (!channels || width == 0 || height == 0 || width > 8192 || height > 8192) return std::nullopt;
    if (colorType == 3 && palette.empty()) return std::nullopt;

    const size_t stride = size_t(width) * size_t(channels);
    std::string raw((stride + 1) * height, '\0');
    uLongf rawLen = static_cast<uLongf>(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawLen, reinterpret_cast<const Bytef*>(idat.data()),
                   static_cast<uLong>(idat.size())) != Z_OK ||
        rawLen != raw.size())
        return std::nullopt;

    // Undo the per-row filters in place.
    std::vector<uint8_t> pixels(stride * height);
    for (uint32_t y = 0; y < height; ++y) {
        const auto filter = uint8_t(raw[y * (stride + 1)]);
        const auto* in = reinterpret_cast<const uint8_t*>(raw.data()) + y * (stride + 1) + 1;
        uint8_t* out = pixels.data() + y * stride;
        const uint8_t* up = y ? out - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= size_t(channels) ? out[i - channels] : 0;
            int b = up ? up[i] : 0;
            int c = (up && i >= size_t(channels)) ? up[i - channels] : 0;
            int v = in[i];
            switch (filter) {
                case 0:
                    break;
                case 1:
                    v += a;
                    break;
                case 2:
                    v += b;
                    break;
                case 3:
                    v += (a + b) / 2;
                    break;
                case 4:
                    v += Paeth(a, b, c);
                    break;
                default:
                    return std::nullopt;
            }
            out[i] = static_cast<uint8_t>(v);
        }
    }

    engine::Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(size_t(width) * height * 4);
    for (size_t p = 0; p < size_t(width) * height; ++p) {
        const uint8_t* s = pixels.data() + p * size_t(channels);
        uint8_t* d = image.rgba.data() + p * 4;
        switch (colorType) {
            case 0:
                d[0] = d[1] = d[2] = s[0];
                d[3] = 255;
                break;
            case 4:
                d[0] = d[1] = d[2] = s[0];
                d[3] = s[1];
                break;
            case 2:
                std::memcpy(d, s, 3);
                d[3] = 255;
                break;
            case 6:
                std::memcpy(d, s, 4);
                break;
            case 3: {
                size_t idx = s[0];
                if (idx * 3 + 2 >= palette.size()) return std::nullopt;
                d[0] = uint8_t(palette[idx * 3]);
                d[1] = uint8_t(palette[idx * 3 + 1]);
                d[2] = uint8_t(palette[idx * 3 + 2]);
                d[3] = idx < paletteAlpha.size() ? uint8_t(paletteAlpha[idx]) : 255;
                break;
            }
        }
    }
    return image;
}

}  // namespace platform
