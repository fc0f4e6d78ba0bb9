// Measures carrom-backend on SQLite under wrk: a read mix (profile, blocked list, leaderboard) and
// a write mix (match uploads) against 100,000 seeded players, the profile lookup (and so the rank)
// among 1,000,000 players, and the leaderboard beside nginx serving the same JSON as a file.
// Loopback only; every child process is stopped before it exits.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/services/backend/BackendProcess.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using carrom::testing::FreeLoopbackPort;
using carrom::testing::PortAnswers;

constexpr int kConnections = 32;
constexpr int kMixSeconds = 10;
constexpr int kShortSeconds = 5;

double Elapsed() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

[[noreturn]] void Fail(const std::string& why) {
    std::cerr << "backend_load: " << why << std::endl;
    std::exit(1);
}

std::optional<std::string> FindProgram(const std::string& name) {
    for (const char* dir : {"/usr/bin", "/usr/sbin", "/usr/local/bin", "/usr/local/sbin"}) {
        fs::path p = fs::path(dir) / name;
        if (access(p.c_str(), X_OK) == 0) return p.string();
    }
    return std::nullopt;
}

// A child process that is stopped (TERM, then KILL) when this object goes.
class Child {
  public:
    Child(const std::vector<std::string>& argv, const std::string& logFile) {
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        if (posix_spawn(&pid_, args[0], &fa, nullptr, args.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&fa);
        if (!pid_) Fail("cannot start " + argv[0]);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 300; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    bool Running() {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;
        return pid_ > 0;
    }

  private:
    pid_t pid_ = 0;
};

int Run(const std::vector<std::string>& argv, const std::string& logFile) {
    Child c(argv, logFile);
    // Child::Stop would TERM it; wait for it to end on its own instead.
    for (;;) {
        if (!c.Running()) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void WaitForPort(int port, Child& child, const std::string& what) {
    for (int i = 0; i < 1000; ++i) {
        if (PortAnswers(port)) return;
        if (!child.Running()) Fail(what + " exited at start");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Fail(what + " did not start listening");
}

struct WrkFigures {
    double rps = 0;
    double p99ms = 0;
    long errors = 0;
};

double ToMs(double value, const std::string& unit) {
    if (unit == "us") return value / 1000;
    if (unit == "s") return value * 1000;
    if (unit == "m") return value * 60000;
    return value;
}

WrkFigures Wrk(const std::string& wrk, const std::string& url, const std::string& script, int seconds,
               const fs::path& dir, const std::string& name) {
    const std::string out = (dir / (name + ".wrk.txt")).string();
    std::vector<std::string> argv = {wrk,
                                     "-t2",
                                     "-c" + std::to_string(kConnections),
                                     "-d" + std::to_string(seconds) + "s",
                                     "--timeout",
                                     "5s",
                                     "--latency"};
    if (!script.empty()) {
        argv.push_back("-s");
        argv.push_back(script);
    }
    argv.push_back(url);
    Run(argv, out);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    WrkFigures f;
    std::smatch m;
    if (std::regex_search(s, m, std::regex(R"(Requests/sec:\s+([0-9.]+))"))) f.rps = std::stod(m[1]);
    if (std::regex_search(s, m, std::regex(R"(\n\s+99%\s+([0-9.]+)(us|ms|s|m)\b)")))
        f.p99ms = ToMs(std::stod(m[1]), m[2]);
    if (std::regex_search(s, m, std::regex(R"(Non-2xx or 3xx responses:\s+([0-9]+))")))
        f.errors += std::stol(m[1]);
    if (std::regex_search(
            s, m, std::regex(R"(Socket errors: connect (\d+), read (\d+), write (\d+), timeout (\d+))")))
        f.errors += std::stol(m[1]) + std::stol(m[2]) + std::stol(m[3]) + std::stol(m[4]);
    if (f.rps == 0) Fail("no figures from wrk for " + name + ":\n" + s);
    std::cerr << Elapsed() << " " << name << ": " << f.rps << " req/s, p99 " << f.p99ms << " ms, errors "
              << f.errors << std::endl;
    return f;
}

void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

const char* kReadScript = R"lua(
local n = 0
request = function()
  n = n + 1
  local k = n % 3
  local id = math.random(0, 99999)
  if k == 0 then
    return wrk.format("GET", "/games/carrom/api/v4/getPlayerProfile3.php?phoneNumber=seed1-" .. id)
  elseif k == 1 then
    return wrk.format("GET", "/games/carrom/api/v6/getBlockedUsers.php?blocker=seed1-" .. id)
  end
  return wrk.format("GET", "/games/carrom/api/v5/getRank.php")
end
)lua";

const char* kWriteScript = R"lua(
counter = 0
setup = function(thread)
  counter = counter + 1
  thread:set("tid", counter)
end
local n = 0
request = function()
  n = n + 1
  local body = string.format('{"MatchId":"bench-%d-%d","PhoneNumber":"seed1-%d","PlayerName":"Seed player",' ..
    '"Coins":%d,"Result":"%s","Opponent":"0700000000","avatarIndex":1,"xp":%d}',
    tid, n, math.random(0, 99999), math.random(0, 1000000), (n % 2 == 0) and "won" or "lost", n % 5000)
  return wrk.format("POST", "/games/carrom/api/v4/save_match_data.php", {["Content-Type"] = "application/json"}, body)
end
)lua";

const char* kRankScript = R"lua(
request = function()
  return wrk.format("GET", "/games/carrom/api/v4/getPlayerProfile3.php?phoneNumber=seed1-" .. math.random(0, 999999))
end
)lua";

std::string NginxConfig(const fs::path& dir, int port) {
    const std::string d = dir.string();
    return "worker_processes 2;\n"
           "daemon off;\n"
           "error_log " +
           d +
           "/nginx-error.log;\n"
           "pid " +
           d + "/nginx.pid;\n" + (geteuid() == 0 ? "user root;\n" : "") +
           "events { worker_connections 256; }\n"
           "http {\n"
           "  access_log off;\n"
           "  client_body_temp_path " +
           d +
           "/nginx-body;\n"
           "  proxy_temp_path " +
           d +
           "/nginx-proxy;\n"
           "  fastcgi_temp_path " +
           d +
           "/nginx-fastcgi;\n"
           "  uwsgi_temp_path " +
           d +
           "/nginx-uwsgi;\n"
           "  scgi_temp_path " +
           d +
           "/nginx-scgi;\n"
           "  keepalive_requests 1000000;\n"
           "  server {\n"
           "    listen 127.0.0.1:" +
           std::to_string(port) +
           ";\n"
           "    location / { root " +
           d +
           "/www; default_type application/json; }\n"
           "  }\n"
           "}\n";
}

}  // namespace

int main() {
    signal(SIGPIPE, SIG_IGN);
    const auto wrk = FindProgram("wrk");
    const auto nginx = FindProgram("nginx");
    if (!wrk || !nginx) Fail("needs wrk and nginx (scripts/setup installs them)");

    char pattern[] = "/tmp/carrom-backend-load.XXXXXX";
    if (!mkdtemp(pattern)) Fail("cannot make a temporary folder");
    const fs::path dir = pattern;
    chmod(dir.c_str(), 0755);  // nginx workers may run as another user
    struct Cleanup {
        fs::path d;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(d, ec);
        }
    } cleanup{dir};
    const std::string backendBin = CARROM_BACKEND_BIN;
    Write(dir / "read.lua", kReadScript);
    Write(dir / "write.lua", kWriteScript);
    Write(dir / "rank.lua", kRankScript);

    // 100,000 players for the read and write mixes.
    const std::string db = "sqlite:" + (dir / "players.sqlite").string();
    Elapsed();
    Run({backendBin, "admin", "--db", db, "seed-players", "100000"}, (dir / "seed.log").string());
    std::cerr << Elapsed() << " seeded 100000 players" << std::endl;
    const int port = FreeLoopbackPort();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    WrkFigures read, write, board, statics, rank;
    {
        Child backend({backendBin, "--listen", "127.0.0.1:" + std::to_string(port), "--db", db,
                       "--public-url", base, "--threads", "64"},
                      (dir / "backend.log").string());
        WaitForPort(port, backend, "carrom-backend");
        read = Wrk(*wrk, base, (dir / "read.lua").string(), kMixSeconds, dir, "read");
        write = Wrk(*wrk, base, (dir / "write.lua").string(), kMixSeconds, dir, "write");

        // The same leaderboard answer, from the backend and from nginx as a file.
        const std::string boardUrl = base + "/games/carrom/api/v5/getRank.php";
        fs::create_directories(dir / "www");
        Run({"/usr/bin/curl", "-s", "-o", (dir / "www" / "getRank.json").string(), boardUrl},
            (dir / "curl.log").string());
        if (!fs::exists(dir / "www" / "getRank.json") || fs::file_size(dir / "www" / "getRank.json") < 10)
            Fail("could not save the leaderboard answer");
        board = Wrk(*wrk, boardUrl, "", kShortSeconds, dir, "leaderboard");
        backend.Stop();

        const int nginxPort = FreeLoopbackPort();
        Write(dir / "nginx.conf", NginxConfig(dir, nginxPort));
        Child web({*nginx, "-p", dir.string(), "-c", (dir / "nginx.conf").string()},
                  (dir / "nginx.log").string());
        WaitForPort(nginxPort, web, "nginx");
        statics = Wrk(*wrk, "http://127.0.0.1:" + std::to_string(nginxPort) + "/getRank.json", "",
                      kShortSeconds, dir, "static");
    }

    // 1,000,000 players: a profile answer carries the player's rank among all of them.
    {
        const std::string bigDb = "sqlite:" + (dir / "million.sqlite").string();
        std::cerr << Elapsed() << " seeding 1000000 players" << std::endl;
        Run({backendBin, "admin", "--db", bigDb, "seed-players", "1000000"},
            (dir / "seed-million.log").string());
        std::cerr << Elapsed() << " seeded" << std::endl;
        const int bigPort = FreeLoopbackPort();
        const std::string bigBase = "http://127.0.0.1:" + std::to_string(bigPort);
        Child backend({backendBin, "--listen", "127.0.0.1:" + std::to_string(bigPort), "--db", bigDb,
                       "--public-url", bigBase, "--threads", "64"},
                      (dir / "backend-million.log").string());
        WaitForPort(bigPort, backend, "carrom-backend (1,000,000 players)");
        std::cerr << Elapsed() << " serving" << std::endl;
        // The freshly written file is still being flushed and every reader connection is cold: warm up first.
        Wrk(*wrk, bigBase, (dir / "rank.lua").string(), 2, dir, "rank warm-up");
        rank = Wrk(*wrk, bigBase, (dir / "rank.lua").string(), kShortSeconds, dir, "rank");
    }

    std::cerr << Elapsed() << " stopped" << std::endl;
    const long errors = read.errors + write.errors + board.errors + statics.errors + rank.errors;
    if (errors) std::cerr << "backend_load: " << errors << " failed requests" << std::endl;
    std::printf(
        "read_rps %.0f read_p99_ms %.2f write_rps %.0f write_p99_ms %.2f rank_p99_ms %.2f ratio_vs_static "
        "%.3f\n",
        read.rps, read.p99ms, write.rps, write.p99ms, rank.p99ms, board.rps / statics.rps);
    return 0;
}
