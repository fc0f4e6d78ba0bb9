// What one machine without credentials can do to the backend's other users: requests that never end,
// that announce or carry more than the limits, connections that say nothing, and a write-ahead log
// that would grow for as long as writes come.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "services/backend/SqliteConnection.h"
#include "tests/services/backend/BackendFixture.h"

namespace carrom::testing {
namespace {

// Nothing here waits longer, however loaded the machine.
int Dial(int port) {
    return DialLoopback(port, 10);
}

void SendAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;  // the server may stop listening once it has answered
        done += static_cast<size_t>(n);
    }
}

// Everything the server sends until it closes (or the receive time-out passes).
std::string ReadToEnd(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) out.append(buf, static_cast<size_t>(n));
    return out;
}

int StatusOf(const std::string& answer) {
    return answer.rfind("HTTP/1.1 ", 0) == 0 && answer.size() >= 12 ? std::stoi(answer.substr(9, 3)) : 0;
}

std::string BodyOf(const std::string& answer) {
    const auto at = answer.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : answer.substr(at + 4);
}

// One request on a connection of its own, answered with "Connection: close".
std::string Exchange(int port, const std::string& request) {
    const int fd = Dial(port);
    if (fd < 0) return {};
    SendAll(fd, request);
    std::string answer = ReadToEnd(fd);
    close(fd);
    return answer;
}

std::string Chunked(const std::string& body, size_t chunk) {
    std::string out;
    for (size_t i = 0; i < body.size(); i += chunk) {
        const std::string part = body.substr(i, chunk);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        out += size + part + "\r\n";
    }
    return out + "0\r\n\r\n";
}

constexpr const char* kSavePath = "/games/carrom/api/v4/save_match_data.php";

TEST(BackendFraming, RequestsOverTheLimitsAreRefusedWhateverTheirFraming) {
    BackendProcess server;
    const std::string post =
        std::string("POST ") + kSavePath + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nAuthorization: " +
        DeviceHeaderFor("0771000001") + "\r\n";
    const std::string good = MatchBody("chunked-ok", "0771000001", "Chunked", 10, "won");
    const std::string bulky = MatchBody("chunked-big", "0771000002", std::string(60 * 1024, 'n'), 10, "won");
    std::string manyHeaders, hugeHeaders;
    for (int i = 0; i < 100; ++i) manyHeaders += "X-Line-" + std::to_string(i) + ": x\r\n";
    for (int i = 0; i < 40; ++i)
        hugeHeaders += "X-Pad-" + std::to_string(i) + ": " + std::string(8000, 'p') + "\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"chunked body past the limit", post + "Transfer-Encoding: chunked\r\n\r\n" + Chunked(bulky, 4096),
         413},
        {"one chunk announcing 256 MB",
         post + "Transfer-Encoding: chunked\r\n\r\n10000000\r\n" + std::string(8192, 'x'), 413},
        {"Content-Length of a gigabyte and no body", post + "Content-Length: 1000000000\r\n\r\n", 413},
        {"320 KB of headers", post + hugeHeaders + "Content-Length: 2\r\n\r\n{}", 431},
        {"a hundred header lines", post + manyHeaders + "Content-Length: 2\r\n\r\n{}", 431},
        {"both framings at once",
         post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n" + Chunked(good, 4096), 400},
        {"an unknown transfer coding", post + "Transfer-Encoding: gzip\r\n\r\nabc", 501},
        {"a request line that is not one", "HELLO\r\n\r\n", 400},
        {"a chunked upload within the limits",
         post + "Transfer-Encoding: chunked\r\n\r\n" + Chunked(good, 40), 200},
    };
    for (const auto& c : cases) {
        const std::string answer = Exchange(server.Port(), c.request);
        EXPECT_EQ(StatusOf(answer), c.status) << c.what << ": " << answer.substr(0, 200);
        const json body = json::parse(BodyOf(answer), nullptr, false);
        EXPECT_EQ(body.value("status", ""), c.status == 200 ? "success" : "error") << c.what;
    }
    auto store = backend::OpenStore(server.Db());
    EXPECT_TRUE(store->FindPlayer("0771000001").has_value());
    EXPECT_FALSE(store->FindPlayer("0771000002").has_value());
}

// A few honest requests, each on a fresh connection, all answered.
void ExpectHonestRequestsAnswered(int port, const char* during) {
    httplib::Client c("127.0.0.1", port);
    c.set_connection_timeout(10);
    c.set_read_timeout(10);
    for (int i = 0; i < 5; ++i) {
        auto r = c.Get("/games/carrom/api/v5/getRank.php");
        ASSERT_TRUE(r) << during;
        EXPECT_EQ(r->status, 200) << during;
        c.stop();
    }
}

TEST(BackendConnections, SlowAndSilentClientsHoldNoThreadAndAreLetGoAtTheirDeadline) {
    BackendProcess server("", {"--threads", "2", "--request-timeout", "1"});
    std::vector<int> slow, silent;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(Dial(server.Port()));
        silent.push_back(Dial(server.Port()));
        ASSERT_GE(slow.back(), 0);
        ASSERT_GE(silent.back(), 0);
        SendAll(slow.back(), "GET /games/carrom/api/v5/getRank.php HTTP/1.1\r\n");
    }
    // Each slow client adds a header byte now and then, as a client holding the server hostage would.
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        while (!done)
            for (int fd : slow) {
                SendAll(fd, "X");
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
    });
    ExpectHonestRequestsAnswered(server.Port(), "with 20 slow and 20 silent clients");
    // Past the request deadline the slow are told so, the silent just let go.
    for (int fd : slow) EXPECT_EQ(StatusOf(ReadToEnd(fd)), 408);
    for (int fd : silent) EXPECT_EQ(ReadToEnd(fd), "");
    done = true;
    trickle.join();
    for (int fd : slow) close(fd);
    for (int fd : silent) close(fd);
}

TEST(BackendConnections, AFullServerLetsItsLongestIdleConnectionGoForANewcomer) {
    BackendProcess server("", {"--threads", "2", "--max-connections", "16"});
    std::vector<int> idle;
    // Keep-alive connections that asked once and then wait, as a phone's HTTP client does.
    for (int i = 0; i < 16; ++i) {
        idle.push_back(Dial(server.Port()));
        ASSERT_GE(idle.back(), 0);
        SendAll(idle.back(), "GET /games/carrom/api/v3/getWinnerNext.json HTTP/1.1\r\nHost: x\r\n\r\n");
        char buf[2048];
        ASSERT_GT(recv(idle.back(), buf, sizeof buf, 0), 0) << i;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ExpectHonestRequestsAnswered(server.Port(), "with every connection taken");
    // The newcomers took the places of the connections idle the longest; the latest are still served.
    std::vector<bool> closed;
    for (int fd : idle) {
        char byte;
        closed.push_back(recv(fd, &byte, 1, MSG_DONTWAIT) == 0);
    }
    EXPECT_TRUE(closed[0] || closed[1]);
    EXPECT_FALSE(closed[15]);
    SendAll(idle[15],
            "GET /games/carrom/api/v3/getWinnerNext.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(StatusOf(ReadToEnd(idle[15])), 200);
    for (int fd : idle) close(fd);
}

TEST(BackendWal, TheWriteAheadLogIsCutBackOnceNoReaderHoldsIt) {
    BackendProcess server("", {"--wal-limit-mb", "1", "--new-numbers-per-hour", "1000"});
    const std::string path = server.Db().substr(7);
    const std::filesystem::path wal = path + "-wal";
    httplib::Client c("127.0.0.1", server.Port());
    ASSERT_EQ(c.Post(kSavePath, {{"Authorization", DeviceHeaderFor("0772000000")}},
                     MatchBody("w-0", "0772000000", "W", 1, "won"), "application/json")
                  ->status,
              200);
    {
        // A reader that keeps its snapshot pins the log: no checkpoint can start it over meanwhile.
        backend::SqliteConnection reader(path, false);
        reader.Exec("BEGIN");
        auto& q = reader.Prepare("SELECT count(*) FROM players");
        ASSERT_TRUE(q.Step());
        for (int i = 1; i < 400; ++i) {
            const std::string phone = "07720" + std::to_string(10000 + i);
            auto r = c.Post(kSavePath, {{"Authorization", DeviceHeaderFor(phone)}},
                            MatchBody("w-" + std::to_string(i), phone, "W", i, "won"), "application/json");
            ASSERT_TRUE(r && r->status == 200) << i;
        }
        ASSERT_GT(std::filesystem::file_size(wal), 1u << 20);
        q.Reset();
        reader.Exec("COMMIT");
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::filesystem::file_size(wal) > (1u << 20) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(std::filesystem::file_size(wal), 1u << 20);
    EXPECT_EQ(backend::OpenStore(server.Db())->FindPlayer("0772010399")->standing.wonCount, 1);
}

}  // namespace
}  // namespace carrom::testing
