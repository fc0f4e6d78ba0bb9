/*
 * Wraps libpq so that connections and results free themselves and failures arrive as
 * std::runtime_error. Exec and ExecScript give the raw result to a PgResult first and to Check
 * second; callers then read cells by zero-based row and column, as text or as integers.
 */
#include "services/backend/PostgresConnection.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace carrom::backend {

PgResult::PgResult(pg_result* r) : r_(r, PQclear) {}

int PgResult::Rows() const {
    return PQntuples(r_.get());
}

std::string PgResult::Text(int row, int column) const {
    return std::string(PQgetvalue(r_.get(), row, column),
                       static_cast<size_t>(PQgetlength(r_.get(), row, column)));
}

// libpq hands back an SQL NULL as empty text, on which stoll throws, so the query must yield a
// real number here.
int64_t PgResult::Int(int row, int column) const {
    return std::stoll(Text(row, column));
}

// PQcmdTuples gives empty text for commands that count no rows; that becomes 0.
int64_t PgResult::Affected() const {
    const char* n = PQcmdTuples(r_.get());
    return (n && *n) ? std::stoll(n) : 0;
}

PostgresConnection::PostgresConnection(const std::string& uri) : c_(PQconnectdb(uri.c_str()), PQfinish) {
    if (!c_ || PQstatus(c_.get()) != CONNECTION_OK) {
        std::string msg = c_ ? PQerrorMessage(c_.get()) : "out of memory";
        while (!msg.empty() && (msg.back() == '\n' || msg.back() == '\r')) msg.pop_back();
        for (auto& ch : msg)
            if (ch == '\n') ch = ' ';
        throw std::runtime_error("cannot connect to PostgreSQL: " + msg);
    }
    // The empty processor keeps server notices off stderr, where libpq prints them by default.
    PQsetNoticeProcessor(
        c_.get(), [](void*, const char*) {}, nullptr);
}

void PostgresConnection::ExecScript(const char* sql) {
    pg_result* raw = PQexec(c_.get(), sql);
    PgResult keep(raw);
    Check(raw);
}

void PostgresConnection::Check(pg_result* raw) const {
    ExecStatusType st = PQresultStatus(raw);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        // A null result means libpq could not build one, so the message has to come from the
        // connection.
        std::string msg = raw ? PQresultErrorMessage(raw) : PQerrorMessage(c_.get());
        while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
        throw std::runtime_error("postgresql: " + msg);
    }
}

bool PostgresConnection::Healthy() const {
    return PQstatus(c_.get()) == CONNECTION_OK;
}

PgResult PostgresConnection::Exec(const char* sql, const std::vector<std::string>& params) {
    // Holds pointers into params, not copies, so params must stay unchanged until PQexecParams
    // returns.
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params) values.push_back(p.c_str());
    pg_result* raw = PQexecParams(c_.get(), sql, static_cast<int>(params.size()), nullptr, values.data(),
                                  nullptr, nullptr, 0);
    // Ownership comes before Check: Check may throw, and the result must still be cleared.
    PgResult r(raw);
    Check(raw);
    return r;
}

}  // namespace carrom::backend
