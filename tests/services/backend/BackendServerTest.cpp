// Round trips of every request the game sends, against a running carrom-backend.
#include <atomic>
#include <thread>

#include "tests/services/backend/BackendFixture.h"

namespace carrom::testing {
namespace {

// The member names are part of the contract, odd spelling and capitals included, because a client
// looks them up by exactly these strings.
TEST_P(BackendTest, DirectoryNamesEveryAddressOnThePublicUrl) {
    auto a = Get("/games/lk/carrom/v1/backend/endpoints.json");
    ASSERT_EQ(a.status, 200);
    auto j = a.Json();
    const std::string base = server_->Url() + "/games/carrom/";
    const std::pair<const char*, std::string> addresses[] = {
        {"SaveMAtchDataapiUrl", base + "api/v4/save_match_data.php"},
        {"LedarBordRankapiUrl", base + "api/v5/getRank.php"},
        {"PlayerProfileUrl", base + "api/v4/getPlayerProfile3.php"},
        {"getWinnerNextapiUrl", base + "api/v3/getWinnerNext.json"},
        {"getPreviousWinners", base + "api/v3/getPreviousWinners.json"},
        {"privacyLink", base + "Privacy.html"},
        {"termsLink", base + "Terms.php"},
        {"ContactLink", base + "ContactUs.html"},
        {"blockUserUrl", base + "api/v6/blockUser.php"},
        {"getBlockedUsersUrl", base + "api/v6/getBlockedUsers.php?blocker="},
        {"ReportuserUrl", base + "api/v6/reportUser.php"},
    };
    // value() gives an empty string for a missing member, so a missing address shows up as a
    // mismatch under its own name, and the loop goes on to the rest.
    for (const auto& [member, url] : addresses) EXPECT_EQ(j.value(member, ""), url) << member;
    for (const char* link : {"ReatUS", "LikeUs", "ShareURL"}) EXPECT_TRUE(j[link].is_string()) << link;
    EXPECT_TRUE(j["getPlayStoreMarketVersion"].is_number());
    EXPECT_TRUE(j["rateStatus"].is_number_integer());

    // Every address the directory names is served by this server.
    httplib::Client follow("127.0.0.1", server_->Port());
    // Only addresses that answer a plain GET are followed; saving, blocking and reporting need a
    // POST, and the profile and block list need a number.
    for (const char* member : {"privacyLink", "termsLink", "ContactLink", "ReatUS", "getWinnerNextapiUrl",
                               "getPreviousWinners", "LedarBordRankapiUrl"}) {
        std::string url = j[member];
        auto r = follow.Get(url.substr(server_->Url().size()).c_str());
        ASSERT_TRUE(r) << member;
        EXPECT_EQ(r->status, 200) << member;
    }
}

// A plain TEST, not tied to the storage parameter, so it runs once, on SQLite. Both servers are
// alive together, each with its own port and folder.
TEST(BackendDirectory, NamesTheRelaysDoorsItIsToldOfAndNoneOtherwise) {
    BackendProcess told("", {"--relay", "127.0.0.1:5055", "--relay-websocket", "ws://127.0.0.1:5056"});
    httplib::Client c("127.0.0.1", told.Port());
    auto r = c.Get("/games/lk/carrom/v1/backend/endpoints.json");
    ASSERT_TRUE(r);
    auto j = json::parse(r->body);
    EXPECT_EQ(j.value("relayAddress", ""), "127.0.0.1:5055");
    EXPECT_EQ(j.value("relayWebSocketUrl", ""), "ws://127.0.0.1:5056");
    EXPECT_TRUE(j.contains("SaveMAtchDataapiUrl"));  // the other members stay as they were

    BackendProcess untold;
    httplib::Client u("127.0.0.1", untold.Port());
    r = u.Get("/games/lk/carrom/v1/backend/endpoints.json");
    ASSERT_TRUE(r);
    j = json::parse(r->body);
    // The members must be absent altogether; an empty string would not do.
    EXPECT_FALSE(j.contains("relayAddress"));
    EXPECT_FALSE(j.contains("relayWebSocketUrl"));
}

TEST_P(BackendTest, AdminSettingsReachTheDirectory) {
    // The setting is written by a separate admin process into the same database, so the running
    // server has to pick it up without a restart.
    ASSERT_EQ(server_->Admin({"set", "market_version", "1.5"}), 0);
    ASSERT_EQ(server_->Admin({"set", "rate_status", "1"}), 0);
    ASSERT_EQ(server_->Admin({"set", "store_link", "https://example.org/store"}), 0);
    auto j = Get("/games/lk/carrom/v1/backend/endpoints.json").Json();
    EXPECT_FLOAT_EQ(j["getPlayStoreMarketVersion"].get<float>(), 1.5f);
    EXPECT_EQ(j["rateStatus"], 1);
    EXPECT_EQ(j["ReatUS"], "https://example.org/store");
    // An unknown key must make the admin command fail, so that a mistyped setting is noticed.
    EXPECT_NE(server_->Admin({"set", "no_such_key", "x"}), 0);
}

// Follows one player's win count through a repeat, an opponent's record, a rematch and a draw. The
// final 3 comes from room-1, room-2 and room-2_Rematch_1: the repeat of room-1 and the draw in
// room-3 add nothing.
TEST_P(BackendTest, UploadCreatesProfileAndWinsCountOncePerMatch) {
    auto first = Upload(MatchBody("room-1", "0771111111", "Nimal", 5250, "won", "0772222222", 3, 150));
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.Json()["status"], "success");
    // The same record sent again (a retry, a replay) changes nothing.
    ASSERT_EQ(Upload(MatchBody("room-1", "0771111111", "Nimal", 5250, "won", "0772222222", 3, 150)).status,
              200);

    auto p = Profile("0771111111");
    ASSERT_EQ(p["status"], "success");
    // A reference into p, so p has to outlive it. Binding a reference straight to
    // Profile(...)["data"] would leave it dangling, which is why other tests copy the value.
    const auto& d = p["data"];
    EXPECT_EQ(d["PhoneNumber"], "0771111111");
    EXPECT_EQ(d["PlayerName"], "Nimal");
    EXPECT_EQ(d["Coins"], 5250);
    EXPECT_EQ(d["avatarIndex"], 3);
    EXPECT_EQ(d["xp"], 150);
    EXPECT_EQ(d["WonCount"], 1);
    EXPECT_EQ(d["Rank"], 1);

    // The other device's record of the same match pairs with it; a loss adds no win.
    ASSERT_EQ(Upload(MatchBody("room-1", "0772222222", "Sunil", 4750, "lost", "0771111111")).status, 200);
    EXPECT_EQ(Profile("0772222222")["data"]["WonCount"], 0);
    // Same player, new match id, so this win counts. The rematch on the next line has an id of its
    // own too and counts separately.
    ASSERT_EQ(Upload(MatchBody("room-2", "0771111111", "Nimal", 5500, "won")).status, 200);
    ASSERT_EQ(Upload(MatchBody("room-2_Rematch_1", "0771111111", "Nimal", 5750, "won")).status, 200);
    ASSERT_EQ(Upload(MatchBody("room-3", "0771111111", "Nimal", 5750, "draw")).status, 200);
    EXPECT_EQ(Profile("0771111111")["data"]["WonCount"], 3);
}

// All the pushes share one match id while their values change, so the server must not drop them as
// repeats of a stored result. The win in room-9 sits between them to show that a later push
// neither adds to the count nor resets it.
TEST_P(BackendTest, ProfilePushUpdatesTheProfileWithoutCountingAResult) {
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(
            Upload(MatchBody("Frist User", "0773333333", "Kasun", 6000 + i, "draw", "FrisUser", i, 10 * i))
                .status,
            200);
    ASSERT_EQ(Upload(MatchBody("room-9", "0773333333", "Kasun", 7000, "won")).status, 200);
    ASSERT_EQ(
        Upload(MatchBody("Frist User", "0773333333", "Kasun K", 7100, "draw", "FrisUser", 4, 60)).status,
        200);
    // Every value must come from the last push: coins went 6002, 7000, 7100 and the avatar went
    // from 2 to 4. The count of 1 is from room-9 alone.
    auto d = Profile("0773333333")["data"];
    EXPECT_EQ(d["PlayerName"], "Kasun K");
    EXPECT_EQ(d["Coins"], 7100);
    EXPECT_EQ(d["avatarIndex"], 4);
    EXPECT_EQ(d["WonCount"], 1);
}

TEST_P(BackendTest, RankFollowsWinsThenCoinsAndMatchesTheLeaderboard) {
    struct P {
        const char* phone;
        int wins;
        int coins;
    };
    // Chosen so that neither coins alone nor the order of insertion gives the right answer:
    // 0700000004 has the most coins but no wins and comes last, and the ties at three wins and at
    // one win can be settled only by coins.
    const P players[] = {{"0700000001", 1, 9000},
                         {"0700000002", 3, 100},
                         {"0700000003", 1, 9500},
                         {"0700000004", 0, 99999},
                         {"0700000005", 3, 200}};
    for (const auto& p : players) {
        // This draw creates the profile without a win. Without it 0700000004, which has no wins to
        // upload, would not exist at all.
        ASSERT_EQ(Upload(MatchBody("Frist User", p.phone, "P", p.coins, "draw", "FrisUser")).status, 200);
        // Each win from a match of its own: one match id has one winner.
        for (int w = 0; w < p.wins; ++w)
            ASSERT_EQ(Upload(MatchBody(std::string(p.phone) + "-m" + std::to_string(w), p.phone, "P", p.coins,
                                       "won"))
                          .status,
                      200);
    }
    // Three wins come first, with 200 coins ahead of 100, then one win, with 9500 ahead of 9000,
    // then none. The leaderboard loop below uses this same order, so entry i must hold rank i + 1.
    const std::pair<const char*, int> expected[] = {
        {"0700000005", 1}, {"0700000002", 2}, {"0700000003", 3}, {"0700000001", 4}, {"0700000004", 5}};
    for (const auto& [phone, rank] : expected) EXPECT_EQ(Profile(phone)["data"]["Rank"], rank) << phone;

    auto board = Get(kRank).Json();
    ASSERT_EQ(board["data"].size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const auto& row = board["data"][i];
        EXPECT_EQ(row["Rank"], i + 1);
        // Other players' numbers are never handed out whole.
        std::string phone = expected[i].first;
        // Only the last four digits stay visible: 0700000005 is listed as XXXXXX0005.
        EXPECT_EQ(row["PhoneNumber"], "XXXXXX" + phone.substr(6));
        for (const char* m : {"PlayerName", "UpdatedAt"}) EXPECT_TRUE(row[m].is_string()) << m;
        for (const char* m : {"WonCount", "Coins", "avatarIndex"})
            EXPECT_TRUE(row[m].is_number_integer()) << m;
    }

    // A player who gains wins moves up, and everyone passed moves down by one.
    for (int w = 0; w < 3; ++w)
        ASSERT_EQ(Upload(MatchBody("x" + std::to_string(w), "0700000004", "P", 99999, "won")).status, 200);
    // Three new wins bring 0700000004 level with the two leaders, and its 99999 coins put it ahead
    // of their 200 and 100. The former leader moves from 1 to 2.
    EXPECT_EQ(Profile("0700000004")["data"]["Rank"], 1);
    EXPECT_EQ(Profile("0700000005")["data"]["Rank"], 2);
    EXPECT_EQ(Get(std::string(kRank) + "?limit=2").Json()["data"].size(), 2u);
}

TEST_P(BackendTest, ConcurrentUploadsCountEachWinOnceAndKeepRanksInStep) {
    // Eight clients at once, each sending every record twice; saves are grouped into shared commits.
    constexpr int kClients = 8, kMatches = 12;
    std::vector<std::thread> clients;
    std::atomic<int> failures{0};
    // c is captured by value because the loop goes on changing it. Everything else is captured by
    // reference, which holds because all threads are joined before those locals go out of scope.
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            // Each thread needs its own client: a shared one would send its requests one after
            // another, and the server would never see them overlap.
            httplib::Client cli("127.0.0.1", server_->Port());
            for (int m = 0; m < kMatches; ++m)
                for (int again = 0; again < 2; ++again) {
                    // Spreads each client over the same four numbers, 0790000010 to 0790000013, so
                    // different clients write for one player at the same time. Client 1 at match 2
                    // gives (1 + 2) % 4 = 3, which is 0790000013.
                    const std::string phone = "07900000" + std::to_string(10 + (c + m) % 4);
                    auto r = cli.Post(kSave, {{"Authorization", DeviceHeaderFor(phone)}},
                                      MatchBody("c" + std::to_string(c) + "m" + std::to_string(m), phone, "P",
                                                100 * m, m % 3 ? "won" : "lost"),
                                      "application/json");
                    // Failures are counted and checked after the join, because an ASSERT in here
                    // would leave only this lambda, not the test.
                    if (!r || r->status != 200) ++failures;
                }
        });
    for (auto& t : clients) t.join();
    EXPECT_EQ(failures, 0);
    int total = 0;
    for (int p = 0; p < 4; ++p)
        total += Profile("07900000" + std::to_string(10 + p))["data"]["WonCount"].get<int>();
    // Matches 0, 3, 6 and 9 are losses, which leaves 8 wins for each client and 64 in total.
    // Counting the repeats as well would give 128.
    EXPECT_EQ(total, kClients * 8);  // 8 of every 12 matches are wins
    auto board = Get(kRank).Json()["data"];
    ASSERT_EQ(board.size(), 4u);
    // Every player ends with 16 wins, so the order rests on coins, and those depend on which
    // upload landed last. The expected order is therefore read from the list, and each profile
    // must agree with it, ties included.
    for (size_t i = 0; i < 4; ++i) {
        std::string last4 = board[i]["PhoneNumber"].get<std::string>().substr(6);
        // Rebuilds the full number from the masked one: XXXXXX0012 gives "0012", and with the
        // common prefix that is 0790000012.
        EXPECT_EQ(Profile("079000" + last4)["data"]["Rank"], i + 1) << last4;
    }
}

TEST_P(BackendTest, PlayersSeededWhileTheServerRunsTakeTheirPlacesInTheRank) {
    ASSERT_EQ(Upload(MatchBody("a", "0710000001", "A", 10, "won")).status, 200);
    // Asking for the rank before the seeding matters: the server has then already ranked this
    // player first, and the check at the end shows that it does not hold on to that.
    EXPECT_EQ(Profile("0710000001")["data"]["Rank"], 1);
    // Another process writes the players straight into the database.
    ASSERT_EQ(server_->Admin({"seed-players", "30"}), 0);
    // A limit of 100 leaves room for all 31 players, so this player is on the list wherever the
    // seeding puts it.
    auto board = Get(std::string(kRank) + "?limit=100").Json()["data"];
    int listed = 0;
    for (const auto& row : board)
        if (row["PhoneNumber"] == "XXXXXX0001") listed = row["Rank"].get<int>();
    // listed stays 0 if the player is not found, which fails here too. Otherwise at least one
    // seeded player must rank above one win and ten coins, or the test would prove nothing.
    ASSERT_GT(listed, 1);
    EXPECT_EQ(Profile("0710000001")["data"]["Rank"], listed) << "the profile and the list agree";
}

TEST_P(BackendTest, RankSurvivesARestart) {
    ASSERT_EQ(Upload(MatchBody("a", "0710000001", "A", 10, "won")).status, 200);
    ASSERT_EQ(Upload(MatchBody("b", "0710000002", "B", 10, "won")).status, 200);
    ASSERT_EQ(Upload(MatchBody("c", "0710000002", "B", 10, "won")).status, 200);
    // The path or URI is passed on as it is, so the second server opens the existing database
    // instead of making a fresh one. Its own folder then holds only its logs.
    std::string db = server_->Db();
    client_.reset();
    // A second server on the same file builds its rank order from what is stored.
    BackendProcess again(db);
    httplib::Client c("127.0.0.1", again.Port());
    auto r = c.Get("/games/carrom/api/v4/getPlayerProfile3.php?phoneNumber=0710000001");
    ASSERT_TRUE(r);
    // B has two wins against A's one, with equal coins, so A must come second. A server that had
    // not loaded the stored players could not give this rank.
    EXPECT_EQ(json::parse(r->body)["data"]["Rank"], 2);
}

TEST_P(BackendTest, UnknownPlayerIsNotFound) {
    // The number is well formed but belongs to nobody, hence 404; a missing or empty number gets
    // 400.
    auto a = Get(std::string(kProfile) + "?phoneNumber=0799999999");
    EXPECT_EQ(a.status, 404);
    EXPECT_EQ(a.Json()["status"], "error");
}

TEST_P(BackendTest, NumberWithPlusSurvivesPercentEncoding) {
    ASSERT_EQ(Upload(MatchBody("m", "+94771234567", "Plus", 1, "won")).status, 200);
    // Profile() percent-encodes the number, so the plus travels as %2B.
    EXPECT_EQ(Profile("+94771234567")["data"]["PhoneNumber"], "+94771234567");
    // A client that appends the number as it is, plus sign and all, finds the same player.
    client_->set_url_encode(false);
    EXPECT_EQ(Get(std::string(kProfile) + "?phoneNumber=+94771234567").Json()["data"]["PhoneNumber"],
              "+94771234567");
}

TEST_P(BackendTest, BlockListIsKeptPerBlocker) {
    auto block = [&](const char* blocker, const char* blocked) {
        return Post(kBlock, ordered_json{{"Blocker", blocker}, {"BlockedContact", blocked}}.dump()).status;
    };
    ASSERT_EQ(block("0771000000", "0772000000"), 200);
    ASSERT_EQ(block("0771000000", "0773000000"), 200);
    ASSERT_EQ(block("0771000000", "0772000000"), 200);  // twice is still once
    // Blocking works one way: this entry must appear in the list of 0774000000 and leave the list
    // of 0771000000 alone.
    ASSERT_EQ(block("0774000000", "0771000000"), 200);

    auto mine = BlockedList("0771000000").Json();
    EXPECT_EQ(mine["status"], "success");
    // Array comparison depends on order, so this also fixes the order of the list, besides the
    // repeat being kept once.
    EXPECT_EQ(mine["blockedContacts"], json({"0772000000", "0773000000"}));
    EXPECT_EQ(BlockedList("0774000000").Json()["blockedContacts"], json({"0771000000"}));
    auto nobody = BlockedList("0775000000").Json();
    EXPECT_EQ(nobody["status"], "success");
    // A number that has blocked nobody gets success and an empty array, not an error or null.
    EXPECT_EQ(nobody["blockedContacts"], json::array());
}

TEST_P(BackendTest, ReportIsStoredAndAnsweredInTheCompactForm) {
    auto a = Post(kReport, ordered_json{{"reportingUser", "0771000000"},
                                        {"reportedUser", "0772000000"},
                                        {"Reason", "Cheating, Bad language"}}
                               .dump());
    ASSERT_EQ(a.status, 200);
    // The game accepts a report only when these exact characters appear in the answer.
    EXPECT_NE(a.body.find("\"status\":\"success\""), std::string::npos) << a.body;
    // A report that names nobody is refused and not kept.
    auto empty = Post(kReport, R"({"reportingUser":"0771000000","reportedUser":"","Reason":"Spam"})");
    EXPECT_EQ(empty.status, 400);
    // The message has to name the member at fault, so a bare 400 is not enough.
    EXPECT_NE(empty.body.find("reportedUser"), std::string::npos) << empty.body;
    // Counted in the database itself: the accepted report is there and the refused one is not.
    EXPECT_EQ(OpenSameStore()->ReportCount(), 1);
}

TEST_P(BackendTest, PrizeAndWinnersComeFromTheDatabase) {
    // Before any admin command the server must already answer with usable defaults: some text for
    // the prize, an image of its own and an empty list of winners.
    auto prize = Get("/games/carrom/api/v3/getWinnerNext.json").Json();
    EXPECT_TRUE(prize["details"].is_string());
    EXPECT_EQ(prize["url"], server_->Url() + "/games/carrom/images/prize.png");
    EXPECT_EQ(Get("/games/carrom/api/v3/getPreviousWinners.json").Json()["winners"], json::array());

    ASSERT_EQ(server_->Admin(
                  {"set-prize", "--details", "<b>A new bat</b>", "--url", "https://cdn.example/bat.png"}),
              0);
    ASSERT_EQ(server_->Admin({"add-winner", "--name", "Amal", "--month", "November", "--woncount", "42"}), 0);
    ASSERT_EQ(server_->Admin({"add-winner", "--name", "Saman", "--month", "October", "--woncount", "40",
                              "--image", "https://cdn.example/s.png"}),
              0);
    prize = Get("/games/carrom/api/v3/getWinnerNext.json").Json();
    EXPECT_EQ(prize["details"], "<b>A new bat</b>");
    EXPECT_EQ(prize["url"], "https://cdn.example/bat.png");
    auto winners = Get("/games/carrom/api/v3/getPreviousWinners.json").Json()["winners"];
    // Winners come back in the order they were added, so Amal is first and the indexes below rely
    // on that.
    ASSERT_EQ(winners.size(), 2u);
    EXPECT_EQ(winners[0]["name"], "Amal");
    EXPECT_EQ(winners[0]["woncount"], 42);
    EXPECT_EQ(winners[0]["month"], "November");
    // Amal was added without --image, so the server fills in its own picture under the public URL,
    // while Saman's given address is passed through unchanged.
    EXPECT_EQ(winners[0]["image"], server_->Url() + "/games/carrom/images/winner.png");
    EXPECT_EQ(winners[0]["giftimage"], server_->Url() + "/games/carrom/images/gift.png");
    EXPECT_EQ(winners[1]["image"], "https://cdn.example/s.png");
    ASSERT_EQ(server_->Admin({"clear-winners"}), 0);
    EXPECT_EQ(Get("/games/carrom/api/v3/getPreviousWinners.json").Json()["winners"], json::array());
}

TEST_P(BackendTest, ImagesArePngAndPagesAreHtml) {
    for (const char* name : {"prize", "prize-other", "winner", "gift"}) {
        auto a = Get(std::string("/games/carrom/images/") + name + ".png");
        ASSERT_EQ(a.status, 200) << name;
        EXPECT_EQ(a.contentType, "image/png");
        // These eight bytes are the PNG signature. The explicit length makes the comparison cover
        // exactly those bytes, and a shorter body simply fails to match.
        EXPECT_EQ(a.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
    EXPECT_EQ(Get("/games/carrom/images/none.png").status, 404);
    for (const char* page : {"Privacy.html", "Terms.php", "ContactUs.html", "index.html"}) {
        auto a = Get(std::string("/games/carrom/") + page);
        EXPECT_EQ(a.status, 200) << page;
        // Searches within the header instead of comparing it whole, so a charset after the type is
        // accepted.
        EXPECT_NE(a.contentType.find("text/html"), std::string::npos) << page;
    }
}

// Runs every TEST_P of the suite once per value and uses the value as the suffix of the test name.
// The strings are compared in SetUp, where anything other than "postgresql" means SQLite. The
// instantiation belongs to the suite, so the hostile input tests linked into the same program run
// under it too.
INSTANTIATE_TEST_SUITE_P(Storage, BackendTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace carrom::testing
