/*
 * Checks the relay's command line and its metrics endpoint from the outside. The parser tests hand
 * argument lists straight to ParseCommandLine and look at the settings or the error that comes
 * back, while another test runs the built program and reads its exit code and output. The metrics
 * tests talk to a RelayServer over real loopback sockets from the same thread that drives it, so a
 * request is answered only once the test calls ServiceOnce. Servers listen on port 0 and the test
 * reads the real port back, which avoids clashes between runs.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "services/relay/CommandLine.h"
#include "services/relay/RelayServer.h"

namespace carrom::relay {
namespace {

TEST(CommandLine, DefaultsWorkForTheLocalGame) {
    std::string error;
    auto cl = ParseCommandLine({}, &error);
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->host, "127.0.0.1");
    EXPECT_EQ(cl->port, 5055);
    EXPECT_EQ(cl->settings.appIds, std::vector<std::string>{protocol::kGameAppId});
    // Repeated --app-id flags add up in order, but the first one displaces the default: the list
    // is exactly a and b, without kGameAppId.
    cl = ParseCommandLine({"--listen", "127.0.0.1:6000", "--app-id", "a", "--app-id", "b"}, &error);
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->port, 6000);
    EXPECT_EQ(cl->settings.appIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_GT(cl->settings.maxPeersPerAddress, 0);
    EXPECT_FALSE(cl->settings.exemptLoopback);
    // Zero is a legal value and must come through as 0 rather than fall back to the positive
    // default; -1 is refused further down.
    cl = ParseCommandLine({"--peers-per-address", "0"}, &error);
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->settings.maxPeersPerAddress, 0);
}

TEST(CommandLine, ClusterNodesKnowTheAddressOtherNodesSendClientsTo) {
    std::string error;
    // With no --public-address, the listen address doubles as the one given to other nodes, which
    // works because it names a concrete host.
    auto cl = ParseCommandLine({"--listen", "127.0.0.1:6000", "--cluster", "redis://127.0.0.1:7000"}, &error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->publicHost + ":" + std::to_string(cl->publicPort), "127.0.0.1:6000");
    cl = ParseCommandLine({"--listen", "0.0.0.0:6000", "--cluster", "redis://10.0.0.9:7000",
                           "--public-address", "relay1.example:6000", "--threads", "4"},
                          &error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->publicHost, "relay1.example");
    EXPECT_EQ(cl->threads, 4);
    EXPECT_EQ(cl->cluster, "redis://10.0.0.9:7000");
}

TEST(CommandLine, EveryNodeHasAWebSocketDoorOnConsecutivePorts) {
    std::string error;
    auto cl = ParseCommandLine({"--websocket", "127.0.0.1:5056"}, &error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->wsPort, 5056);
    cl = ParseCommandLine({"--listen", "0.0.0.0:6000", "--websocket", "0.0.0.0:7000", "--threads", "3",
                           "--public-address", "relay1.example:6000", "--public-websocket", "relay1.example:443"},
                          &error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->publicWsHost + ":" + std::to_string(cl->publicWsPort), "relay1.example:443");
    // Several threads without --public-websocket are accepted here because the listen host is
    // concrete; the public door then equals the listening one.
    cl = ParseCommandLine({"--websocket", "127.0.0.1:7000", "--threads", "2"}, &error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->publicWsHost + ":" + std::to_string(cl->publicWsPort), "127.0.0.1:7000");
}

TEST(CommandLine, BadFlagsAreRefused) {
    // Each row is a complete command line that must fail as a whole. The rows with two threads on
    // port 65535 fail because the second node would need port 65536, past the last valid port.
    const std::vector<std::vector<std::string>> bad = {
        {"--listen"},
        {"--listen", "nohost"},
        {"--listen", "127.0.0.1:99999"},
        {"--listen", "127.0.0.1:x"},
        {"--app-id"},
        {"--frobnicate"},
        {"--metrics", "127.0.0.1:0"},
        {"--peers-per-address", "x"},
        {"--peers-per-address", "-1"},
        {"--peers-per-address"},
        {"--cluster", "http://127.0.0.1:6379"},
        {"--cluster", "redis://127.0.0.1:6379", "--listen", "0.0.0.0:5055"},  // no reachable address
        {"--public-address", "10.0.0.5:5055"},                                // no cluster to be reached in
        {"--threads", "0"},
        {"--threads", "2", "--listen", "127.0.0.1:65535"},
        {"--websocket", "127.0.0.1"},
        {"--websocket", "127.0.0.1:0"},
        {"--threads", "2", "--websocket", "127.0.0.1:65535"},
        {"--threads", "2", "--websocket", "0.0.0.0:5056"},  // no address to send browsers to
        {"--public-websocket", "10.0.0.5:5056"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// Runs the relay through the shell and returns its exit code and everything it printed. stderr is
// folded into stdout so error lines are captured too. Reading goes on until the program closes its
// output, so this suits only arguments that make it exit by itself; otherwise the call blocks.
std::pair<int, std::string> RunRelay(const std::string& args) {
    const std::string cmd = std::string(CARROM_RELAY_PATH) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // pclose waits for the program and yields a wait status, from which WEXITSTATUS takes the exit
    // code.
    const int status = pclose(p);
    return {WEXITSTATUS(status), out};
}

TEST(CommandLine, BinaryExitsWithOneClearLineOnBadFlagsOrTakenPort) {
    auto [rc, out] = RunRelay("--bogus");
    EXPECT_NE(rc, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    EXPECT_NE(out.find("unknown argument --bogus"), std::string::npos);

    // Holds a port for the rest of the test, so the program started below finds it taken.
    RelayServer holder(RelaySettings{});
    std::string error;
    ASSERT_TRUE(holder.Listen("127.0.0.1", 0, &error));
    std::tie(rc, out) = RunRelay("--listen 127.0.0.1:" + std::to_string(holder.Port()));
    EXPECT_NE(rc, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    EXPECT_NE(out.find("cannot listen on 127.0.0.1:" + std::to_string(holder.Port())), std::string::npos);
}

TEST(Metrics, CountersAreServedOverHttp) {
    RelayServer server(RelaySettings{});
    std::string error;
    ASSERT_TRUE(server.Listen("127.0.0.1", 0, &error));
    ASSERT_TRUE(server.ListenMetrics("127.0.0.1", 0, &error));
    // The connection completes in the listen backlog; the relay's loop answers it.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(server.MetricsPort());
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string req = "GET /metrics HTTP/1.0\r\n\r\n";
    ASSERT_EQ(write(fd, req.data(), req.size()), static_cast<ssize_t>(req.size()));
    // One pass must accept, read and answer: the blocking read loop below shares this thread and
    // ends only when the server closes the connection.
    server.ServiceOnce(0);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(fd);
    EXPECT_NE(out.find("200 OK"), std::string::npos) << out;
    EXPECT_NE(out.find("carrom_relay_rooms 0"), std::string::npos) << out;
    EXPECT_NE(out.find("carrom_relay_messages_in_total"), std::string::npos);
}

// Returns a connected socket that the caller must close, or -1. The connect completes in the
// listen backlog, so the server need not be serviced meanwhile.
int ConnectTo(std::uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// What a socket has been sent so far, without waiting.
std::string Pending(int fd) {
    std::string out;
    char buf[512];
    // Stops both when nothing is waiting (-1) and when the peer has closed (0), so an empty result
    // does not tell the two apart.
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, MSG_DONTWAIT)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    return out;
}

TEST(Metrics, SilentScrapersAreNeitherWaitedForNorAllowedToCrowdOutOthers) {
    RelayServer server(RelaySettings{});
    std::string error;
    ASSERT_TRUE(server.Listen("127.0.0.1", 0, &error));
    ASSERT_TRUE(server.ListenMetrics("127.0.0.1", 0, &error));
    std::vector<int> silent;
    // Opens four connections more than the endpoint's limit, none of which sends a request, so the
    // oldest have to make way.
    for (std::size_t i = 0; i < MetricsEndpoint::kMaxConnections + 4; ++i) {
        silent.push_back(ConnectTo(server.MetricsPort()));
        ASSERT_GE(silent.back(), 0);
        server.ServiceOnce(0);  // taken off the listen queue, as a busy relay would
    }
    const int scraper = ConnectTo(server.MetricsPort());
    ASSERT_GE(scraper, 0);
    const std::string req = "GET /metrics HTTP/1.0\r\n\r\n";
    // Half a request first: the rest comes on a later pass of the loop.
    ASSERT_EQ(write(scraper, req.data(), 10), 10);
    std::string answer;
    // Passes 0 to 2 see only "GET /metri"; the rest is written just before pass 3 is serviced. The
    // pass limit turns a missing answer into a failure instead of a hang.
    for (int pass = 0; pass < 200 && answer.find("carrom_relay_peers") == std::string::npos; ++pass) {
        if (pass == 3) {
            ASSERT_EQ(write(scraper, req.data() + 10, req.size() - 10),
                      static_cast<ssize_t>(req.size() - 10));
        }
        server.ServiceOnce(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        answer += Pending(scraper);
    }
    EXPECT_NE(answer.find("200 OK"), std::string::npos) << answer;
    // The ones that never asked got nothing: the newest are still open, the oldest were let go.
    EXPECT_EQ(Pending(silent.back()), "");
    const std::string late = "GET / HTTP/1.0\r\n\r\n";
    ASSERT_EQ(write(silent.back(), late.data(), late.size()), static_cast<ssize_t>(late.size()));
    std::string lateAnswer;
    for (int pass = 0; pass < 200 && lateAnswer.find("200 OK") == std::string::npos; ++pass) {
        server.ServiceOnce(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        lateAnswer += Pending(silent.back());
    }
    EXPECT_NE(lateAnswer.find("200 OK"), std::string::npos);
    char byte;
    // Calls recv directly because the return value matters: 0 means the relay closed the
    // connection, while one still open and idle would give -1.
    EXPECT_EQ(recv(silent.front(), &byte, 1, MSG_DONTWAIT), 0);  // closed without an answer
    for (int fd : silent) close(fd);
    close(scraper);
}

}  // namespace
}  // namespace carrom::relay
