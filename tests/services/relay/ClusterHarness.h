#pragma once
// A real redis-server and real carrom-relay programs as cluster nodes, each on a free loopback port,
// for tests and benchmarks that need several nodes. Every process is killed when its owner goes.
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "services/redis/RedisConnection.h"

namespace carrom::testing {

class ChildProcess {
  public:
    explicit ChildProcess(const std::vector<std::string>& argv) {
        pid_ = fork();
        if (pid_ == 0) {
            // Goes with the test even when the test is killed (a time-out, a closed pipe).
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Keep the test's output pipe free: ctest waits for every holder of it.
            if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
                _exit(126);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
    }
    ~ChildProcess() { Stop(SIGKILL); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Ends the process with sig and returns its wait status (-1 when it was already gone).
    int Stop(int sig = SIGTERM) {
        int status = -1;
        if (pid_ > 0) {
            kill(pid_, sig);
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        return status;
    }

  private:
    pid_t pid_ = -1;
};

// A port no one listens on right now (the kernel picks it; released before use).
inline std::uint16_t FreePort(int type) {
    const int fd = socket(AF_INET, type, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    std::uint16_t port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

// count free ports in a row (carrom-relay --threads takes one per node from its listening port, and
// from its WebSocket one).
inline std::uint16_t FreePortRun(int count, int type) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::uint16_t base = FreePort(type);
        bool free = base != 0 && base + count <= 65536;
        for (int i = 1; i < count && free; ++i) {
            const int fd = socket(AF_INET, type, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<std::uint16_t>(base + i));
            free = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            close(fd);
        }
        if (free) return base;
    }
    return 0;
}
inline std::uint16_t FreeUdpPortRun(int count) {
    return FreePortRun(count, SOCK_DGRAM);
}

// The redis-server on the PATH, or empty when there is none.
inline std::string RedisServerProgram() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/usr/sbin"}) {
        const std::string p = std::string(dir) + "/redis-server";
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}

// A throwaway Redis that keeps nothing on disk; Restart brings it back empty on the same port.
class RedisProcess {
  public:
    RedisProcess() : port_(FreePort(SOCK_STREAM)) { Start(); }
    void Start() {
        process_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{RedisServerProgram(), "--port", std::to_string(port_), "--bind",
                                     "127.0.0.1", "--save", "", "--appendonly", "no", "--dir", "/tmp"});
        up_ = WaitUntilUp();
    }
    void Kill() { process_.reset(); }
    void Restart() {
        Kill();
        Start();
    }
    bool Up() const { return up_; }
    std::uint16_t Port() const { return port_; }
    std::string Url() const { return "redis://127.0.0.1:" + std::to_string(port_); }
    std::unique_ptr<redis::Connection> Connect() const {
        return std::make_unique<redis::Connection>(redis::Address{"127.0.0.1", port_}, 1000);
    }

  private:
    bool WaitUntilUp() {
        for (int i = 0; i < 200; ++i) {
            try {
                if (Connect()->Run({"PING"}).text == "PONG") return true;
            } catch (const redis::ConnectionError&) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::uint16_t port_;
    std::unique_ptr<ChildProcess> process_;
    bool up_ = false;
};

// One carrom-relay program in the cluster, on a free port.
struct RelayNode {
    std::uint16_t port;
    ChildProcess process;
    RelayNode(const std::string& program, const std::string& redisUrl, std::uint16_t p,
              const std::vector<std::string>& extra = {})
        : port(p), process(Args(program, redisUrl, p, extra)) {}

    static std::vector<std::string> Args(const std::string& program, const std::string& redisUrl,
                                         std::uint16_t port, const std::vector<std::string>& extra) {
        std::vector<std::string> a{program, "--listen", "127.0.0.1:" + std::to_string(port), "--cluster",
                                   redisUrl,
                                   // every test client stands for a player of its own
                                   "--peers-per-address", "0"};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
};

}  // namespace carrom::testing
