/*
 * Encodes a small picture and takes the PNG apart again without the encoder's help: U32 reads the
 * chunk fields, zlib checks the checksums and inflates the joined picture data, and the rows must
 * match the pixels put in. A second test asks for the built-in pictures by name and expects an
 * unknown name to give nothing.
 */
#include "services/backend/PngImage.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace carrom::backend {
namespace {

uint32_t U32(const std::string& s, size_t at) {
    // PNG numbers are big-endian. Each char goes through uint8_t first, or a byte of 0x80 and
    // above could be sign-extended and spoil the higher bits.
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

TEST(PngImage, EncodesPixelsADecoderGetsBack) {
    RgbaImage img{3, 2, {}};
    // The values run from 0 to 23 * 11 = 253, all different, so swapped channels or rows would
    // show.
    for (int i = 0; i < 3 * 2 * 4; ++i) img.pixels.push_back(static_cast<uint8_t>(i * 11));
    std::string png = EncodePng(img);
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    // Walk the chunks, checking each checksum, and inflate the picture data.
    std::string idat;
    size_t at = 8;
    bool sawEnd = false;
    while (at + 12 <= png.size()) {
        uint32_t len = U32(png, at);
        std::string type = png.substr(at + 4, 4);
        // The checksum covers the type and the data but not the length, hence 4 + len bytes
        // starting at the type.
        std::string body = png.substr(at + 4, 4 + len);
        EXPECT_EQ(U32(png, at + 8 + len), crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()))
            << type;
        if (type == "IHDR") {
            EXPECT_EQ(U32(png, at + 8), 3u);
            EXPECT_EQ(U32(png, at + 12), 2u);
        }
        if (type == "IDAT") idat += png.substr(at + 8, len);
        // Overwritten for each chunk, so it ends up true only when IEND is the last one.
        sawEnd = type == "IEND";
        at += 12 + len;
    }
    EXPECT_TRUE(sawEnd);
    EXPECT_EQ(at, png.size());
    // Two rows, each of one filter byte and 3 * 4 pixel bytes: 13 a row and 26 in all.
    std::string raw(2 * (1 + 3 * 4), '\0');
    uLongf rawLen = raw.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawLen,
                         reinterpret_cast<const Bytef*>(idat.data()), idat.size()),
              Z_OK);
    for (int y = 0; y < 2; ++y) {
        // Filter 0 leaves the row's bytes unchanged, which is why they can be compared directly.
        EXPECT_EQ(raw[y * 13], 0);
        EXPECT_EQ(raw.substr(y * 13 + 1, 12),
                  std::string(img.pixels.begin() + y * 12, img.pixels.begin() + y * 12 + 12));
    }
}

TEST(PngImage, BuiltInPicturesExistByName) {
    for (const char* name : {"prize", "prize-other", "winner", "gift"})
        EXPECT_TRUE(DrawBuiltInImage(name)) << name;
    EXPECT_FALSE(DrawBuiltInImage("../etc/passwd"));
}

}  // namespace
}  // namespace carrom::backend
