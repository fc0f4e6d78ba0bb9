// What a hostile or broken client can send, and proof that none of it is stored.
#include "tests/services/backend/BackendFixture.h"

namespace carrom::testing {
namespace {

// The hand-written bodies below repeat this number as a literal, so change them together, or the
// final lookup no longer covers them.
const std::string kPhone = "0775555555";

// Starts from a valid upload and changes one member, so a refusal can only be due to that member.
// A discarded value means "leave the member out", which keeps it distinct from an explicit null.
std::string WithMember(const char* member, const json& value) {
    auto j = ordered_json::parse(MatchBody("room-h", kPhone, "Hostile", 100, "won"));
    if (value.is_discarded())
        j.erase(member);
    else
        j[member] = value;
    return j.dump();
}

TEST_P(BackendTest, BadMatchUploadsAreRefusedAndStoreNothing) {
    const json missing = json(json::value_t::discarded);
    // Several cases depend on exact bytes. Cutting at 40 characters ends inside the phone number,
    // after "07755". 4294967296 is 2^32, one more than an unsigned 32-bit integer holds. The
    // length 3 keeps the zero byte inside the name, and dump() escapes it, so that body is valid
    // JSON and must be refused for its content. C3 opens a two-byte UTF-8 sequence that 28 cannot
    // continue.
    const std::pair<const char*, std::string> cases[] = {
        {"empty body", ""},
        {"not JSON", "MatchId=1&PhoneNumber=2"},
        {"truncated JSON", MatchBody("room-h", kPhone, "Hostile", 100, "won").substr(0, 40)},
        {"array", "[1,2,3]"},
        {"string", "\"hello\""},
        {"missing MatchId", WithMember("MatchId", missing)},
        {"missing xp", WithMember("xp", missing)},
        {"coins as text", WithMember("Coins", "100")},
        {"coins as float", WithMember("Coins", 1.5)},
        {"coins negative", WithMember("Coins", -5)},
        {"coins beyond 32 bits", WithMember("Coins", 4294967296LL)},
        {"name as number", WithMember("PlayerName", 7)},
        {"name as object", WithMember("PlayerName", json{{"a", 1}})},
        {"result unknown", WithMember("Result", "victory")},
        {"empty match id", WithMember("MatchId", "")},
        {"empty phone", WithMember("PhoneNumber", "")},
        {"absurd name", WithMember("PlayerName", std::string(5000, 'a'))},
        {"absurd match id", WithMember("MatchId", std::string(1000, 'm'))},
        {"control character", WithMember("PlayerName", std::string("a\0b", 3))},
        {"invalid UTF-8", R"({"MatchId":"r","PhoneNumber":"0775555555","PlayerName":")" +
                              std::string("\xC3\x28") +
                              R"(","Coins":1,"Result":"won","Opponent":"","avatarIndex":0,"xp":0})"},
        {"lone surrogate escape", R"({"MatchId":"r","PhoneNumber":"0775555555","PlayerName":"\ud800",)"
                                  R"("Coins":1,"Result":"won","Opponent":"","avatarIndex":0,"xp":0})"},
    };
    // Any 4xx passes, so the exact code is left open, but a 5xx or a lost connection (status 0)
    // fails.
    for (const auto& [what, body] : cases) {
        auto a = Upload(body);
        EXPECT_GE(a.status, 400) << what;
        EXPECT_LT(a.status, 500) << what;
        EXPECT_EQ(a.Json()["status"], "error") << what << ": " << a.body;
    }
    // The lookup covers kPhone only; the empty rank list also rules out a player stored under some
    // other number, such as the empty one.
    EXPECT_FALSE(OpenSameStore()->FindPlayer(kPhone).has_value());
    EXPECT_EQ(Get(kRank).Json()["data"], json::array());
}

TEST_P(BackendTest, OversizedBodyIsRefusedWithJson) {
    // The name alone is 1 MiB, so the whole body is larger than that. The block and report
    // addresses get the same match body, and 413 rather than 400 shows that its size is what they
    // refuse.
    std::string huge = MatchBody("room-h", kPhone, std::string(1024 * 1024, 'x'), 1, "won");
    for (const char* path : {kSave, kBlock, kReport}) {
        auto a = Post(path, huge);
        EXPECT_EQ(a.status, 413) << path;
        EXPECT_EQ(a.Json()["status"], "error") << path;
    }
    EXPECT_FALSE(OpenSameStore()->FindPlayer(kPhone).has_value());
}

TEST_P(BackendTest, SqlMetacharactersAreStoredVerbatim) {
    const std::string names[] = {"Robert'); DROP TABLE players;--", "\" OR 1=1 --", "%_\\'", "සිංහල නම"};
    int i = 0;
    for (const auto& name : names) {
        // Gives 0770000010 to 0770000013, one player for each name, so the leaderboard must end up
        // with four rows.
        std::string phone = "07700000" + std::to_string(10 + i++);
        ASSERT_EQ(
            Upload(MatchBody("m'; DELETE FROM match_results;--" + phone, phone, name, 10, "won", "' OR ''='"))
                .status,
            200);
        // An exact comparison: quotes, the LIKE wildcards, the backslash and the Sinhala letters
        // must all come back unchanged.
        EXPECT_EQ(Profile(phone)["data"]["PlayerName"], name);
    }
    // The tables are all still there and each player's win counted.
    EXPECT_EQ(Get(kRank).Json()["data"].size(), 4u);
    EXPECT_EQ(Profile("0770000010")["data"]["WonCount"], 1);
    // A quote in a query value reaches the database only as a value.
    ASSERT_EQ(Post(kBlock, R"({"Blocker":"x' OR '1'='1","BlockedContact":"0772"})").status, 200);
    auto a = BlockedList("x' OR '1'='1");
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.Json()["blockedContacts"], json({"0772"}));
}

TEST_P(BackendTest, BadBlockReportAndQueryValuesAreRefused) {
    // The limits are probed with a Blocker of 100 digits and a Reason of 501 characters.
    // json(...).dump() adds the quotes around that long text.
    const std::pair<const char*, std::string> posts[] = {
        {kBlock, "{}"},
        {kBlock, R"({"Blocker":"0771","BlockedContact":5})"},
        {kBlock, R"({"Blocker":"","BlockedContact":"0772"})"},
        {kBlock, R"({"Blocker":")" + std::string(100, '1') + R"(","BlockedContact":"0772"})"},
        {kReport, R"({"reportingUser":"1","reportedUser":"2"})"},
        {kReport, R"({"reportingUser":"1","reportedUser":"2","Reason":""})"},
        {kReport,
         R"({"reportingUser":"1","reportedUser":"2","Reason":)" + json(std::string(501, 'r')).dump() + "}"},
        {kReport, R"({"reportingUser":1,"reportedUser":"2","Reason":"x"})"},
        {kReport, "not json"},
    };
    for (const auto& [path, body] : posts) {
        auto a = Post(path, body);
        EXPECT_EQ(a.status, 400) << path << " " << body.substr(0, 80);
        EXPECT_EQ(a.Json()["status"], "error");
    }
    // Get sends no Authorization header, so the block list addresses here must be refused for
    // their blocker value and not for a missing key.
    const std::string gets[] = {
        "/games/carrom/api/v6/getBlockedUsers.php",  // no blocker at all
        std::string(kBlocked) + "%C3%28",            // invalid UTF-8 after decoding
        std::string(kBlocked) + std::string(200, '9'),
        std::string(kProfile) + "?phoneNumber=",
        std::string(kProfile),
        std::string(kRank) + "?limit=0",
        std::string(kRank) + "?limit=abc",
        std::string(kRank) + "?limit=100000",
    };
    for (const auto& path : gets) {
        auto a = Get(path);
        EXPECT_EQ(a.status, 400) << path;
        EXPECT_EQ(a.Json()["status"], "error") << path;
    }
    auto store = OpenSameStore();
    // Each report above was refused, so even one stored row means that something was written
    // before the checks were done.
    EXPECT_EQ(store->ReportCount(), 0);
    EXPECT_TRUE(store->BlockedBy("0771").empty());
    EXPECT_EQ(Get("/no/such/path").Json()["status"], "error");
}

}  // namespace
}  // namespace carrom::testing
