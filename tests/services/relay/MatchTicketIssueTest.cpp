// The relay signs a match ticket once a room holds two players with numbers, puts it in the room's
// properties for both, signs a fresh one when the master loads the level again (a rematch), and lets
// no client write it.
#include <gtest/gtest.h>

#include <ctime>

#include "protocol/MatchTicket.h"
#include "protocol/TicketSigner.h"
#include "services/relay/RelayCore.h"
#include "tests/services/relay/CoreHarness.h"

namespace carrom::testing {
namespace {

using protocol::Op;
using protocol::Value;

const protocol::TicketSigner kSigner(std::string(40, 't'));

relay::RelaySettings WithTickets() {
    relay::RelaySettings s;
    s.issueTicket = [](const std::string& room, const std::string& a, const std::string& b) {
        return kSigner.Sign({room, a, b, static_cast<std::int64_t>(std::time(nullptr))});
    };
    return s;
}

class TicketRoom : public ::testing::Test {
  protected:
    TicketRoom() : core(WithTickets(), transport, {}, [this] { return now; }) {}
    void Feed(relay::PeerId p, const std::vector<std::uint8_t>& bytes) {
        now += 1;
        core.BeginLoop();
        core.OnReceive(p, bytes, true);
    }
    void SetNumber(relay::PeerId p, int actor, const std::string& number) {
        Feed(p, Frame(Op::SetProperties, {{"props", {{"PN", number}}}}, 0, protocol::Target::Player, actor));
    }
    // The last ticket the room's properties announced to p.
    std::string TicketSentTo(relay::PeerId p) const {
        std::string last;
        for (const auto& v : transport.Payloads(p, Op::PropertiesChanged))
            if (v.contains("props") && v["props"].contains(protocol::kMatchTicketProperty))
                last = v["props"][protocol::kMatchTicketProperty].get<std::string>();
        return last;
    }

    std::int64_t now = 0;
    FakeTransport transport;
    relay::RelayCore core;
};

TEST_F(TicketRoom, BothPlayersGetOneSignedTicketAndARematchGetsAFreshOne) {
    for (relay::PeerId p : {1u, 2u}) {
        core.OnConnect(p);
        Feed(p, Hello("u" + std::to_string(p)));
    }
    Feed(1, Frame(Op::CreateRoom, {{"name", "Room_COLOMBO_1001"}, {"opt", {{"max", 2}}}}));
    SetNumber(1, 1, "0771000001");
    EXPECT_EQ(TicketSentTo(1), "");  // one player is no match yet
    Feed(2, Frame(Op::JoinRoom, {{"name", "Room_COLOMBO_1001"}}));
    SetNumber(2, 2, "0771000002");
    const std::string first = TicketSentTo(1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(TicketSentTo(2), first);
    const auto t = kSigner.Check(first);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->OtherThan("0771000001"), "0771000002");
    EXPECT_EQ(t->OtherThan("0771000002"), "0771000001");
    EXPECT_NE(t->roomId.find("Room_COLOMBO_1001"), std::string::npos);
    EXPECT_LE(std::abs(t->startedAt - static_cast<std::int64_t>(std::time(nullptr))), 5);

    // Setting a number again (a device back after a restart) keeps the match's ticket.
    transport.sent.clear();
    SetNumber(2, 2, "0771000002");
    EXPECT_EQ(TicketSentTo(1), "");

    // Nobody but the relay writes the ticket.
    Feed(2, Frame(Op::SetProperties, {{"props", {{protocol::kMatchTicketProperty, "CT1.forged"}}}}));
    EXPECT_TRUE(transport.Got(2, Op::Refused));
    EXPECT_EQ(TicketSentTo(1), "");

    // The master loads the level again for a rematch: a new ticket, for a new match.
    Feed(1, Frame(Op::LoadLevel, {{"level", "CarromOnline"}}));
    const std::string second = TicketSentTo(2);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    EXPECT_TRUE(kSigner.Check(second));
}

TEST(TicketRoomWithoutKey, NoTicketIsIssued) {
    std::int64_t now = 0;
    FakeTransport transport;
    relay::RelayCore core({}, transport, {}, [&] { return now; });
    for (relay::PeerId p : {1u, 2u}) {
        core.OnConnect(p);
        core.OnReceive(p, Hello("u" + std::to_string(p)), true);
    }
    core.OnReceive(1, Frame(Op::CreateRoom, {{"name", "r"}, {"opt", {{"max", 2}}}}), true);
    core.OnReceive(2, Frame(Op::JoinRoom, {{"name", "r"}}), true);
    for (int actor : {1, 2})
        core.OnReceive(static_cast<relay::PeerId>(actor),
                       Frame(Op::SetProperties, {{"props", {{"PN", "07" + std::to_string(actor)}}}}, 0,
                             protocol::Target::Player, actor),
                       true);
    for (const auto& v : transport.Payloads(1, Op::PropertiesChanged))
        EXPECT_FALSE(v["props"].contains(protocol::kMatchTicketProperty));
}

}  // namespace
}  // namespace carrom::testing
