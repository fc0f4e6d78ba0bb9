#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <string_view>
#include "services/backend/Transaction.h"

struct sqlite3;
struct sqlite3_stmt;

namespace carrom::backend {

class SqliteConnection;

// A cached prepared statement; Reset() clears bindings so it can be reused.
class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, const char* sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, int64_t value);
    bool Step();  // true while a row is available
    void Run();   // steps to completion
    int64_t Int(int column) const;
    std::string Text(int column) const;
    void Reset();

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteConnection {
  public:
    SqliteConnection(const std::string& path, bool create);
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    void Exec(const char* sql);
    // Statements are cached per connection, keyed by their text.
    SqliteStatement& Prepare(const char* sql);
    int64_t Changes() const;
    // How long a statement waits for a lock before it gives up with "database is locked".
    void SetBusyTimeout(int ms);

  private:
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<SqliteStatement>, std::less<>> cache_;
};

}  // namespace carrom::backend
