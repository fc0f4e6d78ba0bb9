#include "services/backend/Store.h"

#include <ctime>
#include <stdexcept>

#include "services/backend/PostgresStore.h"
#include "services/backend/SqliteStore.h"

namespace carrom::backend {

std::unique_ptr<Store> OpenStore(const std::string& dbSpec) {
    if (dbSpec.rfind("sqlite:", 0) == 0) {
        std::string path = dbSpec.substr(7);
        if (path.empty()) throw std::runtime_error("--db sqlite: needs a file path");
        return std::make_unique<SqliteStore>(path);
    }
    if (dbSpec.rfind("postgresql://", 0) == 0 || dbSpec.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresStore>(dbSpec);
    throw std::runtime_error("--db must be sqlite:PATH or postgresql://...; got '" + dbSpec + "'");
}

std::string UtcNowText() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace carrom::backend
