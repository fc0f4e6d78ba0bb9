#include <gtest/gtest.h>

#include <random>

#include "protocol/CustomTypes.h"
#include "protocol/Payload.h"

namespace carrom::protocol {
namespace {

struct GamePlayer {
    std::int32_t ID = -1;
};

CustomTypes WithGamePlayer() {
    CustomTypes types;
    EXPECT_TRUE(types.Register<GamePlayer>(
        90,
        [](const GamePlayer& p) {
            const auto u = static_cast<std::uint32_t>(p.ID);
            return Bytes{static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
                         static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
        },
        [](std::span<const std::uint8_t> b) -> std::optional<GamePlayer> {
            if (b.size() != 4) return std::nullopt;
            return GamePlayer{static_cast<std::int32_t>((std::uint32_t{b[0]} << 24) |
                                                        (std::uint32_t{b[1]} << 16) |
                                                        (std::uint32_t{b[2]} << 8) | b[3])};
        }));
    return types;
}

TEST(Payload, TypedArgumentsSurviveMessagePack) {
    const Value args = Value::array({7, 2.5, true, "Collect WHITE coins", ToValue(Vector2{1.5f, -2}),
                                     ToValue(Vector3{0, -1.741f, 0}),
                                     ToValue(Quaternion{0.5f, 0.5f, 0.5f, 0.5f}), Value::array({1, 2, 3})});
    auto back = Unpack(Pack(args));
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0].get<int>(), 7);
    EXPECT_FLOAT_EQ((*back)[1].get<float>(), 2.5f);
    EXPECT_TRUE((*back)[2].get<bool>());
    EXPECT_EQ((*back)[3].get<std::string>(), "Collect WHITE coins");
    EXPECT_EQ(AsVector2((*back)[4]), (Vector2{1.5f, -2}));
    EXPECT_EQ(AsVector3((*back)[5]), (Vector3{0, -1.741f, 0}));
    EXPECT_EQ(AsQuaternion((*back)[6]), (Quaternion{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ((*back)[7], Value::array({1, 2, 3}));
    // A vector is not mistaken for another kind.
    EXPECT_FALSE(AsVector3((*back)[4]));
    EXPECT_FALSE(AsVector2((*back)[0]));
}

TEST(Payload, CustomType90IsFourBigEndianBytes) {
    const CustomTypes types = WithGamePlayer();
    // fixext 4, type 90, 00 00 00 05
    const Bytes wire{0xd6, 90, 0x00, 0x00, 0x00, 0x05};
    auto v = Unpack(wire);
    ASSERT_TRUE(v);
    auto p = types.Decode<GamePlayer>(*v);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ID, 5);
    EXPECT_EQ(Pack(*types.Encode(GamePlayer{5})), wire);
    EXPECT_EQ(types.Decode<GamePlayer>(*types.Encode(GamePlayer{-123456})).value().ID, -123456);
    // Wrong length or wrong code does not decode.
    EXPECT_FALSE(types.Decode<GamePlayer>(*Unpack(Bytes{0xd5, 90, 0, 5})));
    EXPECT_FALSE(types.Decode<GamePlayer>(*Unpack(Bytes{0xd6, 91, 0, 0, 0, 5})));
}

TEST(Payload, RegistrationRefusesTakenAndReservedCodes) {
    CustomTypes types = WithGamePlayer();
    struct Other {};
    auto w = [](const Other&) { return Bytes{}; };
    auto r = [](std::span<const std::uint8_t>) -> std::optional<Other> { return Other{}; };
    EXPECT_FALSE(types.Register<Other>(90, w, r));
    EXPECT_FALSE(types.Register<Other>(kExtVector3, w, r));
    EXPECT_FALSE(types.Register<Other>(200, w, r));
    EXPECT_TRUE(types.Register<Other>(91, w, r));
}

TEST(Payload, HostileBytesAreErrorsNotCrashes) {
    struct Case {
        Bytes bytes;
    };
    Bytes deep(10000, 0x91);  // arrays nested ten thousand deep
    deep.push_back(0xc0);
    const Case cases[] = {
        {{}},
        {{0xc1}},                          // never-used code
        {{0xdd, 0xff, 0xff, 0xff, 0xff}},  // array claiming 4 billion elements
        {{0xdb, 0x7f, 0xff, 0xff, 0xff, 'a'}},
        {{0xc9, 0xff, 0xff, 0xff, 0xff, 90}},  // ext 32 with a huge length
        {{0x92, 0x01}},                        // truncated array
        {{0x81, 0x01, 0x02}},                  // non-string key
        {deep},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Unpack(c.bytes, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Payload, RandomBytesNeverThrow) {
    std::mt19937 rng(1234);
    const Bytes valid = Pack(Value{{"m", "BeginGame"}, {"a", Value::array({1, ToValue(Vector3{1, 2, 3})})}});
    for (int i = 0; i < 20000; ++i) {
        Bytes b;
        if (i % 2) {
            // Mutations and truncations of a real payload reach deeper into the reader.
            b = valid;
            b.resize(rng() % (b.size() + 1));
            for (int k = 0; k < 3 && !b.empty(); ++k) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        } else {
            b.resize(rng() % 64);
            for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        }
        std::string error;
        (void)Unpack(b, &error);
    }
}

}  // namespace
}  // namespace carrom::protocol
