/*
 * Draws a few 128 by 128 pictures in memory and encodes RGBA images as PNG with zlib.
 * DrawBuiltInImage picks a drawing by name, and EncodePng turns any well-formed RgbaImage into the
 * file's bytes through PutChunk and PutU32.
 */
#include "services/backend/PngImage.h"

#include <zlib.h>

#include <cmath>
#include <stdexcept>

namespace carrom::backend {

namespace {

// PNG stores numbers with the highest byte first, whatever the machine's own order: 128 becomes 0,
// 0, 0, 128.
void PutU32(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// The length counts the data alone, while the checksum covers the type and the data, hence the
// joined body. type must have at least four characters.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    PutU32(out, static_cast<uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

struct Rgba {
    uint8_t r, g, b, a;
};

// Does no bounds check, so x and y must lie inside the image. At width 128, x 2 and y 1 give (128
// + 2) * 4 = 520.
void Fill(RgbaImage& img, int x, int y, Rgba c) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    img.pixels[i] = c.r;
    img.pixels[i + 1] = c.g;
    img.pixels[i + 2] = c.b;
    img.pixels[i + 3] = c.a;
}

// A background with a disc and a ring; enough to tell the pictures apart on the panels.
RgbaImage Medallion(Rgba background, Rgba disc, Rgba ring, double discRadius) {
    RgbaImage img{128, 128, std::vector<uint8_t>(128 * 128 * 4)};
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Pixels run from 0 to 127, so the centre is 63.5; d is 1 at 64 pixels from it.
            double d = std::hypot(x - 63.5, y - 63.5) / 64.0;
            Rgba c = background;
            if (d < discRadius) c = disc;
            // Tested last so the ring covers the disc. For a radius of 0.8 it lies around 0.56,
            // about 33 to 38 pixels out.
            if (std::fabs(d - discRadius * 0.7) < 0.04) c = ring;
            Fill(img, x, y, c);
        }
    }
    return img;
}

RgbaImage GiftBox() {
    RgbaImage img{128, 128, std::vector<uint8_t>(128 * 128 * 4)};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            bool box = x >= 24 && x < 104 && y >= 40 && y < 112;
            bool lid = x >= 18 && x < 110 && y >= 30 && y < 44;
            // Limited to the box and lid, so the rest of the background stays transparent.
            bool ribbon = (x >= 58 && x < 70) && (box || lid);
            Rgba c{0, 0, 0, 0};
            if (box || lid) c = {200, 30, 60, 255};
            if (ribbon) c = {250, 210, 60, 255};
            Fill(img, x, y, c);
        }
    return img;
}

}  // namespace

std::string EncodePng(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        throw std::invalid_argument("bad image size");
    std::string raw;
    const size_t stride = static_cast<size_t>(image.width) * 4;
    raw.reserve((stride + 1) * static_cast<size_t>(image.height));
    // Each row is preceded by its filter byte, so a 128 by 128 image takes (512 + 1) * 128 =
    // 65,664 bytes before compression.
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter type: none
        raw.append(reinterpret_cast<const char*>(image.pixels.data()) + stride * static_cast<size_t>(y),
                   stride);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("png compression failed");
    // compress2 replaced the upper bound in packedSize with the real length; the unused tail must
    // not reach the chunk.
    packed.resize(packedSize);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutU32(header, static_cast<uint32_t>(image.width));
    PutU32(header, static_cast<uint32_t>(image.height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, deflate, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", "");
    return out;
}

std::optional<RgbaImage> DrawBuiltInImage(const std::string& name) {
    if (name == "prize") return Medallion({20, 40, 110, 255}, {235, 185, 40, 255}, {255, 240, 160, 255}, 0.8);
    if (name == "prize-other")
        return Medallion({30, 90, 40, 255}, {190, 20, 30, 255}, {250, 200, 200, 255}, 0.6);
    if (name == "winner") return Medallion({60, 60, 70, 255}, {210, 170, 130, 255}, {90, 60, 40, 255}, 0.75);
    if (name == "gift") return GiftBox();
    return std::nullopt;
}

}  // namespace carrom::backend
