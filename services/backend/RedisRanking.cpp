#include "services/backend/RedisRanking.h"

#include <cstdio>
#include <iostream>

namespace carrom::backend {

namespace {

constexpr int kTimeoutMs = 2000;
constexpr size_t kBatch = 1000;

// One score for the order: more wins first, then more coins (both below 2^31 from the game, so the
// sum is exact in a double). Negated, so ascending rank is the leaderboard; ties go to the lower
// player id, which the zero-padded member sorts first.
std::string Score(const Standing& s) {
    return std::to_string(-(s.wonCount * (int64_t{1} << 31) + s.coins));
}
std::string Member(int64_t id) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%020lld", static_cast<long long>(id));
    return buf;
}

// KEYS: order, version. ARGV: member, score, version, ... Older versions than the stored one are skipped.
const char* const kApply = R"lua(
for i = 1, #ARGV, 3 do
  local m, v = ARGV[i], tonumber(ARGV[i + 2])
  local old = tonumber(redis.call('HGET', KEYS[2], m) or '-1')
  if v >= old then
    redis.call('ZADD', KEYS[1], ARGV[i + 1], m)
    redis.call('HSET', KEYS[2], m, ARGV[i + 2])
  end
end
return 1
)lua";

// KEYS: order, ready. ARGV: member. -1: the set is not built; -2: the player is missing from it.
const char* const kRank = R"lua(
if redis.call('EXISTS', KEYS[2]) == 0 then return -1 end
local r = redis.call('ZRANK', KEYS[1], ARGV[1])
if not r then return -2 end
return r
)lua";

}  // namespace

RedisRanking::RedisRanking(Store& store, const redis::Address& address, bool watch)
    : store_(store),
      address_(address),
      pool_([this] { return std::make_unique<redis::Connection>(address_, kTimeoutMs); },
            [](const redis::Connection& c) { return !c.Broken(); }) {
    try {
        Rebuild();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("--rank: ") + e.what());
    }
    if (watch) watcher_ = std::thread([this] { Watch(); });
}

RedisRanking::~RedisRanking() {
    {
        std::lock_guard lock(watchMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable()) watcher_.join();
}

void RedisRanking::Apply(const std::vector<Standing>& standings) {
    std::vector<std::string> args;
    args.reserve(3 * standings.size());
    for (const auto& s : standings) {
        args.push_back(Member(s.id));
        args.push_back(Score(s));
        args.push_back(std::to_string(s.version));
    }
    auto c = pool_.Acquire();
    auto r = c->Eval(kApply, {kOrderKey, kVersionKey}, args);
    if (r.IsError()) throw std::runtime_error("Redis refused a rank update: " + r.text);
}

void RedisRanking::Rebuild() {
    // A change that misses Redis while this runs must leave the set marked stale.
    const uint64_t missesBefore = misses_;
    std::vector<Standing> batch;
    store_.ForEachStanding([&](const Standing& s) {
        batch.push_back(s);
        if (batch.size() == kBatch) {
            Apply(batch);
            batch.clear();
        }
    });
    if (!batch.empty()) Apply(batch);
    auto c = pool_.Acquire();
    c->Run({"SET", kReadyKey, "1"});
    if (misses_ == missesBefore) stale_ = false;
}

void RedisRanking::Update(const std::optional<Standing>&, const Standing& after) {
    try {
        Apply({after});
    } catch (const std::exception& e) {
        // The upload stands (PostgreSQL has it); the set is rebuilt once Redis answers again.
        ++misses_;
        if (!stale_.exchange(true)) std::cerr << "carrom-backend: rank update missed: " << e.what() << std::endl;
        wake_.notify_all();
    }
}

std::optional<int64_t> RedisRanking::RankOf(const Standing& s) {
    if (stale_) return std::nullopt;
    try {
        for (int attempt = 0; attempt < 2; ++attempt) {
            redis::Reply r;
            {
                auto c = pool_.Acquire();
                r = c->Eval(kRank, {kOrderKey, kReadyKey}, {Member(s.id)});
            }
            if (r.type != redis::Reply::Type::Integer) return std::nullopt;
            if (r.integer >= 0) return r.integer + 1;
            if (r.integer == -1) {
                // Redis came back empty (restarted): rebuild before answering again.
                stale_ = true;
                wake_.notify_all();
                return std::nullopt;
            }
            // A player whose change missed the set (it was being rebuilt): put the stored standing in.
            Apply({s});
        }
 } catch (const std::exception& e) {
        ++misses_;
        if (!stale_.exchange(true)) std::cerr << "carrom-backend: rank unavailable: " << e.what() << std::endl;
        wake_.notify_all();
    }
    return std::nullopt;
}

void RedisRanking::Watch() {
    std::unique_lock lock(watchMutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(500));
        if (stopping_) return;
        lock.unlock();
        try {
            if (!stale_) {
                auto c = pool_.Acquire();
                auto r = c->Run({"EXISTS", kReadyKey});
                if (r.type == redis::Reply::Type::Integer && r.integer == 0) stale_ = true;
            }
            if (stale_) {
                Rebuild();
                std::cerr << "carrom-backend: rank order rebuilt in Redis" << std::endl;
            }
        } catch (const std::exception&) {
            // still unreachable; try again on the next round
        }
        lock.lock();
    }
}

}  // namespace carrom::backend
