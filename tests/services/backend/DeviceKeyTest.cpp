// A number belongs to the device whose key first wrote for it: every write for the number (and the
// read of its block list) must carry that key, and what others send changes nothing. Write budgets
// answer 429 with Retry-After.
#include "tests/services/backend/BackendFixture.h"

namespace carrom::testing {
namespace {

const std::string kOwner = "0771100001";
const std::string kOtherKey = "Device " + std::string(64, 'e');

std::string ProfilePush(const std::string& phone, int64_t coins, const std::string& name = "Owner") {
    return MatchBody("Frist User", phone, name, coins, "draw", "FrisUser");
}

TEST_P(BackendTest, WritesForANumberNeedTheKeyThatClaimedItAndOthersChangeNothing) {
    // The first keyed push claims the number.
    ASSERT_EQ(Post(kSave, ProfilePush(kOwner, 5000)).status, 200);
    const std::string block = ordered_json{{"Blocker", kOwner}, {"BlockedContact", "0772"}}.dump();
    const std::string report =
        ordered_json{{"reportingUser", kOwner}, {"reportedUser", "0773"}, {"Reason", "Spam"}}.dump();
    const struct {
        const char* what;
        std::string path, body, authorization;
        int status;
    } refused[] = {
        {"push without a key", kSave, ProfilePush(kOwner, 999999, "Forged"), "", 401},
        {"push with a short key", kSave, ProfilePush(kOwner, 999999, "Forged"), "Device abc", 401},
        {"push in another scheme", kSave, ProfilePush(kOwner, 999999, "Forged"), "Bearer " + std::string(64, 'a'),
         401},
        {"push with another key", kSave, ProfilePush(kOwner, 999999, "Forged"), kOtherKey, 403},
        {"win with another key", kSave, MatchBody("Room_X_1", kOwner, "Forged", 999999, "won"), kOtherKey, 403},
        {"block with another key", kBlock, block, kOtherKey, 403},
        {"block without a key", kBlock, block, "", 401},
        {"report with another key", kReport, report, kOtherKey, 403},
    };
    for (const auto& r : refused) {
        const auto a = PostAs(r.path, r.body, r.authorization);
        EXPECT_EQ(a.status, r.status) << r.what;
        EXPECT_EQ(a.Json()["status"], "error") << r.what;
    }
    const auto p = Profile(kOwner);
    EXPECT_EQ(p["data"]["PlayerName"], "Owner");
    EXPECT_EQ(p["data"]["Coins"], 5000);
    EXPECT_EQ(p["data"]["WonCount"], 0);
    auto store = OpenSameStore();
    EXPECT_EQ(store->ReportCount(), 0);
    EXPECT_TRUE(store->BlockedBy(kOwner).empty());

    // The owner's own writes go through, and only the owner reads the block list back.
    ASSERT_EQ(Post(kBlock, block).status, 200);
    EXPECT_EQ(BlockedList(kOwner).Json()["blockedContacts"], json({"0772"}));
    EXPECT_EQ(BlockedList(kOwner, kOtherKey).status, 403);
    EXPECT_EQ(BlockedList(kOwner, std::string()).status, 401);
    // The key is kept only as a hash.
    const auto stored = store->DeviceKeyHash(kOwner);
    ASSERT_TRUE(stored);
    EXPECT_EQ(DeviceHeaderFor(kOwner).find(*stored), std::string::npos);
}

TEST_P(BackendTest, ANumberFromBeforeKeysIsClaimedByTheFirstKeyedWriteAndAResetFreesIt) {
    // A player stored before device keys existed.
    backend::MatchRecord old;
    old.matchId = "Frist User";
    old.phoneNumber = kOwner;
    old.playerName = "Old";
    old.coins = 1200;
    old.result = "draw";
    old.opponent = "FrisUser";
    OpenSameStore()->SaveMatch(old);
    ASSERT_EQ(Post(kSave, ProfilePush(kOwner, 1300, "Claimed")).status, 200);
    EXPECT_EQ(PostAs(kSave, ProfilePush(kOwner, 1, "Late"), kOtherKey).status, 403);
    EXPECT_EQ(Profile(kOwner)["data"]["PlayerName"], "Claimed");
    EXPECT_NE(ReadLog((server_->Dir() / "backend.log").string()).find("had no device key"), std::string::npos);

    // A reinstalled game has a new key: the operator frees the number, and the new key takes it.
    EXPECT_EQ(server_->Admin({"reset-key", kOwner}), 0);
    ASSERT_EQ(PostAs(kSave, ProfilePush(kOwner, 1300, "Reinstalled"), kOtherKey).status, 200);
    EXPECT_EQ(Post(kSave, ProfilePush(kOwner, 1300, "Old key")).status, 403);
    EXPECT_EQ(Profile(kOwner)["data"]["PlayerName"], "Reinstalled");
}

TEST_P(BackendTest, ReportsBlocksAndReasonsHaveBudgets) {
    const auto report = [&](const std::string& reason) {
        return Post(kReport, ordered_json{{"reportingUser", kOwner}, {"reportedUser", "0773"}, {"Reason", reason}}
                                 .dump());
    };
    EXPECT_EQ(report(std::string(501, 'r')).status, 400);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(report(std::string(500, 'r')).status, 200) << i;
    const auto over = report("one more");
    EXPECT_EQ(over.status, 429);
    EXPECT_GT(std::stoi(over.retryAfter), 0);
    EXPECT_LE(std::stoi(over.retryAfter), 86400);
    EXPECT_EQ(OpenSameStore()->ReportCount(), 20);

    const auto block = [&](int i) {
        return Post(kBlock, ordered_json{{"Blocker", kOwner}, {"BlockedContact", "07" + std::to_string(i)}}.dump())
            .status;
    };
    for (int i = 0; i < 500; ++i) ASSERT_EQ(block(i), 200) << i;
    EXPECT_EQ(block(7), 200);  // a repeat is no new block
    EXPECT_EQ(block(500), 429);
    EXPECT_EQ(BlockedList(kOwner).Json()["blockedContacts"].size(), 500u);
    // Rows a database held before the cap are not all sent back.
    OpenSameStore()->Block(kOwner, "0799");
    EXPECT_EQ(BlockedList(kOwner).Json()["blockedContacts"].size(), 500u);
}

TEST(BackendBudgets, NewNumbersFromOneAddressAreBoundedAndKnownOnesStillWrite) {
    BackendProcess server("", {"--new-numbers-per-hour", "3"});
    httplib::Client c("127.0.0.1", server.Port());
    const auto push = [&](const std::string& phone) {
        auto r = c.Post("/games/carrom/api/v4/save_match_data.php", {{"Authorization", DeviceHeaderFor(phone)}},
                        ProfilePush(phone, 10), "application/json");
        return r ? std::make_pair(r->status, r->get_header_value("Retry-After")) : std::make_pair(0, std::string());
    };
    for (const char* phone : {"0770000001", "0770000002", "0770000003"}) ASSERT_EQ(push(phone).first, 200);
    const auto [status, retry] = push("0770000004");
    EXPECT_EQ(status, 429);
    ASSERT_FALSE(retry.empty());
    EXPECT_GT(std::stoi(retry), 0);
    EXPECT_LE(std::stoi(retry), 3600);
    EXPECT_EQ(push("0770000001").first, 200);
    EXPECT_FALSE(backend::OpenStore(server.Db())->FindPlayer("0770000004"));
}

}  // namespace
}  // namespace carrom::testing
