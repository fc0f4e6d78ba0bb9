// The exact bodies the game writes and how it reads answers, without any network.
#include "game/backend/BackendRecords.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/backend/LedarBordUI.h"
#include "game/backend/ReportUserManager.h"
#include "platform/multiplayer/RelayDoors.h"

namespace game {
namespace {

// Whole strings are compared, so member order, spelling and the lack of spaces are all part of the
// contract with the server. MatchData is filled by position, and the values come out in the same
// order.
TEST(BackendRecords, BodiesAreCompactWithMembersInOrder) {
    MatchData d{"room-7_Rematch_2", "0771234567", "Nimal", 5250, "won", "0777654321", 3, 150, ""};
    EXPECT_EQ(ToJson(d),
              R"({"MatchId":"room-7_Rematch_2","PhoneNumber":"0771234567","PlayerName":"Nimal","Coins":5250,)"
              R"("Result":"won","Opponent":"0777654321","avatarIndex":3,"xp":150})");
    // The relay's ticket goes last, and only when the match has one.
    d.Ticket = "CT1.7b7d.00";
    // An empty Ticket is left out altogether rather than written as an empty string; once set, it
    // follows xp as the last member.
    EXPECT_EQ(ToJson(d),
              R"({"MatchId":"room-7_Rematch_2","PhoneNumber":"0771234567","PlayerName":"Nimal","Coins":5250,)"
              R"("Result":"won","Opponent":"0777654321","avatarIndex":3,"xp":150,"Ticket":"CT1.7b7d.00"})");
    // A default record still writes its eight other members, as empty strings and zeros, so Ticket
    // is the only one that disappears when empty.
    MatchData empty;
    EXPECT_EQ(
        ToJson(empty),
        R"({"MatchId":"","PhoneNumber":"","PlayerName":"","Coins":0,"Result":"","Opponent":"","avatarIndex":0,"xp":0})");
    EXPECT_EQ(BlockBody("0771", "0772"), R"({"Blocker":"0771","BlockedContact":"0772"})");
    // An empty reported user stays in the body as "" and is not dropped.
    EXPECT_EQ(ReportBody("0771", "", "Cheating, Spam"),
              R"({"reportingUser":"0771","reportedUser":"","Reason":"Cheating, Spam"})");
    // Quotes and markup in a name stay inside the string.
    EXPECT_EQ(ReportBody("a\"b", "<b>", "x\ny"),
              R"({"reportingUser":"a\"b","reportedUser":"<b>","Reason":"x\ny"})");
}

// The text has one "name: value" line per member shown and no newline after the last, which a
// whole-string comparison would catch. Ticket is empty here and leaves no line behind.
TEST(BackendRecords, MatchDataTextFormNamesEveryField) {
    MatchData d{"Frist User", "0771", "Kasun", 10, "draw", "FrisUser", 1, 2, ""};
    EXPECT_EQ(
        Describe(d),
        "Match Data:\nMatchId: Frist User\nPhoneNumber: 0771\nPlayerName: Kasun\nCoins: 10\nResult: draw\n"
        "Opponent: FrisUser\navatarIndex: 1\nxp: 2");
}

// Parsing fails only when the text is not a JSON object. Inside an object, an unknown member such
// as "extra" is ignored, and a missing or wrongly typed one keeps its empty value: the number 7
// given for ReportuserUrl reads as "".
TEST(BackendRecords, DirectoryMembersAreOptionalAndTyped) {
    auto e = ParseApiEndpoints(
        R"({"SaveMAtchDataapiUrl":"http://h/s","getPlayStoreMarketVersion":1.5,"rateStatus":1,"extra":true,)"
        R"("ReportuserUrl":7})");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->SaveMAtchDataapiUrl, "http://h/s");
    EXPECT_FLOAT_EQ(e->getPlayStoreMarketVersion, 1.5f);
    EXPECT_EQ(e->rateStatus, 1);
    EXPECT_EQ(e->ReportuserUrl, "");  // wrong type reads as missing
    EXPECT_EQ(e->LedarBordRankapiUrl, "");
    std::string error;
    // Two different refusals: "<html>" is not JSON at all and must fill in the error text, while
    // "[1]" is valid JSON but an array. The second call also shows that the error pointer may be
    // omitted.
    EXPECT_FALSE(ParseApiEndpoints("<html>", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ParseApiEndpoints("[1]"));
    // The relay's doors, when the directory names them.
    e = ParseApiEndpoints(R"({"relayAddress":"10.0.0.2:5055","relayWebSocketUrl":"wss://relay.example:443"})");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->relayAddress, "10.0.0.2:5055");
    EXPECT_EQ(e->relayWebSocketUrl, "wss://relay.example:443");
}

TEST(BackendRecords, ARelayWebSocketUrlSplitsIntoItsDoor) {
    struct Case {
        const char* url;
        bool ok, secure;
        const char* host;
        std::uint16_t port;
    };
    const Case cases[] = {
        {"ws://127.0.0.1:5056", true, false, "127.0.0.1", 5056},
        {"wss://relay.example:443/", true, true, "relay.example", 443},
        {"ws://relay.example:8080/door", true, false, "relay.example", 8080},
        {"http://relay.example:80", false, false, "", 0},
        {"ws://relay.example", false, false, "", 0},
        {"ws://:5056", false, false, "", 0},
        {"ws://h:0", false, false, "", 0},
        {"ws://h:99999", false, false, "", 0},
    };
    for (const auto& c : cases) {
        bool secure = false;
        std::string host;
        std::uint16_t port = 0;
        EXPECT_EQ(carrom::mp::ParseWebSocketUrl(c.url, &secure, &host, &port), c.ok) << c.url;
        // After a refusal the three outputs are not checked, so callers should not count on their
        // contents.
        if (!c.ok) continue;
        EXPECT_EQ(secure, c.secure) << c.url;
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
    }
}

TEST(BackendRecords, AnswersAreReadByName) {
    auto p = ParseApiResponse(
        R"({"status":"success","data":{"PhoneNumber":"1","PlayerName":"N","Coins":9,"avatarIndex":2,"xp":3,"Rank":4,"WonCount":5}})");
    // The answer and its data are separately optional, so both are checked before data is read.
    ASSERT_TRUE(p && p->data);
    EXPECT_EQ(p->data->Rank, 4);
    EXPECT_EQ(p->data->WonCount, 5);
    // An answer without data still parses; only its data is absent.
    EXPECT_FALSE(ParseApiResponse(R"({"status":"success"})")->data);

    // A status of "error" does not stop the list from being read. The entry 5 is not an object and
    // is skipped, so the two-element array gives one row.
    auto list = ParsePlayerDataList(R"({"status":"error","data":[{"Rank":1,"PhoneNumber":"p"},5]})");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, "error");
    ASSERT_EQ(list->data.size(), 1u);
    EXPECT_EQ(list->data[0].PhoneNumber, "p");

    auto winners = ParseWinnersList(R"({"winners":[{"name":"A","woncount":3,"month":"May"}]})");
    // The size is asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(winners->winners.size(), 1u);
    EXPECT_EQ(winners->winners[0].woncount, 3);
    auto blocked = ParseBlockedUsersResponse(R"({"status":"success","blockedContacts":["1","2"]})");
    EXPECT_EQ(blocked->blockedContacts, (std::vector<std::string>{"1", "2"}));
}

// Acceptance behaves like a search for the literal characters "status":"success" with their
// quotes. Where they stand in the object does not matter, but a space after the colon or a capital
// S makes the report count as refused, even though the JSON means the same.
TEST(BackendRecords, ReportAcceptanceNeedsTheExactCharacters) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"status":"success"})", true},
        {R"({"message":"ok","status":"success","id":3})", true},
        {R"({"status": "success"})", false},
        {R"({"status":"Success"})", false},
        {"", false},
    };
    for (const auto& [text, accepted] : cases) EXPECT_EQ(IsReportAccepted(text), accepted) << text;
}

// A raw plus in a query is commonly read as a space, and a raw & or = would start another
// parameter, so "1&x=2" has to become "1%26x%3D2". ProfileRequestUrl adds "?phoneNumber=" itself,
// while BlockedListRequestUrl appends the value to an address that already ends in its parameter
// name.
TEST(BackendRecords, ValuesInAddressesArePercentEncoded) {
    EXPECT_EQ(ProfileRequestUrl("http://h/p.php", "+94771234567"),
              "http://h/p.php?phoneNumber=%2B94771234567");
    EXPECT_EQ(ProfileRequestUrl("http://h/p.php", "1&x=2"), "http://h/p.php?phoneNumber=1%26x%3D2");
    EXPECT_EQ(BlockedListRequestUrl("http://h/b.php?blocker=", "077 1"), "http://h/b.php?blocker=077%201");
}

// A phone number keeps its last four characters and has an X for each one before them, so "12345"
// gives "X2345"; anything shorter than four becomes "****". A name longer than eight characters is
// cut to eight plus "..". The Sinhala case shows that code points are counted, not bytes: its
// eight kept characters take 24 bytes in UTF-8.
TEST(LeaderboardFormat, PhoneNumbersAreMaskedAndNamesShortened) {
    engine::Log::SetPrintEnabled(false);
    const std::pair<std::string, std::string> phones[] = {
        {"0771234567", "XXXXXX4567"}, {"1234", "1234"}, {"123", "****"}, {"", "****"}, {"12345", "X2345"}};
    for (const auto& [in, out] : phones) EXPECT_EQ(LedarBordUI::FormatPhoneNumber(in), out) << in;
    const std::pair<std::string, std::string> names[] = {
        {"Abeysekara1", "Abeyseka.."}, {"Abeyseka", "Abeyseka"}, {"", "Unknown"}, {"සිංහලනමදිගයි", "සිංහලනමද.."}};
    for (const auto& [in, out] : names) EXPECT_EQ(LedarBordUI::FormatPlayerName(in), out) << in;
    // The capture starts after the loops, which already logged the same warnings, so only the two
    // calls below can satisfy the checks.
    engine::LogCapture log;
    LedarBordUI::FormatPhoneNumber("12");
    LedarBordUI::FormatPlayerName("");
    EXPECT_TRUE(log.Contains("Invalid phone number provided."));
    EXPECT_TRUE(log.Contains("Player name is null or empty."));
}

TEST(LeaderboardFormat, RowsShowMedalsForTheTopThreeAndStopAtTwenty) {
    std::vector<PlayerData> entries;
    for (int i = 1; i <= 35; ++i)
        entries.push_back({i, "07700000" + std::to_string(10 + i), "Player" + std::to_string(i), 40 - i,
                           12500 * i, i % 4, ""});
    // Row 0 is built from i = 1: phone "0770000011" is masked to "XXXXXX0011", 40 - 1 gives 39
    // wins, and 12500 coins are shown as "12.50K". The 35 entries are cut to 20 rows.
    auto rows = BuildLeaderboardRows(entries);
    ASSERT_EQ(rows.size(), 20u);
    // Rank 2 shows a medal and therefore no number. Rank 4 is the first with a number, and it
    // takes badge 3, the one after the three medals.
    EXPECT_EQ(rows[1].rankLabel, "");
    EXPECT_EQ(rows[1].badgeIndex, 1);
    EXPECT_EQ(rows[3].rankLabel, "4");
    EXPECT_EQ(rows[3].badgeIndex, 3);
    EXPECT_EQ(rows[0].phone, "XXXXXX0011");
    EXPECT_EQ(rows[0].name, "Player1");
    EXPECT_EQ(rows[0].wonCount, "39");
    EXPECT_EQ(rows[0].coins, "12.50K");
    EXPECT_EQ(rows[19].rankLabel, "20");
}

TEST(ReportReasons, TickedLabelsAreJoinedInOrder) {
    std::vector<ReasonToggle> boxes = {{"Cheating", true}, {"Spam", false}, {"Bad language", true}};
    EXPECT_EQ(JoinSelectedReasons(boxes), "Cheating, Bad language");
    // With nothing ticked the result is empty, with no stray separator.
    boxes[0].isOn = boxes[2].isOn = false;
    EXPECT_EQ(JoinSelectedReasons(boxes), "");
}

}  // namespace
}  // namespace game
