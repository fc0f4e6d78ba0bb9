#include "services/backend/Store.h"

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
