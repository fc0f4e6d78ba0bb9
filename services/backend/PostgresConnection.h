#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <vector>
#include "services/backend/Transaction.h"

struct pg_conn;
struct pg_result;

namespace carrom::backend {

class PgResult {
  public:
    explicit PgResult(pg_result* r);
    int Rows() const;
    std::string Text(int row, int column) const;
    int64_t Int(int row, int column) const;
    int64_t Affected() const;

  private:
    std::shared_ptr<pg_result> r_;
};

class PostgresConnection {
  public:
    explicit PostgresConnection(const std::string& uri);
    // Runs sql with $1.. bound to params (all sent as text, typed by the server).
    PgResult Exec(const char* sql, const std::vector<std::string>& params = {});
    // Runs several statements at once; no parameters (schema scripts only).
    void ExecScript(const char* sql);
    bool Healthy() const;

  private:
    void Check(pg_result* raw) const;
    std::shared_ptr<pg_conn> c_;
};

}  // namespace carrom::backend
