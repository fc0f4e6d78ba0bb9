#pragma once

// A throwaway redis-server on a free loopback port and a temporary folder, with nothing kept on disk,
// that a test can stop and start again on the same port. Tests skip themselves when Binary() is empty.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/services/LoopbackTools.h"

extern char** environ;

namespace carrom::testing {

class RedisProcess {
  public:
    static std::optional<std::string> Binary() {
        for (const char* p : {"/usr/bin/redis-server", "/usr/local/bin/redis-server"})
            if (access(p, X_OK) == 0) return std::string(p);
        return std::nullopt;
    }

    RedisProcess() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("carrom-redis-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        port_ = FreeLoopbackPort();
        Start();
    }
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;
    ~RedisProcess() {
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Starts it again (empty) on the same port after Stop.
    void Start() {
        if (pid_ > 0) return;
        const auto bin = Binary();
        if (!bin) throw std::runtime_error("redis-server is not installed");
        std::vector<std::string> argv = {*bin,          "--port",       std::to_string(port_),
                                         "--bind",      "127.0.0.1",    "--dir",
                                         dir_.string(), "--save",       "",
                                         "--appendonly", "no",          "--logfile",
                                         (dir_ / "redis.log").string()};
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // Off the test's output, so one left behind by a crashed test does not hold ctest's pipe.
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        if (posix_spawn(&pid_, args[0], &fa, nullptr, args.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&fa);
        if (pid_ == 0) throw std::runtime_error("cannot start redis-server");
        for (int i = 0; i < 500 && !PortAnswers(port_); ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                throw std::runtime_error("redis-server exited at start: " + ReadLog((dir_ / "redis.log").string()));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Kills it outright, as a crash would.
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    // Freezes it (SIGSTOP): connections stay open and nothing answers, as with a hung server.
    void Pause() { kill(pid_, SIGSTOP); }
    void Resume() { kill(pid_, SIGCONT); }

    int Port() const { return port_; }
    std::string Url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

  private:
    std::filesystem::path dir_;
    int port_ = 0;
    pid_t pid_ = 0;
};

}  // namespace carrom::testing
