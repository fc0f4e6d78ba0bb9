// The player wire type and the striker's stream placeholder.
#include <gtest/gtest.h>

#include "game/online/CustomStream.h"
#include "game/online/TrajectoryVisibilityView.h"
#include "protocol/Payload.h"

using namespace game;
namespace proto = carrom::protocol;

TEST(CustomStream, APlayerIsFourBigEndianBytesUnderCode90AndOtherLengthsAreRefused) {
    proto::CustomTypes types;
    ASSERT_TRUE(CustomStream::Register(types));
    EXPECT_TRUE(types.IsRegistered(proto::kExtGamePlayer));
    const proto::Bytes wire{0xd6, 90, 0x00, 0x00, 0x00, 0x05};  // fixext 4, type 90, 00 00 00 05
    auto p = types.Decode<GamePlayer>(*proto::Unpack(wire));
    // Fatal, as the next line dereferences the result.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ID, 5);
    EXPECT_EQ(proto::Pack(*types.Encode(GamePlayer{5})), wire);
    // Two's complement, high byte first: -2 is 0xfffffffe.
    EXPECT_EQ(CustomStream::SerializeGamePlayer(GamePlayer{-2}), (proto::Bytes{0xff, 0xff, 0xff, 0xfe}));
    EXPECT_EQ(types.Decode<GamePlayer>(*types.Encode(GamePlayer{-123456})).value().ID, -123456);
    EXPECT_EQ(GamePlayer{}.ID, -1);
    // The type code is right, but 0xd5 is a fixext of 2 bytes, so decoding must yield nothing
    // rather than a player 5.
    EXPECT_FALSE(types.Decode<GamePlayer>(*proto::Unpack(proto::Bytes{0xd5, 90, 0, 5})));
    const std::uint8_t five[] = {0, 0, 0, 0, 5};
    // Calls the deserializer directly, so its own length check is tested without the type table.
    EXPECT_FALSE(CustomStream::DeserializeGamePlayer(five));
}

TEST(TrajectoryVisibilityView, WritesNothingAndDropsOneItemOfWhatItReads) {
    TrajectoryVisibilityView view;
    carrom::mp::StateWriter out;
    view.WriteState(out);
    EXPECT_TRUE(out.Values().empty());
    const proto::Value in = proto::Value::array({true, 7});
    carrom::mp::StateReader reader(in);
    // Reading must consume exactly one item: of the two, true is dropped and 7 remains for whoever
    // reads next. Taking none or both would shift every later value in the stream.
    view.ReadState(reader, {});
    EXPECT_EQ(reader.Remaining(), 1u);
    EXPECT_EQ(reader.ReceiveNext()->get<int>(), 7);
}
