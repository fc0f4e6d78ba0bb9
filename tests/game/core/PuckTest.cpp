/*
 * Checks when a Puck counts as gone, once built with a network client and an id and once from
 * local components alone, and that Puck::Records carries colour and gone flag over in input order.
 * The fixture helper makes each piece as a scene object with a body and a colour.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "game/core/Puck.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "tests/engine/EngineFixture.h"

namespace game {
namespace {

class PuckTest : public EngineFixture {
  protected:
    PuckColor& Coloured(PuckColor::Color c) {
        auto& o = scene().CreateObject("piece");
        o.AddComponent<engine::Rigidbody2D>();
        auto& colour = o.AddComponent<PuckColor>();
        colour.suit = c;
        return colour;
    }
};

TEST_F(PuckTest, OnlineRecordWithoutALiveViewIsGoneAndKeepsItsColour) {
    carrom::mp::MultiplayerClient client;  // never connected: it holds no views
    PuckColor& red = Coloured(PuckColor::RED);
    const Puck online(client, 1001, red.GetComponent<engine::Rigidbody2D>(), &red);
    EXPECT_TRUE(online.gone());
    EXPECT_EQ(online.networkView(), nullptr);

    PuckColor& white = Coloured(PuckColor::WHITE);
    const Puck offline(white.GetComponent<engine::Rigidbody2D>(), &white);
    EXPECT_FALSE(offline.gone());

    const std::vector<Puck> pucks{online, offline};
    const auto records = Puck::Records(pucks);
    // ASSERT stops the test here, so the indexing below cannot run past the end of a short result.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].color, PuckColor::RED);
    EXPECT_TRUE(records[0].gone);
    EXPECT_EQ(records[1].color, PuckColor::WHITE);
    EXPECT_FALSE(records[1].gone);
}

}  // namespace
}  // namespace game
