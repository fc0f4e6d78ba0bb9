/*
 * Chooses the database backend from a spec string and holds rules that need no database.
 * SeatRecord and DecideBalance work on their arguments alone: the caller passes in what is stored
 * and acts on what they decide. The time helpers all build on UtcTextSecondsAgo, so days and
 * moments share one text form.
 */
#include "services/backend/Store.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "services/backend/PostgresStore.h"
#include "services/backend/SqliteStore.h"

namespace carrom::backend {

std::unique_ptr<Store> OpenStore(const std::string& dbSpec, const StoreOptions& options) {
    if (dbSpec.rfind("sqlite:", 0) == 0) {
        std::string path = dbSpec.substr(7);
        if (path.empty()) throw std::runtime_error("--db sqlite: needs a file path");
        return std::make_unique<SqliteStore>(path, options);
    }
    if (dbSpec.rfind("postgresql://", 0) == 0 || dbSpec.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresStore>(dbSpec, options);
    throw std::runtime_error("--db must be sqlite:PATH or postgresql://...; got '" + dbSpec + "'");
}

Seating SeatRecord(const std::vector<SeatedRecord>& seated, const std::string& result) {
    Seating s;
    const bool won = result == "won";
    if (seated.empty()) {
        s.seat = 1;
        s.counted = won;
    } else if (seated.size() == 1) {
        s.seat = 2;
        // Two win claims cancel out. The new record stays uncounted, and uncountFirst is set just
        // when the first win had been counted, so a win that was never given is not taken back.
        if (won && seated[0].result == "won") {
            s.disputed = s.disputeFirst = true;
            s.uncountFirst = seated[0].counted;
        } else {
            s.counted = won;
        }
    } else {
        s.disputed = true;
    }
    return s;
}

BalanceDecision DecideBalance(const MatchRecord& r, std::optional<int64_t> stored, const std::string& gainDay,
                              int64_t gainUsed, int64_t freeRaise, const std::string& today) {
    BalanceDecision d{r.coins, false, gainDay, gainUsed};
    if (!r.checkBalance) return d;
    const int64_t from = stored.value_or(0);
    // For a new player with newPlayerCoins 1000 and freeRaise 50, free is 1050. Sending 1200
    // leaves 150 to fit in dailyGains; if that is 100, the push is suspect and 1050 is stored.
    const int64_t free = freeRaise + (stored ? 0 : r.newPlayerCoins);
    const int64_t raise = r.coins - from;
    if (raise <= free) return d;  // lower, or within what the match (or the welcome) pays
    // A count from another day has lapsed, so the allowance starts again from zero.
    const int64_t usedToday = gainDay == today ? gainUsed : 0;
    if (raise - free <= r.dailyGains - usedToday) {
        d.gainDay = today;
        d.gainUsed = usedToday + (raise - free);
        return d;
    }
    d.suspect = true;
    d.coins = stored ? *stored : std::min(r.coins, free);
    return d;
}

std::string UtcDayText() {
    // The date fills the first 10 characters of the text.
    return UtcNowText().substr(0, 10);
}

std::string UtcNowText() {
    return UtcTextSecondsAgo(0);
}

std::string UtcTextSecondsAgo(int64_t secondsAgo) {
    std::time_t t = std::time(nullptr) - static_cast<std::time_t>(secondsAgo);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace carrom::backend
