#pragma once

// A database for one test: a fresh SQLite file (through BackendProcess), or a fresh PostgreSQL
// database made on the server named by CARROM_TEST_PG (a libpq URI: postgresql://[USER@HOST]/DBNAME[?...]).

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "services/backend/PostgresConnection.h"

namespace carrom::testing {

class PgTestDatabase {
  public:
    static const char* ServerUri() { return std::getenv("CARROM_TEST_PG"); }

    PgTestDatabase() {
        std::string base = ServerUri();
        static int counter = 0;
        name_ = "carrom_t_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
        admin_ = base;
        const size_t query = base.find('?');
        const std::string path = base.substr(0, query);
        uri_ = path.substr(0, path.rfind('/') + 1) + name_ +
               (query == std::string::npos ? "" : base.substr(query));
        backend::PostgresConnection c(admin_);
        c.Exec(("DROP DATABASE IF EXISTS " + name_).c_str());
        c.Exec(("CREATE DATABASE " + name_).c_str());
    }
    ~PgTestDatabase() {
        try {
            backend::PostgresConnection c(admin_);
            c.Exec(("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").c_str());
        } catch (...) {
        }
    }
    const std::string& Uri() const { return uri_; }

  private:
    std::string admin_, uri_, name_;
};

}  // namespace carrom::testing
