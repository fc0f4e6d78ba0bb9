// A match id has two players. What the game really sends (each device its own record, "won" and a
// later "draw" from the winner, the rematch winner's "_Rematch_N" record alone, the profile push)
// counts as before; anyone else claiming a match counts for no one.
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "tests/services/backend/BackendFixture.h"

namespace carrom::testing {
namespace {

struct Sent {
    const char* matchId;
    const char* phone;
    const char* result;
};

TEST_P(BackendTest, AMatchHasTwoPlayersAndAWinClaimedTwiceCountsForNoOne) {
    const Sent uploads[] = {
        // An honest match, then a third number claiming it too.
        {"Room_COLOMBO_1001", "0771000001", "won"},
        {"Room_COLOMBO_1001", "0771000002", "lost"},
        {"Room_COLOMBO_1001", "0771000003", "won"},
        // Both players claim the win.
        {"Room_KANDY_2002", "0771000004", "won"},
        {"Room_KANDY_2002", "0771000005", "won"},
        // Five numbers claim one match.
        {"Room_GALLE_3003", "0771000006", "won"},
        {"Room_GALLE_3003", "0771000007", "won"},
        {"Room_GALLE_3003", "0771000008", "won"},
        {"Room_GALLE_3003", "0771000009", "won"},
        {"Room_GALLE_3003", "0771000010", "won"},
        // The winner's "won" and, on leaving, "draw"; then a rematch the other player wins, whose
        // record alone carries the suffix (the loser's repeats the bare id).
        {"Room_ELLA_4004", "0771000011", "won"},
        {"Room_ELLA_4004", "0771000012", "lost"},
        {"Room_ELLA_4004", "0771000011", "draw"},
        {"Room_ELLA_4004_Rematch_1", "0771000012", "won"},
        {"Room_ELLA_4004", "0771000011", "lost"},
    };
    for (const auto& u : uploads) {
        ASSERT_EQ(Upload(MatchBody("Frist User", u.phone, "P", 100, "draw", "FrisUser")).status, 200);
        auto a = Upload(MatchBody(u.matchId, u.phone, "P", 100, u.result));
        ASSERT_EQ(a.status, 200) << u.matchId << " " << u.phone;
        EXPECT_EQ(a.Json()["status"], "success");
    }
    const std::pair<const char*, int> wins[] = {
        {"0771000001", 1}, {"0771000002", 0}, {"0771000003", 0}, {"0771000004", 0},
        {"0771000005", 0}, {"0771000006", 0}, {"0771000007", 0}, {"0771000008", 0},
        {"0771000009", 0}, {"0771000010", 0}, {"0771000011", 1}, {"0771000012", 1},
    };
    for (const auto& [phone, n] : wins) EXPECT_EQ(Profile(phone)["data"]["WonCount"], n) << phone;
    // The win taken back moved its player down again: ranks and the leaderboard agree.
    auto board = Get(kRank).Json()["data"];
    ASSERT_EQ(board.size(), 12u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(board[i]["WonCount"], 1) << i;
    // Behind the three winners, the rest by coins (all alike) and then by who came first: 02, 03, 04.
    EXPECT_EQ(Profile("0771000004")["data"]["Rank"], 6);
    EXPECT_EQ(Profile("0771000005")["data"]["Rank"], 7);

    auto store = OpenSameStore();
    auto disputed = [&](const char* matchId) {
        std::vector<std::string> out;
        for (const auto& m : store->MatchRecords(matchId))
            if (m.disputed) out.push_back(m.phoneNumber);
        return out;
    };
    EXPECT_EQ(disputed("Room_COLOMBO_1001"), std::vector<std::string>{"0771000003"});
    EXPECT_EQ(disputed("Room_KANDY_2002"), (std::vector<std::string>{"0771000004", "0771000005"}));
    EXPECT_EQ(disputed("Room_GALLE_3003").size(), 5u);
    EXPECT_TRUE(disputed("Room_ELLA_4004").empty());
    EXPECT_TRUE(disputed("Room_ELLA_4004_Rematch_1").empty());
    EXPECT_EQ(store->MatchRecords("Room_COLOMBO_1001").size(), 3u);  // the third record is kept
    EXPECT_TRUE(store->MatchRecords("Frist User").empty());          // profile pushes are no match
}

// Room names come back: a pair playing in a name used a while ago plays a match of its own.
TEST(MatchWindow, ARoomNameUsedAgainAfterTheWindowIsANewMatch) {
    std::vector<std::string> specs;
    const auto dir = std::filesystem::temp_directory_path() / ("carrom-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    specs.push_back("sqlite:" + (dir / "w.sqlite").string());
    std::unique_ptr<PgTestDatabase> pg;
    if (PgTestDatabase::ServerUri()) {
        pg = std::make_unique<PgTestDatabase>();
        specs.push_back(pg->Uri());
    }
    backend::StoreOptions options;
    // Wide enough that a loaded machine never splits one pair's records, which are written at once.
    options.matchWindowSeconds = 3;
    std::vector<std::unique_ptr<backend::Store>> stores;
    for (const auto& spec : specs) stores.push_back(backend::OpenStore(spec, options));
    auto save = [](backend::Store& s, const char* phone, const char* result) {
        backend::MatchRecord r;
        r.matchId = "Room_JAFFNA_5005";
        r.phoneNumber = phone;
        r.playerName = "P";
        r.result = result;
        return s.SaveMatch(r);
    };
    for (auto& s : stores) {
        save(*s, "0772000001", "won");
        save(*s, "0772000002", "lost");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(4500));
    for (auto& s : stores) {
        EXPECT_EQ(save(*s, "0772000003", "won").after.wonCount, 1);
        EXPECT_EQ(save(*s, "0772000004", "won").after.wonCount, 0);  // but this pair did claim it twice
        EXPECT_EQ(s->FindPlayer("0772000001")->standing.wonCount, 1);
        int disputed = 0;
        for (const auto& m : s->MatchRecords("Room_JAFFNA_5005")) disputed += m.disputed;
        EXPECT_EQ(disputed, 2);
    }
    stores.clear();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace carrom::testing
