#include <gtest/gtest.h>

#include "protocol/Wire.h"

namespace carrom::protocol {
namespace {

TEST(Wire, HeaderRoundTripsBigEndian) {
    Header h;
    h.op = Op::Rpc;
    h.target = Target::Player;
    h.viewId = 1001;
    h.sender = -2;
    h.targetActor = 0x01020304;
    const std::vector<std::uint8_t> payload{0xc0};
    auto bytes = EncodeFrame(h, payload);
    ASSERT_EQ(bytes.size(), kHeaderSize + 1);
    EXPECT_EQ(bytes[10], 0x01);
    EXPECT_EQ(bytes[13], 0x04);
    auto f = DecodeFrame(bytes);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->header.op, Op::Rpc);
    EXPECT_EQ(f->header.target, Target::Player);
    EXPECT_EQ(f->header.viewId, 1001);
    EXPECT_EQ(f->header.sender, -2);
    EXPECT_EQ(f->header.targetActor, 0x01020304);
    ASSERT_EQ(f->payload.size(), 1u);

    StampSender(bytes.data(), 7);
    EXPECT_EQ(DecodeFrame(bytes)->header.sender, 7);
}

TEST(Wire, RejectsShortFramesAndUnknownCodes) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* why;
    };
    std::vector<std::uint8_t> good = EncodeFrame(Header{}, {});
    auto badOp = good;
    badOp[0] = 200;
    auto badTarget = good;
    badTarget[1] = 9;
    const Case cases[] = {
        {{}, "frame shorter than its header"},
        {std::vector<std::uint8_t>(good.begin(), good.end() - 1), "frame shorter than its header"},
        {badOp, "unknown operation"},
        {badTarget, "unknown target"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeFrame(c.bytes, &error));
        EXPECT_EQ(error, c.why);
    }
}

}  // namespace
}  // namespace carrom::protocol
