#include "platform/http/PngDecoder.h"

#include <gtest/gtest.h>

#include "services/backend/PngImage.h"

namespace platform {
namespace {

const std::vector<uint8_t> kPixels{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 6};

std::string ValidPng() { return carrom::backend::EncodePng({2, 2, kPixels}); }

TEST(PngDecoderTest, DecodesAValidPngToRgba) {
    auto image = DecodePng(ValidPng());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, kPixels);  // straight alpha, rows top to bottom
}

TEST(PngDecoderTest, RefusesTruncatedDamagedAndForeignBytes) {
    const std::string png = ValidPng();
    std::string flipped = png;
    flipped[png.size() / 2] ^= 0x5a;  // inside the image data: checksum or inflate fails
    const std::string cases[] = {
        "",
        std::string("\x89PNG\r\n\x1a\n", 8),  // signature only
        png.substr(0, 20),                    // cut inside the header chunk
        png.substr(0, png.size() - 20),       // cut inside the image data
        flipped,
        std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\xff'),
        "\xff\xd8\xff\xe0 a JPEG is not a PNG",
        "definitely not a picture",
    };
    for (const auto& bytes : cases) EXPECT_FALSE(DecodePng(bytes)) << bytes.size() << " bytes";
}

}  // namespace
}  // namespace platform
