// What an online match costs on the wire and how fast a shot reaches the other player.
//
// Starts a real carrom-relay (with its metrics port) and carrom-backend on free loopback ports, then
// two headless game processes on the online scene with the computer shooter; they meet at the
// default city table and play in real time (pace 1, as on phones) for the chosen seconds. Each game
// counts its own relay connection's bytes both ways, UDP and IP headers included, apart for the
// time something on the board moves and the time it rests (CARROM_NET_STATS), and stamps each shot's
// release and each launch of the other player's shot with the machine's monotonic clock
// (CARROM_SHOT_TRACE). Both processes run on this machine, so a release on one and the launch on
// the other pair up into the delay the shot took through the relay.
//
// The same match runs twice side by side on two relays: bots that shoot as soon as the board allows,
// and bots that look at the board for a few seconds first (--think, default 6), as players do. Both
// sets of figures are printed; the last line holds the first set, the strict one.
//
// Usage: online_bandwidth [--seconds S] [--think T]   (default 42 s, 6 s)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/multiplayer/MultiplayerClient.h"
#include "protocol/Wire.h"
#include "tests/services/backend/BackendProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFramesPerSecond = 60;  // the headless frontend's fixed step

[[noreturn]] void Fail(const std::string& why) {
    std::cerr << "online_bandwidth: " << why << std::endl;
    std::exit(1);
}

int FreeUdpPort() {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        Fail("no free UDP port");
    close(fd);
    return ntohs(a.sin_port);
}

// A child process whose standard output and error go to a file; killed when this object goes.
class Child {
  public:
    Child(const std::vector<std::string>& argv, const fs::path& log, const std::vector<std::string>& env = {}) {
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e) envText.emplace_back(*e);
        envText.insert(envText.end(), env.begin(), env.end());
        std::vector<char*> args, envp;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        for (const auto& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
        args.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        if (posix_spawn(&pid_, args[0], &fa, nullptr, args.data(), envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&fa);
        if (!pid_) Fail("cannot start " + argv[0]);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool Running() {
        if (pid_ <= 0) return false;
        if (waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = 0;
        return pid_ > 0;
    }
    // Waits until the process ends or the deadline passes (then kills it); false when killed.
    bool Wait(Clock::time_point deadline) {
        while (Running()) {
            if (Clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                pid_ = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

  private:
    pid_t pid_ = 0;
    int status_ = 0;
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The relay's counters as name -> value, from its metrics port.
std::map<std::string, double> Scrape(int port) {
    std::map<std::string, double> out;
    int fd = carrom::testing::DialLoopback(port, 2);
    if (fd < 0) return out;
    const std::string req = "GET /metrics HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    if (send(fd, req.data(), req.size(), MSG_NOSIGNAL) < 0) {
        close(fd);
        return out;
    }
    std::string reply;
    char buf[4096];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) reply.append(buf, static_cast<size_t>(n));
    close(fd);
    std::istringstream lines(reply);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("carrom_relay_", 0) != 0) continue;
        std::istringstream fields(line);
        std::string name;
        double v = 0;
        if (fields >> name >> v) out[name] = v;
    }
    return out;
}

struct PlayerRun {
    std::string name;
    fs::path log;
    bool begun = false;
    double movingBytes = 0, movingSeconds = 0, restBytes = 0, restSeconds = 0;
    bool counted = false;
    std::vector<double> serverClockDelaysMs;
    std::vector<long long> releasedUs, launchedUs;
};

void ReadRun(PlayerRun& p) {
    std::istringstream lines(ReadFile(p.log));
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Online match begun") != std::string::npos) p.begun = true;
        long long us = 0;
        if (std::sscanf(line.c_str(), "[info] shot released at_us %lld", &us) == 1) p.releasedUs.push_back(us);
        if (std::sscanf(line.c_str(), "[info] shot launched at_us %lld", &us) == 1) p.launchedUs.push_back(us);
        const auto at = line.find("network: moving_bytes ");
        if (at == std::string::npos) continue;
        char delays[8192] = "";
        if (std::sscanf(line.c_str() + at, "network: moving_bytes %lf moving_s %lf rest_bytes %lf rest_s %lf shot_delays_ms %8191s",
                        &p.movingBytes, &p.movingSeconds, &p.restBytes, &p.restSeconds, delays) >= 4)
            p.counted = true;
        std::istringstream list(delays);
        for (std::string d; std::getline(list, d, ',');)
            if (!d.empty()) p.serverClockDelaysMs.push_back(std::atof(d.c_str()));
    }
}

// Each launch on the receiver paired with the shooter's last release before it. A shot is a few
// seconds from the next, so a launch more than a second after its release is not this release's.
struct Pairing {
    std::vector<double> delaysMs;
    int unmatchedLaunches = 0;
    int lostReleases = 0;
};

void Pair(const PlayerRun& shooter, const PlayerRun& receiver, Pairing& out) {
    std::vector<bool> used(shooter.releasedUs.size(), false);
    for (long long launch : receiver.launchedUs) {
        auto it = std::upper_bound(shooter.releasedUs.begin(), shooter.releasedUs.end(), launch);
        if (it == shooter.releasedUs.begin()) {
            ++out.unmatchedLaunches;
            continue;
        }
        const size_t i = static_cast<size_t>(it - shooter.releasedUs.begin()) - 1;
        const long long gap = launch - shooter.releasedUs[i];
        if (used[i] || gap > 1'000'000) {
            ++out.unmatchedLaunches;
            continue;
        }
        used[i] = true;
        out.delaysMs.push_back(static_cast<double>(gap) / 1000.0);
    }
    // A release in the last second may still have been on its way when the run ended.
    const long long end = receiver.launchedUs.empty() ? 0 : receiver.launchedUs.back();
    for (size_t i = 0; i < used.size(); ++i)
        if (!used[i] && shooter.releasedUs[i] <= end) ++out.lostReleases;
}

// Nearest-rank percentile.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

void PrintDelays(const char* label, const std::vector<double>& d) {
    std::printf("%-34s n %zu min %.1f median %.1f p99 %.1f max %.1f ms\n", label, d.size(),
                Percentile(d, 0.0), Percentile(d, 0.5), Percentile(d, 0.99), Percentile(d, 1.0));
}

void DumpTail(const PlayerRun& p) {
    std::istringstream lines(ReadFile(p.log));
    std::vector<std::string> keep;
    for (std::string line; std::getline(lines, line);) keep.push_back(line);
    std::cerr << "== " << p.name << " (" << p.log << ")\n";
    for (size_t i = keep.size() > 40 ? keep.size() - 40 : 0; i < keep.size(); ++i) std::cerr << keep[i] << "\n";
}

// The floor under the at-rest figure: two bare relay clients in a private room, serviced at the
// game's frame rate and sending nothing of their own, so only the connection's keep-alive traffic
// (the client's 1 Hz ping and the transport's own) goes over the wire. Bytes per second per player,
// up + down; negative when the pair never met.
double IdleConnectionFloor(int relayPort, double seconds) {
    namespace mp = carrom::mp;
    struct Joiner : mp::MultiplayerCallbacks {
        mp::MultiplayerClient client;
        bool asked = false;
        void OnConnectedToMaster() override {
            if (asked) return;
            asked = true;
            mp::RoomOptions o;
            o.MaxPlayers = 2;
            client.JoinOrCreateRoom("idle-floor", o);
        }
    };
    Joiner pair[2];
    for (auto& j : pair) {
        j.client.AddCallbackTarget(&j);
        if (!j.client.Connect("127.0.0.1", static_cast<std::uint16_t>(relayPort), carrom::protocol::kGameAppId,
                              "carrom_v1"))
            return -1;
    }
    auto serviceUntil = [&](Clock::time_point until, const std::function<bool()>& done) {
        while (Clock::now() < until && !(done && done())) {
            for (auto& j : pair) j.client.Service();
            std::this_thread::sleep_for(std::chrono::microseconds(1'000'000 / kFramesPerSecond));
        }
    };
    auto met = [&] {
        for (auto& j : pair)
            if (!j.client.InRoom() || j.client.CurrentRoom()->PlayerCount() != 2) return false;
        return true;
    };
    serviceUntil(Clock::now() + std::chrono::seconds(5), met);
    if (!met()) return -1;
    // Let the joining handshakes settle before counting.
    serviceUntil(Clock::now() + std::chrono::milliseconds(1500), nullptr);
    std::uint64_t before = 0, after = 0;
    for (auto& j : pair) before += j.client.TrafficTotals().sentBytes + j.client.TrafficTotals().receivedBytes;
    const auto from = Clock::now();
    serviceUntil(from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)), nullptr);
    for (auto& j : pair) after += j.client.TrafficTotals().sentBytes + j.client.TrafficTotals().receivedBytes;
    const double elapsed = std::chrono::duration<double>(Clock::now() - from).count();
    for (auto& j : pair) j.client.Disconnect();
    return static_cast<double>(after - before) / elapsed / 2;
}

// A relay with its metrics port, on ports found free just before; tried again if another program
// took one first.
std::unique_ptr<Child> StartRelay(const fs::path& log, int& relayPort, int& metricsPort) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        relayPort = FreeUdpPort();
        metricsPort = carrom::testing::FreeLoopbackPort();
        auto relay = std::make_unique<Child>(
            std::vector<std::string>{CARROM_RELAY_BIN, "--listen", "127.0.0.1:" + std::to_string(relayPort),
                                     "--metrics", "127.0.0.1:" + std::to_string(metricsPort)},
            log);
        for (int i = 0; i < 100 && relay->Running() && !carrom::testing::PortAnswers(metricsPort); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (relay->Running() && carrom::testing::PortAnswers(metricsPort)) return relay;
    }
    Fail("carrom-relay did not start: " + ReadFile(log));
}

// One match between two bots on a relay of its own. thinkSeconds: how long each bot looks at the
// board before it slides (0: at once, the bots' own pace).
struct Match {
    std::string label;
    double thinkSeconds = 0;
    int relayPort = 0, metricsPort = 0;
    std::unique_ptr<Child> relay;
    PlayerRun players[2];
    std::vector<std::unique_ptr<Child>> games;
    std::map<std::string, double> metricsBefore, metricsAfter;
};

void StartMatch(Match& m, const fs::path& work, const std::string& directory, int seconds, int index) {
    const fs::path dir = work / m.label;
    fs::create_directories(dir);
    m.relay = StartRelay(dir / "relay.log", m.relayPort, m.metricsPort);
    // Two players with what the default city table needs (its stake is 250 coins).
    const char* numbers[2][2] = {{"0771000001", "0781000002"}, {"0771000003", "0781000004"}};
    m.players[0].name = "a";
    m.players[1].name = "b";
    for (int i = 0; i < 2; ++i) {
        PlayerRun& p = m.players[i];
        p.log = dir / (p.name + ".log");
        fs::create_directories(dir / p.name);
        std::ofstream(dir / p.name / "prefs.json")
            << "{\"version\":1,\"values\":{\"number\":{\"s\":\"" << numbers[index][i] << "\"},\"name\":{\"s\":\"Bot "
            << p.name << "\"},\"coins\":{\"i\":5000}}}";
    }
    m.metricsBefore = Scrape(m.metricsPort);
    char think[32];
    std::snprintf(think, sizeof think, "%g", m.thinkSeconds);
    for (int i = 0; i < 2; ++i)
        m.games.push_back(std::make_unique<Child>(
            std::vector<std::string>{CARROM_GAME_BIN, "--headless", "--scene", "CarromOnline", "--autoplay", "--seed",
                                     std::to_string(11 * (i + 1)), "--frames",
                                     std::to_string(seconds * kFramesPerSecond), "--data-dir",
                                     (dir / m.players[i].name).string(), "--relay",
                                     "127.0.0.1:" + std::to_string(m.relayPort), "--directory-url", directory},
            m.players[i].log,
            std::vector<std::string>{"CARROM_NET_STATS=1", "CARROM_SHOT_TRACE=1", "CARROM_HEADLESS_SPEED=1",
                                     std::string("CARROM_AUTOPLAY_THINK_SECONDS=") + think}));
}

bool Running(Match& m) { return m.games[0]->Running() && m.games[1]->Running(); }

struct Figures {
    double moving = 0, rest = 0, p99 = NAN;
};

// Reads both players' logs and prints the match's lines; its three figures are returned.
Figures Report(Match& m, double relaySeconds) {
    for (auto& p : m.players) ReadRun(p);
    for (auto& p : m.players) {
        if (!p.begun || !p.counted) {
            for (auto& q : m.players) DumpTail(q);
            Fail(m.label + ": player " + p.name + (p.begun ? " printed no traffic line" : " never began a match"));
        }
    }
    Figures f;
    std::printf("-- %s\n", m.label.c_str());
    for (auto& p : m.players) {
        const double mv = p.movingSeconds > 0 ? p.movingBytes / p.movingSeconds : 0;
        const double r = p.restSeconds > 0 ? p.restBytes / p.restSeconds : 0;
        std::printf("player %s: moving %.0f B in %.1f s = %.0f B/s, at rest %.0f B in %.1f s = %.0f B/s (up + down)\n",
                    p.name.c_str(), p.movingBytes, p.movingSeconds, mv, p.restBytes, p.restSeconds, r);
        f.moving += mv / 2;
        f.rest += r / 2;
    }
    auto metric = [&](const char* name) { return m.metricsAfter[name] - m.metricsBefore[name]; };
    std::printf("relay: %.0f messages in, %.0f out in %.1f s (%.1f / %.1f per s)\n",
                metric("carrom_relay_messages_in_total"), metric("carrom_relay_messages_out_total"), relaySeconds,
                metric("carrom_relay_messages_in_total") / relaySeconds,
                metric("carrom_relay_messages_out_total") / relaySeconds);
    Pairing pairing;
    Pair(m.players[0], m.players[1], pairing);
    Pair(m.players[1], m.players[0], pairing);
    std::printf("shots: %zu released by a, %zu by b; %zu reached the other device", m.players[0].releasedUs.size(),
                m.players[1].releasedUs.size(), pairing.delaysMs.size());
    std::printf(", %d launches without a release, %d releases never launched\n", pairing.unmatchedLaunches,
                pairing.lostReleases);
    PrintDelays("shot delay (machine clock):", pairing.delaysMs);
    std::vector<double> serverClock = m.players[0].serverClockDelaysMs;
    serverClock.insert(serverClock.end(), m.players[1].serverClockDelaysMs.begin(),
                       m.players[1].serverClockDelaysMs.end());
    PrintDelays("shot delay (relay clock estimate):", serverClock);
    if (pairing.delaysMs.empty()) Fail(m.label + ": no shot reached the other device");
    f.p99 = Percentile(pairing.delaysMs, 0.99);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 42;
    double think = 6;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            seconds = std::max(5, std::atoi(argv[++i]));
        } else if (a == "--think" && i + 1 < argc) {
            think = std::max(0.0, std::atof(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: online_bandwidth [--seconds S] [--think T]\n");
            return 2;
        }
    }

    char pattern[] = "/tmp/online_bandwidth-XXXXXX";
    if (!mkdtemp(pattern)) Fail("no temporary folder");
    const fs::path work = pattern;
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            if (std::getenv("KEEP")) return;
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{work};

    carrom::testing::BackendProcess backend;
    const std::string directory = backend.Url() + "/games/lk/carrom/v1/backend/endpoints.json";

    // The same match twice side by side, each on its own relay: the bots at their own pace (a shot
    // as soon as the board allows), and bots that look at the board for a while first, as players do.
    Match matches[2];
    matches[0].label = "bots at their own pace";
    matches[1].label = "bots that think " + std::to_string(static_cast<int>(think)) + " s before each shot";
    matches[1].thinkSeconds = think;
    const auto start = Clock::now();
    for (int i = 0; i < 2; ++i) StartMatch(matches[i], work, directory, seconds, i);
    // The idle pair runs beside the first match on its own private room (its pings show in that
    // relay's counters, a few messages a second).
    double idleFloor = -1;
    std::thread idle([&] { idleFloor = IdleConnectionFloor(matches[0].relayPort, 8); });
    // The relays' counters just before the first game lets go of its connection.
    const auto last = start + std::chrono::milliseconds(seconds * 1000 - 1500);
    while (Clock::now() < last && Running(matches[0]) && Running(matches[1]))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (auto& m : matches) m.metricsAfter = Scrape(m.metricsPort);
    const double relaySeconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto deadline = start + std::chrono::seconds(seconds + 20);
    for (auto& m : matches)
        for (auto& g : m.games)
            if (!g->Wait(deadline)) Fail(m.label + ": a game process did not end in time");
    idle.join();

    std::printf("online match, two headless bots through carrom-relay on loopback, %d s in real time\n", seconds);
    std::printf("at rest: every frame in which no piece and no striker has any velocity (aiming, sliding, "
                "glides, judging, the turn's hand-over and the idle time between)\n");
    Figures own = Report(matches[0], relaySeconds);
    Figures paced = Report(matches[1], relaySeconds);
    if (idleFloor >= 0)
        std::printf("idle connection floor (two bare clients in a room, nothing sent): %.0f B/s per player\n",
                    idleFloor);
    else
        std::printf("idle connection floor: the bare pair never met in its room\n");
    std::printf("with %g s to think before each shot: bytes_per_s_per_player %.0f at_rest_bytes_per_s %.0f "
                "shot_delay_p99_ms %.1f\n",
                think, paced.moving, paced.rest, paced.p99);
    // The figures of the bots at their own pace, the strict ones.
    std::printf("bytes_per_s_per_player %.0f at_rest_bytes_per_s %.0f shot_delay_p99_ms %.1f\n", own.moving,
                own.rest, own.p99);
    return 0;
}
