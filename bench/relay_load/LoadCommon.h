#pragma once
// Pieces relay_load's rows share: a relay process, frames, raw ENet clients, percentiles.
#include <enet/enet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "protocol/Payload.h"
#include "protocol/Wire.h"

namespace relay_load {

namespace protocol = carrom::protocol;
using protocol::Header;
using protocol::Op;
using protocol::Value;
using Clock = std::chrono::steady_clock;

inline std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// A loopback port of the given socket type that no one holds right now (the kernel picks it).
inline std::uint16_t FreeLoopbackPort(int type) {
    int fd = socket(AF_INET, type, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}
inline std::uint16_t FreeUdpPort() {
    return FreeLoopbackPort(SOCK_DGRAM);
}
inline std::uint16_t FreeTcpPort() {
    return FreeLoopbackPort(SOCK_STREAM);
}

// A server process. It is single-threaded, so it uses one core at most; it is not pinned to a
// particular one because the machine is shared and a fixed core may be busy with other work.
struct Server {
    pid_t pid = -1;
    std::uint16_t port = 0;

    Server(const std::vector<std::string>& argv, std::uint16_t p) : port(p) {
        pid = fork();
        if (pid == 0) {
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            freopen("/dev/null", "w", stderr);
            execv(args[0], args.data());
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    ~Server() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    // utime + stime in clock ticks.
    long CpuTicks() const {
        std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
        std::string s((std::istreambuf_iterator<char>(f)), {});
        auto close = s.rfind(')');
        std::istringstream in(s.substr(close + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && in >> field; ++i) {
            if (i == 14) utime = std::stol(field);
            if (i == 15) stime = std::stol(field);
        }
        return utime + stime;
    }
    // A line of /proc/PID/status in MB ("VmRSS", "VmHWM").
    double StatusMb(const std::string& key) const {
        std::ifstream f("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(f, line);)
            if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
        return 0;
    }
};

inline std::vector<std::uint8_t> Frame(Op op, const Value& payload, int view = 0,
                                       protocol::Target target = protocol::Target::Others) {
    Header h;
    h.op = op;
    h.viewId = view;
    h.target = target;
    return protocol::EncodeFrame(h, protocol::Pack(payload));
}

inline void Send(ENetPeer* peer, const std::vector<std::uint8_t>& bytes, std::uint8_t channel,
                 bool reliable) {
    if (!peer) return;
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(peer, channel, p) != 0) enet_packet_destroy(p);
}

// A client host; bound to a loopback address of its own when one is given, so the relay sees a
// separate machine (all of 127.0.0.0/8 reaches the relay on 127.0.0.1).
inline ENetHost* ClientHost(std::size_t peers, const char* bindIp = nullptr) {
    if (!bindIp) return enet_host_create(nullptr, peers, protocol::kChannelCount, 0, 0);
    ENetAddress a{};
    enet_address_set_host_ip(&a, bindIp);
    a.port = 0;
    return enet_host_create(&a, peers, protocol::kChannelCount, 0, 0);
}

inline ENetAddress Loopback(std::uint16_t port) {
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = port;
    return a;
}

inline double Percentile(std::vector<float> v, double q) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

inline Value Hello(const std::string& uid = "") {
    return Value{{"app", protocol::kGameAppId}, {"ver", "carrom_v1"}, {"uid", uid}};
}

}  // namespace relay_load
