#pragma once
// What backend_load's rows share: child processes (the backend, nginx, wrk), wrk's figures, scripts.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

namespace backend_load {

namespace fs = std::filesystem;
using carrom::testing::FreeLoopbackPort;
using carrom::testing::PortAnswers;

constexpr int kConnections = 32;

inline double Elapsed() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

[[noreturn]] inline void Fail(const std::string& why) {
    std::cerr << "backend_load: " << why << std::endl;
    std::exit(1);
}

inline std::optional<std::string> FindProgram(const std::string& name) {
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
    pid_t Pid() const { return pid_; }
    // A line of /proc/PID/status in MB ("VmRSS", "VmHWM").
    double StatusMb(const std::string& key) const {
        std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(f, line);)
            if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
        return 0;
    }
    bool Running() {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;
        return pid_ > 0;
    }

  private:
    pid_t pid_ = 0;
};

inline int Run(const std::vector<std::string>& argv, const std::string& logFile) {
    Child c(argv, logFile);
    // Child::Stop would TERM it; wait for it to end on its own instead.
    for (;;) {
        if (!c.Running()) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

inline void WaitForPort(int port, Child& child, const std::string& what) {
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

inline double ToMs(double value, const std::string& unit) {
    if (unit == "us") return value / 1000;
    if (unit == "s") return value * 1000;
    if (unit == "m") return value * 60000;
    return value;
}

inline WrkFigures Wrk(const std::string& wrk, const std::string& url, const std::string& script, int seconds,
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

inline void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

inline const char* kReadScript = R"lua(
local n = 0
request = function()
  n = n + 1
  local k = n % 3
  local id = math.random(0, 99999)
  if k == 0 then
    return wrk.format("GET", "/games/carrom/api/v4/getPlayerProfile3.php?phoneNumber=seed1-" .. id)
  elseif k == 1 then
    return wrk.format("GET", "/games/carrom/api/v6/getBlockedUsers.php?blocker=seed1-" .. id,
      {["Authorization"] = string.format("Device %064x", id)})
  end
  return wrk.format("GET", "/games/carrom/api/v5/getRank.php")
end
)lua";

inline const char* kWriteScript = R"lua(
counter = 0
setup = function(thread)
  counter = counter + 1
  thread:set("tid", counter)
end
local n = 0
request = function()
  n = n + 1
  local id = math.random(0, 99999)
  local body = string.format('{"MatchId":"bench-%d-%d","PhoneNumber":"seed1-%d","PlayerName":"Seed player",' ..
    '"Coins":%d,"Result":"%s","Opponent":"0700000000","avatarIndex":1,"xp":%d}',
    tid, n, id, math.random(0, 1000000), (n % 2 == 0) and "won" or "lost", n % 5000)
  -- Each seeded number's own device key: its first write claims the number, later ones match.
  return wrk.format("POST", "/games/carrom/api/v4/save_match_data.php",
    {["Content-Type"] = "application/json", ["Authorization"] = string.format("Device %064x", id)}, body)
end
)lua";

}  // namespace backend_load
