// Two carrom-backend nodes on one PostgreSQL database and one Redis rank order, as a cluster runs.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "services/backend/BackendPaths.h"
#include "services/backend/PostgresConnection.h"
#include "services/backend/Store.h"
#include "services/redis/RedisConnection.h"
#include "tests/services/backend/BackendProcess.h"
#include "tests/services/backend/TestDatabase.h"
#include "tests/services/redis/RedisProcess.h"

namespace carrom::testing {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// What the leaderboard should say, kept beside the servers: more wins, then more coins, then the
// player who came first.
struct Expected {
    // The order field is the player's place in the sequence of Add calls. It stands in for the
    // database id in ties, so players must be added in the order in which their first uploads are
    // sent.
    struct Player {
        std::string phone, name;
        int64_t won = 0, coins = 0;
        int order = 0;
    };
    std::vector<Player> players;

    // The reference points into the vector and holds until the next Add, which may move the
    // players.
    Player& Add(const std::string& phone, const std::string& name, int64_t coins) {
        players.push_back({phone, name, 0, coins, static_cast<int>(players.size())});
        return players.back();
    }
    // Sorts pointers and leaves players in the order they were added. The pointers are good as
    // long as no player is added.
    std::vector<const Player*> Order() const {
        std::vector<const Player*> out;
        for (const auto& p : players) out.push_back(&p);
        std::sort(out.begin(), out.end(), [](const Player* a, const Player* b) {
            if (a->won != b->won) return a->won > b->won;
            if (a->coins != b->coins) return a->coins > b->coins;
            // No two players share an order value, so ties cannot remain and the sorted result is
            // the same each time.
            return a->order < b->order;
        });
        return out;
    }
    // Ranks start at 1, and a phone that is not in the list gives 0.
    int64_t RankOf(const std::string& phone) const {
        const auto order = Order();
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i]->phone == phone) return static_cast<int64_t>(i) + 1;
        return 0;
    }
};

// Runs two backend nodes on one database and one Redis, with one HTTP client for each. The node
// argument of the helpers is an index into both nodes_ and clients_. Tests change an Expected
// beside each upload and then compare every node with it.
class SharedRankTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp returns at once and the test body does not run, so the pointers below
        // may stay empty in that case.
        if (!PgTestDatabase::ServerUri())
            GTEST_SKIP() << "CARROM_TEST_PG is not set: no PostgreSQL for the shared-rank tests";
        if (!RedisProcess::Binary()) GTEST_SKIP() << "redis-server is not installed (scripts/setup installs it)";
        pg_ = std::make_unique<PgTestDatabase>();
        redis_ = std::make_unique<RedisProcess>();
        // Both nodes get the same database and the same rank order, so a write through one has to
        // show in the answers of the other.
        for (int i = 0; i < 2; ++i) {
            nodes_.push_back(std::make_unique<BackendProcess>(pg_->Uri(), Rank()));
            clients_.push_back(std::make_unique<httplib::Client>("127.0.0.1", nodes_.back()->Port()));
            clients_.back()->set_read_timeout(10);
        }
    }
    std::vector<std::string> Rank() const { return {"--rank", redis_->Url()}; }

    // Sends the balance held in p, so the caller sets p.coins first. The win count is not sent:
    // the server derives it from the results, and the caller raises p.won to match. The header
    // carries the device key for that phone, and no reply at all gives 0.
    int Upload(int node, const std::string& matchId, const Expected::Player& p, const std::string& result) {
        const auto body = ordered_json{{"MatchId", matchId}, {"PhoneNumber", p.phone}, {"PlayerName", p.name},
                                       {"Coins", p.coins},   {"Result", result},       {"Opponent", "0700000000"},
                                       {"avatarIndex", 1},   {"xp", 10}}
                              .dump();
        auto r = clients_[node]->Post(std::string("/") + backend::paths::kSaveMatch,
                                      {{"Authorization", DeviceHeaderFor(p.phone)}}, body, "application/json");
        return r ? r->status : 0;
    }
    // The profile's rank, or -status when there is none.
    int64_t ProfileRank(int node, const std::string& phone) {
        auto r = clients_[node]->Get(std::string("/") + backend::paths::kProfile + "?phoneNumber=" + phone);
        if (!r) return 0;
        // The sign keeps errors apart from ranks: a 503 comes back as -503, while a real rank is
        // at least 1.
        if (r->status != 200) return -r->status;
        return json::parse(r->body)["data"]["Rank"].get<int64_t>();
    }
    std::vector<std::string> TopNames(int node) {
        auto r = clients_[node]->Get(std::string("/") + backend::paths::kLeaderboard);
        std::vector<std::string> names;
        // A failed request gives an empty list, which cannot equal the names of a test that has
        // players.
        if (!r || r->status != 200) return names;
        const json board = json::parse(r->body);
        for (const auto& row : board["data"]) names.push_back(row["PlayerName"]);
        return names;
    }
    // Every node answers every player's rank and the top list as the expectation says.
    void ExpectAgreement(const Expected& e, const std::string& when) {
        std::vector<std::string> names;
        for (const auto* p : e.Order()) names.push_back(p->name);
        for (int node = 0; node < 2; ++node) {
            EXPECT_EQ(TopNames(node), names) << when << ", node " << node;
            for (const auto& p : e.players)
                EXPECT_EQ(ProfileRank(node, p.phone), e.RankOf(p.phone)) << when << ", node " << node << ", " << p.name;
        }
    }
    // Polls until every node answers as the expectation says (a node rebuilding answers 503 or old ranks).
    bool SettlesTo(const Expected& e, int seconds) {
        std::vector<std::string> names;
        for (const auto* p : e.Order()) names.push_back(p->name);
        // The steady clock is used so that a change of the system time cannot shorten or stretch
        // the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // One mismatch makes all false, which skips the remaining requests of the round and
            // goes to the pause. Ranks are what is polled here, so callers follow up with
            // ExpectAgreement to check the top list too.
            bool all = true;
            for (int node = 0; node < 2 && all; ++node)
                for (const auto& p : e.players) all = all && ProfileRank(node, p.phone) == e.RankOf(p.phone);
            if (all) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Runs the admin command as a process of its own against the same database and Redis while
    // both nodes keep serving.
    int AdminWithRank(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {CARROM_BACKEND_BIN, "admin", "--db", pg_->Uri(), "--rank", redis_->Url()};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, (nodes_[0]->Dir() / "admin.log").string()).exitCode;
    }

    Expected SixPlayers() {
        Expected e;
        // The coins are 0, 100, 200, 0, 100, 200, so each balance is shared by two players and the
        // tie break is in use from the start. The order is Player 2, 5, 1, 4, 0, 3. Uploads
        // alternate between the nodes but go one at a time, so the database ids follow the order
        // of Add.
        for (int i = 0; i < 6; ++i) {
            auto& p = e.Add("07100000" + std::to_string(10 + i), "Player " + std::to_string(i), 100 * (i % 3));
            // EXPECT_EQ is needed because ASSERT_EQ returns without a value, which does not
            // compile in a function that returns Expected.
            EXPECT_EQ(Upload(i % 2, backend::Store::kProfilePushMatchId, p, "draw"), 200);
        }
        return e;
    }

    // Members are destroyed in reverse order: clients, then nodes, then Redis and the database.
    // The nodes therefore stop while the services they use are still there.
    std::unique_ptr<PgTestDatabase> pg_;
    std::unique_ptr<RedisProcess> redis_;
    std::vector<std::unique_ptr<BackendProcess>> nodes_;
    std::vector<std::unique_ptr<httplib::Client>> clients_;
};

TEST_F(SharedRankTest, RanksAndTopListAgreeOnBothNodesAfterEachWriteToEither) {
    Expected e = SixPlayers();
    ExpectAgreement(e, "after the profile pushes");
    // A fixed seed gives the same rounds on each run, so a failing round number can be reproduced.
    std::mt19937 rng(15);
    for (int round = 0; round < 16; ++round) {
        auto& p = e.players[rng() % e.players.size()];
        const bool won = rng() % 3 != 0;
        // Few coin values, so equal standings (and the first-come tie break) happen.
        p.coins = 100 * static_cast<int64_t>(rng() % 3);
        p.won += won ? 1 : 0;
        // Each round has its own match id, so it counts as a separate match. The check follows at
        // once without polling: a write has to be in the shared order by the time its upload is
        // answered.
        ASSERT_EQ(Upload(round % 2, "m-" + std::to_string(round), p, won ? "won" : "lost"), 200);
        ExpectAgreement(e, "after round " + std::to_string(round));
    }
}

TEST_F(SharedRankTest, ConcurrentWritesToTheSamePlayersThroughBothNodesEndInTheDatabaseOrder) {
    Expected e = SixPlayers();
    // Writers race on a few players through both nodes, so copies of one player's standing reach Redis
    // out of order; the newest must win everywhere.
    std::vector<std::thread> writers;
    // Atomic because all six writers may raise it at the same time.
    std::atomic<int> failed{0};
    for (int w = 0; w < 6; ++w)
        writers.emplace_back([&, w] {
            // Each writer has its own connection, so the requests really overlap at the nodes.
            // Even writers use node 0 and odd ones node 1.
            httplib::Client client("127.0.0.1", nodes_[w % 2]->Port());
            client.set_read_timeout(10);
            for (int i = 0; i < 20; ++i) {
                // Each writer goes round the first three players, so all six keep hitting the same
                // ones through both nodes. The threads read e and do not change it, so it needs no
                // lock.
                const auto& p = e.players[(w + i) % 3];
                // The number w * 20 + i is different for each of the 120 uploads, and so is its
                // balance (7 and 500 share no factor). An older copy left in Redis therefore
                // carries other coins than the newest one.
                const auto body =
                    ordered_json{{"MatchId", "race-" + std::to_string(w) + "-" + std::to_string(i)},
                                 {"PhoneNumber", p.phone}, {"PlayerName", p.name}, {"Coins", (w * 20 + i) * 7 % 500},
                                 {"Result", i % 3 ? "won" : "lost"}, {"Opponent", "0700000000"},
                                 {"avatarIndex", 1}, {"xp", 10}}
                        .dump();
                auto r = client.Post(std::string("/") + backend::paths::kSaveMatch,
                                     {{"Authorization", DeviceHeaderFor(p.phone)}}, body, "application/json");
                if (!r || r->status != 200) ++failed;
            }
        });
    // The database may be read only once every writer is done, or its order could change between
    // the query and the rank requests.
    for (auto& t : writers) t.join();
    EXPECT_EQ(failed, 0);
    // The database says where everyone stands now; both nodes' ranks must say the same.
    backend::PostgresConnection db(pg_->Uri());
    // Which upload lands last depends on timing, so the expectation comes from the database and
    // not from e. The sort is the same as in Expected, with id as the last tie break.
    auto rows = db.Exec("SELECT phone FROM players ORDER BY won_count DESC, coins DESC, id");
    ASSERT_EQ(rows.Rows(), 6);
    for (int node = 0; node < 2; ++node)
        for (int i = 0; i < rows.Rows(); ++i) EXPECT_EQ(ProfileRank(node, rows.Text(i, 0)), i + 1) << node;
}

TEST_F(SharedRankTest, RedisLostMidRunRefusesRanksKeepsUploadsAndRecoversOnItsReturn) {
    Expected e = SixPlayers();
    ExpectAgreement(e, "before Redis goes");
    redis_->Stop();
    // Without Redis a node has to refuse the rank with a 503 and not answer with an old one.
    for (int node = 0; node < 2; ++node) EXPECT_EQ(ProfileRank(node, e.players[0].phone), -503) << node;
    // Uploads still count while Redis is gone, on either node; the top list is read from PostgreSQL.
    for (int i = 0; i < 4; ++i) {
        // Player 5 gets two wins through node 0 and Player 4 two wins through node 1. They are
        // then level on wins, and Player 5 leads with 200 coins against 100.
        auto& p = e.players[5 - i % 2];
        p.won += 1;
        EXPECT_EQ(Upload(i % 2, "down-" + std::to_string(i), p, "won"), 200);
    }
    EXPECT_EQ(TopNames(1).front(), "Player 5");
    redis_->Start();
    // Redis comes back empty: each node rebuilds the set from PostgreSQL within a few rounds of its watch.
    EXPECT_TRUE(SettlesTo(e, 10));
    ExpectAgreement(e, "after Redis came back");
    auto& p = e.players[0];
    // The rebuilt order must also take new writes: this single win lifts Player 0 to third place,
    // behind the two players with two wins.
    p.won += 1;
    EXPECT_EQ(Upload(0, "back", p, "won"), 200);
    ExpectAgreement(e, "after a write once Redis was back");
}

TEST_F(SharedRankTest, RedisBackWithAnOlderCopyOfTheOrderIsRebuiltFromTheDatabase) {
    Expected e = SixPlayers();
    ExpectAgreement(e, "before the copy");
    // SAVE answers once the snapshot is written, so the copy on disk holds the order as it stands
    // before the uploads below.
    redis::Connection(redis::Address{"127.0.0.1", redis_->Port()}, 2000).Run({"SAVE"});
    for (int i = 0; i < 3; ++i) {
        auto& p = e.players[3 + i];
        // Player 3 gets one win, Player 4 two and Player 5 three, with one upload for each win.
        // They now rank 3, 2 and 1, while the saved copy has them at 6, 4 and 2, so answers taken
        // from the copy would be wrong.
        p.won += 1 + i;
        for (int w = 0; w <= i; ++w)
            ASSERT_EQ(Upload(i % 2, "after-copy-" + std::to_string(i) + "-" + std::to_string(w), p, "won"), 200);
    }
    ExpectAgreement(e, "after the writes the copy lacks");
    // The restarted Redis loads the saved copy, ready mark included: the nodes must not trust it.
    redis_->Stop();
    redis_->Start();
    // Right after the restart a node may still answer from the loaded copy, so the test polls
    // before it compares in full.
    EXPECT_TRUE(SettlesTo(e, 10));
    ExpectAgreement(e, "after Redis came back with the older copy");
}

TEST_F(SharedRankTest, AdminSeedingAndRebuildKeepTheSharedOrderInStep) {
    Expected e = SixPlayers();
    // Seeded players join the order the running nodes answer from.
    ASSERT_EQ(AdminWithRank({"seed-players", "3", "--seed", "4"}), 0);
    const auto top = TopNames(0);
    ASSERT_EQ(top.size(), 9u);
    EXPECT_EQ(TopNames(1), top);
    // Seeded players are not in e, so their phones and their order are taken from the database.
    backend::PostgresConnection db(pg_->Uri());
    auto seeded = db.Exec("SELECT phone FROM players WHERE phone LIKE 'seed%' ORDER BY won_count DESC, coins DESC, id");
    ASSERT_EQ(seeded.Rows(), 3);
    // Expects the three seeded players in ranks 1 to 3, ahead of the six others, who have no wins
    // and at most 200 coins. The fixed seed keeps this the same on each run.
    for (int node = 0; node < 2; ++node)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ProfileRank(node, seeded.Text(i, 0)), i + 1) << node;

    // A hand repair in the database reaches the ranks through rebuild-rank.
    db.Exec("UPDATE players SET won_count = 100000 WHERE phone = $1", {e.players[4].phone});
    // The update went straight to the database, past both nodes, so Redis still holds the old
    // standing until rebuild-rank has run.
    EXPECT_NE(ProfileRank(0, e.players[4].phone), 1);
    ASSERT_EQ(AdminWithRank({"rebuild-rank"}), 0);
    for (int node = 0; node < 2; ++node) EXPECT_EQ(ProfileRank(node, e.players[4].phone), 1) << node;
}

TEST_F(SharedRankTest, ANodeWithoutItsRankOrderSaysSoInOneLineAndExits) {
    // A port picked as free has no server on it, so the address is well formed but the connection
    // fails.
    const std::string deadRedis = "redis://127.0.0.1:" + std::to_string(FreeLoopbackPort());
    // A Redis that does not answer, a URL with one slash where two belong, and a rank order
    // combined with SQLite, which is refused even though that Redis is running.
    struct Case {
        std::vector<std::string> flags;
        const char* says;
    } cases[] = {
        {{"--db", pg_->Uri(), "--rank", deadRedis}, "cannot reach Redis"},
        {{"--db", pg_->Uri(), "--rank", "redis:/127.0.0.1"}, "redis://HOST:PORT"},
        {{"--db", "sqlite:" + (nodes_[0]->Dir() / "alone.sqlite").string(), "--rank", redis_->Url()},
         "postgresql"},
    };
    for (const auto& c : cases) {
        // Port 0 lets the system choose a free port, so the address cannot be the reason for the
        // exit.
        std::vector<std::string> argv = {CARROM_BACKEND_BIN, "--listen", "127.0.0.1:0"};
        argv.insert(argv.end(), c.flags.begin(), c.flags.end());
        const auto r = RunProgram(argv, (nodes_[0]->Dir() / "start.log").string());
        EXPECT_NE(r.exitCode, 0) << c.says;
        EXPECT_NE(r.stderrText.find(c.says), std::string::npos) << r.stderrText;
        // One newline means one finished line, so the message may not be followed by usage text or
        // a second error.
        EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
    }
}

}  // namespace
}  // namespace carrom::testing
