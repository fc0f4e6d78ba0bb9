/*
 * Runs a carrom-backend process for each test and turns its HTTP replies into plain values that a
 * test can compare. SetUp picks the database from the test parameter, starts the server on it and
 * only then opens the client, because the port comes from the server. The request helpers share
 * that one client, while OpenSameStore goes around HTTP and opens the server's database directly.
 * UseTickets replaces server, client and database in the middle of a test, so it belongs before
 * the first upload.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "protocol/TicketSigner.h"
#include "services/backend/Store.h"
#include "tests/services/backend/BackendProcess.h"
#include "tests/services/backend/TestDatabase.h"

namespace carrom::testing {

using nlohmann::json;
using nlohmann::ordered_json;

// A default-constructed answer, status 0, means that no reply came back: the request helpers
// return it when the client reports a transport failure.
struct HttpAnswer {
    int status = 0;
    std::string body;
    std::string contentType;
    std::string retryAfter;
    // Parses without throwing, so a body that is not JSON gives a discarded value. Indexing that
    // value by member name does throw, which ends the test as a failure.
    json Json() const { return json::parse(body, nullptr, false); }
};

// dump() throws on text that is not valid UTF-8, so a body with broken bytes has to be written by
// hand.
inline std::string MatchBody(const std::string& matchId, const std::string& phone, const std::string& name,
                             int64_t coins, const std::string& result,
                             const std::string& opponent = "0700000000", int64_t avatar = 1,
                             int64_t xp = 100) {
    return ordered_json{
        {"MatchId", matchId}, {"PhoneNumber", phone}, {"PlayerName", name},    {"Coins", coins},
        {"Result", result},   {"Opponent", opponent}, {"avatarIndex", avatar}, {"xp", xp}}
        .dump();
}

// Runs each test against a real server, once on SQLite and once on PostgreSQL when CARROM_TEST_PG is set.
class BackendTest : public ::testing::TestWithParam<std::string> {
  protected:
    // GTEST_SKIP returns from here with server_ and client_ still null. The test body is then not
    // run, but TearDown is, so TearDown must not rely on either.
    void SetUp() override {
        if (GetParam() == "postgresql") {
            if (!PgTestDatabase::ServerUri()) GTEST_SKIP() << "CARROM_TEST_PG is not set";
            pg_ = std::make_unique<PgTestDatabase>();
            server_ = std::make_unique<BackendProcess>(pg_->Uri());
        } else {
            server_ = std::make_unique<BackendProcess>();
        }
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_connection_timeout(5);
        client_->set_read_timeout(10);
    }

    // Starts the server again, on a fresh database, checking match tickets signed by the returned key.
    protocol::TicketSigner UseTickets() {
        const std::string key(40, 'k');
        // The old server has to stop before pg_ is replaced below, since that assignment destroys
        // the database it was using.
        client_.reset();
        server_.reset();
        std::vector<std::string> extra = {"--ticket-key-file", ""};
        std::string db;
        if (GetParam() == "postgresql") {
            pg_ = std::make_unique<PgTestDatabase>();
            db = pg_->Uri();
        }
        keyDir_ = std::filesystem::temp_directory_path() / ("carrom-ticket-key-" + std::to_string(getpid()));
        std::filesystem::create_directories(keyDir_);
        extra[1] = (keyDir_ / "ticket.key").string();
        // The temporary stream closes at the end of this statement, so the key is on disk before
        // the server starts.
        std::ofstream(extra[1]) << key << "\n";
        server_ = std::make_unique<BackendProcess>(db, extra);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_connection_timeout(5);
        client_->set_read_timeout(10);
        return protocol::TicketSigner(key);
    }
    void TearDown() override {
        if (!keyDir_.empty()) std::filesystem::remove_all(keyDir_);
    }

    HttpAnswer Get(const std::string& path) {
        auto r = client_->Get(path.c_str());
        if (!r) return {};
        return {r->status, r->body, r->get_header_value("Content-Type"), r->get_header_value("Retry-After")};
    }
    // Sent with the key of the number the body writes for, as the game would.
    HttpAnswer Post(const std::string& path, const std::string& body) {
        // A body that is not a JSON object leaves phone empty, and the request still carries a
        // key, the one made for the empty string. If several of the members are present, the last
        // in the list wins.
        json j = json::parse(body, nullptr, false);
        std::string phone;
        if (j.is_object())
            for (const char* member : {"PhoneNumber", "Blocker", "reportingUser"})
                if (j.contains(member) && j[member].is_string()) phone = j[member].get<std::string>();
        return PostAs(path, body, DeviceHeaderFor(phone));
    }
    // authorization empty: no Authorization header at all.
    HttpAnswer PostAs(const std::string& path, const std::string& body, const std::string& authorization) {
        httplib::Headers h;
        if (!authorization.empty()) h.emplace("Authorization", authorization);
        auto r = client_->Post(path.c_str(), h, body, "application/json");
        if (!r) return {};
        return {r->status, r->body, r->get_header_value("Content-Type"), r->get_header_value("Retry-After")};
    }
    // The block list of a number, read with its own key unless another is given.
    HttpAnswer BlockedList(const std::string& blocker, std::optional<std::string> authorization = {}) {
        httplib::Headers h;
        // Passing nothing uses the blocker's own key, whereas passing an empty string sends no
        // Authorization header.
        const std::string a = authorization.value_or(DeviceHeaderFor(blocker));
        if (!a.empty()) h.emplace("Authorization", a);
        auto r = client_->Get((std::string(kBlocked) + httplib::detail::encode_query_param(blocker)).c_str(), h);
        if (!r) return {};
        return {r->status, r->body, r->get_header_value("Content-Type"), r->get_header_value("Retry-After")};
    }
    HttpAnswer Upload(const std::string& body) { return Post(kSave, body); }
    json Profile(const std::string& phone) {
        return Get(std::string(kProfile) + "?phoneNumber=" + httplib::detail::encode_query_param(phone))
            .Json();
    }
    // A second view of the same database, to check what the server did or did not store.
    std::unique_ptr<backend::Store> OpenSameStore() { return backend::OpenStore(server_->Db()); }

    static constexpr const char* kSave = "/games/carrom/api/v4/save_match_data.php";
    static constexpr const char* kRank = "/games/carrom/api/v5/getRank.php";
    static constexpr const char* kProfile = "/games/carrom/api/v4/getPlayerProfile3.php";
    static constexpr const char* kBlock = "/games/carrom/api/v6/blockUser.php";
    static constexpr const char* kBlocked = "/games/carrom/api/v6/getBlockedUsers.php?blocker=";
    static constexpr const char* kReport = "/games/carrom/api/v6/reportUser.php";

    // Members are destroyed in reverse order: the client closes, the server stops, and only then
    // does its PostgreSQL database go.
    std::unique_ptr<PgTestDatabase> pg_;
    std::unique_ptr<BackendProcess> server_;
    std::unique_ptr<httplib::Client> client_;
    std::filesystem::path keyDir_;
};

}  // namespace carrom::testing
