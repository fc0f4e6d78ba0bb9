#pragma once

// Starts the real carrom-backend on a free loopback port with its own database, and stops it again.
// Shared by the server tests and the game's client tests.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/services/LoopbackTools.h"

extern char** environ;

namespace carrom::testing {

// A device key of the test's own making for a number (distinct numbers, distinct keys), as the
// Authorization value the game would send with every write for it.
inline std::string DeviceHeaderFor(const std::string& phone) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; hex.size() < 64; ++i) {
        const auto c = static_cast<unsigned char>(i < phone.size() ? phone[i] : 0x80 + i);
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    return "Device " + hex;
}

class BackendProcess {
  public:
    // db: a --db value; empty means a fresh SQLite file in a temporary folder. extra: more flags.
    explicit BackendProcess(std::string db = "", const std::vector<std::string>& extra = {}) {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("carrom-backend-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        db_ = db.empty() ? "sqlite:" + (dir_ / "backend.sqlite").string() : db;
        port_ = FreeLoopbackPort();
        url_ = "http://127.0.0.1:" + std::to_string(port_);
        std::vector<std::string> argv = {CARROM_BACKEND_BIN,
                                         "--listen",
                                         "127.0.0.1:" + std::to_string(port_),
                                         "--db",
                                         db_,
                                         "--public-url",
                                         url_,
                                         "--threads",
                                         "8"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        std::string log = (dir_ / "backend.log").string();
        posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Not the test's own output either: a server left behind by a crashed test would hold ctest's
        // pipe open, and ctest waits for it.
        posix_spawn_file_actions_adddup2(&fa, 2, 1);
        if (posix_spawn(&pid_, args[0], &fa, nullptr, args.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&fa);
        if (pid_ == 0) throw std::runtime_error("cannot start carrom-backend");
        for (int i = 0; i < 500 && !PortAnswers(port_); ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                std::string text = ReadLog(log);
                std::error_code ec;
                std::filesystem::remove_all(dir_, ec);
                throw std::runtime_error("carrom-backend exited at start: " + text);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;
    ~BackendProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    int Port() const { return port_; }
    const std::string& Url() const { return url_; }
    const std::string& Db() const { return db_; }
    const std::filesystem::path& Dir() const { return dir_; }
    pid_t Pid() const { return pid_; }

    // Runs "carrom-backend admin --db <this db> args..." and returns its exit code.
    int Admin(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {CARROM_BACKEND_BIN, "admin", "--db", db_};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, (dir_ / "admin.log").string()).exitCode;
    }

  private:
    std::filesystem::path dir_;
    std::string db_;
    std::string url_;
    int port_ = 0;
    pid_t pid_ = 0;
};

}  // namespace carrom::testing
