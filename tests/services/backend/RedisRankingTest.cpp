// The shared order itself, driven directly against a real Redis.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "services/backend/RedisRanking.h"
#include "services/backend/Store.h"
#include "tests/services/redis/RedisProcess.h"

namespace carrom::backend {
namespace {

using carrom::testing::RedisProcess;

class RedisRankingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!RedisProcess::Binary()) GTEST_SKIP() << "redis-server is not installed (scripts/setup installs it)";
        redis_ = std::make_unique<RedisProcess>();
        dir_ = std::filesystem::temp_directory_path() / ("carrom-rank-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        store_ = OpenStore("sqlite:" + (dir_ / "empty.sqlite").string());
        ranking_ = std::make_unique<RedisRanking>(*store_, redis::Address{"127.0.0.1", redis_->Port()}, false);
    }
    void TearDown() override {
        ranking_.reset();
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    int64_t Rank(int64_t id) { return ranking_->RankOf(Standing{id, 0, 0, 0}).value_or(-1); }

    std::unique_ptr<RedisProcess> redis_;
    std::filesystem::path dir_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<RedisRanking> ranking_;
};

TEST_F(RedisRankingTest, WinsThenCoinsThenTheEarlierPlayerAndALateOlderCopyChangesNothing) {
    struct Step {
        Standing s;
        int64_t rankOf1, rankOf2, rankOf3;
    } steps[] = {
        {{1, 0, 500, 1}, 1, 0, 0},
        {{2, 1, 0, 2}, 2, 1, 0},           // one win beats any coins
        {{3, 1, 0, 3}, 3, 1, 2},           // equal standing: the earlier player first
        {{1, 1, 10, 4}, 1, 2, 3},          // more coins at equal wins
        {{1, 0, 500, 1}, 1, 2, 3},         // an older copy of player 1 arriving late
        {{2, 2, 0, 5}, 2, 1, 3},
        {{2, 2, 0, 5}, 2, 1, 3},           // the same copy twice
        {{3, 4000000, 2147483647, 6}, 3, 2, 1},  // the largest standing still orders exactly
    };
    for (const auto& step : steps) {
        ranking_->Update(std::nullopt, step.s);
        const int64_t want[] = {step.rankOf1, step.rankOf2, step.rankOf3};
        for (int64_t id = 1; id <= 3; ++id) {
            if (want[id - 1] > 0) {
                EXPECT_EQ(Rank(id), want[id - 1]) << "player " << id << " after " << step.s.id;
            }
        }
    }
}

}  // namespace
}  // namespace carrom::backend
