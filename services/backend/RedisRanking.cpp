#include "services/backend/RedisRanking.h"

#include <cstdio>
#include <iostream>

namespace carrom::backend {

namespace {

constexpr int kTimeoutMs = 2000;
constexpr int kWatchMs = 500;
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
      pool_([this] { return Open(); }, [](const redis::Connection& c) { return !c.Broken(); }) {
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

std::unique_ptr<redis::Connection> RedisRanking::Open() {
    return std::make_unique<redis::Connection>(address_, kTimeoutMs);
}

template <typename Fn>
auto RedisRanking::Call(Fn&& fn) {
    try {
        auto c = pool_.Acquire();
        return fn(*c);
    } catch (const redis::ConnectionError& e) {
        // An idle connection may have belonged to a Redis that has since restarted: one fresh try
        // (every command sent through here can safely run twice), and the watcher looks at once.
        // A Redis that did not answer in time gets no second wait.
        wake_.notify_all();
        if (e.timedOut) throw;
        ConnectionPool<redis::Connection>::Lease c(pool_, Open());
        return fn(*c);
    }
}

void RedisRanking::Apply(const std::vector<Standing>& standings) {
    std::vector<std::string> args;
    args.reserve(3 * standings.size());
    for (const auto& s : standings) {
        args.push_back(Member(s.id));
        args.push_back(Score(s));
        args.push_back(std::to_string(s.version));
    }
    auto r = Call([&](redis::Connection& c) { return c.Eval(kApply, {kOrderKey, kVersionKey}, args); });
    if (r.IsError()) throw std::runtime_error("Redis refused a rank update: " + r.text);
}

std::string RedisRanking::ServerRunId() {
    // Changes whenever Redis restarts, even when it reloads an older copy of the set from disk.
    const auto r = Call([](redis::Connection& c) { return c.Run({"INFO", "server"}); });
    const auto at = r.text.find("run_id:");
    if (at == std::string::npos) return {};
    const auto end = r.text.find_first_of("\r\n", at);
    return r.text.substr(at + 7, end == std::string::npos ? std::string::npos : end - at - 7);
}

void RedisRanking::Rebuild() {
    // A change that misses Redis while this runs, or a Redis restart under it, leaves the set stale.
    const uint64_t missesBefore = misses_;
    rebuildWanted_ = false;
    const std::string runId = ServerRunId();
    std::vector<Standing> batch;
    store_.ForEachStanding([&](const Standing& s) {
        batch.push_back(s);
        if (batch.size() == kBatch) {
            Apply(batch);
            batch.clear();
        }
    });
    if (!batch.empty()) Apply(batch);
    // The mark names the Redis it was made in, so a copy reloaded from disk by a restarted Redis is not
    // taken for a finished set.
    Call([&](redis::Connection& c) { return c.Run({"SET", kReadyKey, runId}); });
    if (ServerRunId() != runId) throw std::runtime_error("Redis restarted during the rank rebuild");
    if (misses_ == missesBefore) stale_ = false;
}

void RedisRanking::Update(const std::optional<Standing>&, const Standing& after) {
    // The upload stands either way (PostgreSQL has it); a miss leaves the set to be rebuilt once Redis
    // answers again. While Redis is known to be out of reach, uploads do not wait on it one by one.
    if (unreachable_) {
        MarkStale("rank update missed: Redis out of reach");
        return;
    }
    try {
        Apply({after});
    } catch (const redis::ConnectionError& e) {
        unreachable_ = true;
        MarkStale(std::string("rank update missed: ") + e.what());
    } catch (const std::exception& e) {
        MarkStale(std::string("rank update missed: ") + e.what());
    }
}

void RedisRanking::MarkStale(const std::string& why) {
    ++misses_;
    if (!stale_.exchange(true)) std::cerr << "carrom-backend: " << why << std::endl;
    wake_.notify_all();
}

std::optional<int64_t> RedisRanking::RankOf(const Standing& s) {
    if (stale_) return std::nullopt;
    try {
        const auto r =
            Call([&](redis::Connection& c) { return c.Eval(kRank, {kOrderKey, kReadyKey}, {Member(s.id)}); });
        if (r.type != redis::Reply::Type::Integer) {
            MarkStale("rank unavailable: " + (r.IsError() ? r.text : std::string("unexpected reply")));
            return std::nullopt;
        }
        if (r.integer >= 0) return r.integer + 1;
        if (r.integer == -1) {
            // Redis came back empty (restarted): no rank until the set is rebuilt.
            MarkStale("rank order lost in Redis; rebuilding");
            return std::nullopt;
        }
        // A player the set does not hold (written while no node could reach Redis, or by a tool that
        // does not keep the rank): take the stored standing now and let a full rebuild find the rest.
        Apply({s});
        rebuildWanted_ = true;
        wake_.notify_all();
        const auto again =
            Call([&](redis::Connection& c) { return c.Eval(kRank, {kOrderKey, kReadyKey}, {Member(s.id)}); });
        if (again.type == redis::Reply::Type::Integer && again.integer >= 0) return again.integer + 1;
        MarkStale("rank unavailable after adding a missing player");
    } catch (const std::exception& e) {
        MarkStale(std::string("rank unavailable: ") + e.what());
    }
    return std::nullopt;
}

void RedisRanking::Watch() {
    std::unique_lock lock(watchMutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(kWatchMs));
        if (stopping_) return;
        lock.unlock();
        try {
            const std::string now = ServerRunId();
            unreachable_ = false;
            if (!stale_) {
                // A set is whole when its mark names the Redis now running: built here, or by another
                // node since this Redis started. Else Redis lost it, or reloaded an older copy from disk.
                const auto mark = Call([](redis::Connection& c) { return c.Run({"GET", kReadyKey}); });
                if (mark.type != redis::Reply::Type::String || mark.text != now) stale_ = true;
            }
            if (stale_ || rebuildWanted_) {
                const bool wasStale = stale_;
                Rebuild();
                if (wasStale) std::cerr << "carrom-backend: rank order rebuilt in Redis" << std::endl;
            }
        } catch (const std::exception&) {
            // Redis still out of reach (or restarted again): stay stale and try on the next round.
            stale_ = true;
        }
        lock.lock();
    }
}

}  // namespace carrom::backend
