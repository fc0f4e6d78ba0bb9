#include "bench/backend_load/BackendAttacks.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <ctime>
#include <regex>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "bench/backend_load/LoadTools.h"

namespace backend_load {
namespace {

constexpr const char* kRank = "/games/carrom/api/v5/getRank.php";
constexpr const char* kSave = "/games/carrom/api/v4/save_match_data.php";

int Dial(int port) {
    return carrom::testing::DialLoopback(port, 1);
}

bool Closed(int fd) {
    char buf[512];
    const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

bool SendAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Many attacking connections, each opened with its first words and then fed by step() now and then;
// whatever the server closes is opened again, so the pressure never lets up.
class Swarm {
  public:
    Swarm(int port, int count, std::string opening, std::function<bool(int)> step, int pauseMs)
        : port_(port),
          opening_(std::move(opening)),
          step_(std::move(step)),
          fds_(static_cast<size_t>(count), -1) {
        thread_ = std::thread([this, pauseMs] {
            while (!stop_) {
                for (int& fd : fds_) {
                    if (stop_) break;
                    if (fd >= 0 && (Closed(fd) || (step_ && !step_(fd)))) {
                        close(fd);
                        fd = -1;
                    }
                    if (fd < 0) {
                        fd = Dial(port_);
                        if (fd >= 0 && !opening_.empty()) SendAll(fd, opening_);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            }
        });
    }
    Swarm(const Swarm&) = delete;
    Swarm& operator=(const Swarm&) = delete;
    ~Swarm() {
        stop_ = true;
        thread_.join();
        for (int fd : fds_)
            if (fd >= 0) close(fd);
    }

  private:
    int port_;
    std::string opening_;
    std::function<bool(int)> step_;
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Four players asking for the leaderboard 25 times a second each: two over keep-alive connections,
// two on a fresh connection every time.
HonestFigures Honest(int port, int seconds) {
    std::mutex m;
    std::vector<double> ms;
    int failed = 0;
    std::vector<std::thread> players;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (int p = 0; p < 4; ++p) {
        players.emplace_back([&, p] {
            auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
            client->set_connection_timeout(5);
            client->set_read_timeout(5);
            while (std::chrono::steady_clock::now() < end) {
                const auto t0 = std::chrono::steady_clock::now();
                auto r = client->Get(kRank);
                const double took =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                {
                    std::lock_guard lock(m);
                    if (r && r->status == 200)
                        ms.push_back(took);
                    else
                        ++failed;
                }
                if (p >= 2) client->stop();
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
            }
        });
    }
    for (auto& t : players) t.join();
    HonestFigures f;
    f.answered = static_cast<int>(ms.size());
    f.failed = failed;
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        f.p50Ms = ms[ms.size() / 2];
        f.p99Ms = ms[std::min(ms.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(ms.size())))];
    }
    return f;
}

void Report(const char* what, const HonestFigures& f) {
    std::cerr << Elapsed() << " " << what << ": honest p50 " << f.p50Ms << " ms, p99 " << f.p99Ms << " ms, "
              << f.answered << " answered, " << f.failed << " failed" << std::endl;
}

double FileMb(const fs::path& p) {
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : static_cast<double>(n) / (1024.0 * 1024.0);
}

// A device key of the bench's own making, one per number.
std::string KeyOf(const std::string& phone) {
    std::string hex;
    for (unsigned char c : phone) {
        static constexpr char kHex[] = "0123456789abcdef";
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    hex.resize(64, 'f');
    return "Device " + hex;
}

std::string Body(const std::string& matchId, const std::string& phone, int64_t coins, const std::string& result,
                 const std::string& opponent, const std::string& ticket = {}) {
    std::string body = "{\"MatchId\":\"" + matchId + "\",\"PhoneNumber\":\"" + phone +
                       "\",\"PlayerName\":\"P\",\"Coins\":" + std::to_string(coins) + ",\"Result\":\"" + result +
                       "\",\"Opponent\":\"" + opponent + "\",\"avatarIndex\":1,\"xp\":0";
    if (!ticket.empty()) body += ",\"Ticket\":\"" + ticket + "\"";
    return body + "}";
}

// from: the client address the request stands for (as nginx would tell the backend).
int PostStatus(httplib::Client& c, const char* path, const std::string& body, const std::string& key,
               const std::string& from = "198.51.100.1") {
    auto r = c.Post(path, {{"Authorization", key}, {"X-Real-IP", from}}, body, "application/json");
    return r ? r->status : 0;
}

// The fields of a profile answer that matter here.
std::pair<int64_t, int64_t> CoinsAndWins(httplib::Client& c, const std::string& phone) {
    auto r = c.Get(std::string("/games/carrom/api/v4/getPlayerProfile3.php?phoneNumber=") + phone);
    if (!r || r->status != 200) return {-1, -1};
    std::smatch m;
    int64_t coins = -1, won = -1;
    if (std::regex_search(r->body, m, std::regex(R"("Coins":(\d+))"))) coins = std::stoll(m[1]);
    if (std::regex_search(r->body, m, std::regex(R"("WonCount":(\d+))"))) won = std::stoll(m[1]);
    return {coins, won};
}

// Match tickets as the relay signs them: HMAC-SHA-256 over the payload, by the openssl tool so the
// bench needs no crypto library of its own.
std::string SignTicket(const fs::path& keyFile, const std::string& room, const std::string& a, const std::string& b,
                       int64_t startedAt) {
    const std::string payload = "{\"a\":\"" + a + "\",\"b\":\"" + b + "\",\"r\":\"" + room +
                                "\",\"t\":" + std::to_string(startedAt) + "}";
    std::string key;
    std::getline(std::ifstream(keyFile), key);
    std::string hexKey;
    for (unsigned char c : key) {
        static constexpr char kHex[] = "0123456789abcdef";
        hexKey += kHex[c >> 4];
        hexKey += kHex[c & 15];
    }
    const fs::path in = keyFile.parent_path() / "ticket-payload";
    std::ofstream(in, std::ios::binary) << payload;
    const std::string command = "openssl dgst -sha256 -mac HMAC -macopt hexkey:" + hexKey + " -r " + in.string();
    std::string mac;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        if (fgets(buf, sizeof buf, p)) mac = std::string(buf).substr(0, 64);
        pclose(p);
    }
    std::string hex;
    for (unsigned char c : payload) {
        static constexpr char kHex[] = "0123456789abcdef";
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    return "CT1." + hex + "." + mac;
}

void RunTrustAttacks(const std::string& backendBin, const fs::path& dir, AttackFigures& f) {
    const fs::path keyFile = dir / "ticket.key";
    std::ofstream(keyFile) << std::string(48, 'k') << "\n";
    const std::string db = "sqlite:" + (dir / "trust.sqlite").string();
    const int port = FreeLoopbackPort();
    Child backend({backendBin, "--listen", "127.0.0.1:" + std::to_string(port), "--db", db, "--public-url",
                   "http://127.0.0.1:" + std::to_string(port), "--ticket-key-file", keyFile.string(),
                   "--client-address-header", "X-Real-IP"},
                  (dir / "backend-trust.log").string());
    WaitForPort(port, backend, "carrom-backend");
    httplib::Client c("127.0.0.1", port);
    const std::string victim = "0770000001", other = "0770000002", attacker = "0770000666";
    for (const auto& p : {victim, other, attacker})
        PostStatus(c, kSave, Body("Frist User", p, 5000, "draw", "FrisUser"), KeyOf(p));
    const auto victimBefore = CoinsAndWins(c, victim);

    // Pushes for the victim's number from keys that are not its own.
    f.forgedSent = 200;
    for (int i = 0; i < f.forgedSent; ++i)
        f.forgedAccepted += PostStatus(c, kSave, Body("Frist User", victim, 99999999, "draw", "FrisUser"),
                                       KeyOf("forger" + std::to_string(i))) == 200;
    f.victimCoinsChange = CoinsAndWins(c, victim).first - victimBefore.first;

    // Wins for matches never played, from the attacker's own number.
    f.unticketedSent = 200;
    for (int i = 0; i < f.unticketedSent; ++i)
        PostStatus(c, kSave, Body("Room_FAKE_" + std::to_string(i), attacker, 5000, "won", other), KeyOf(attacker));
    f.unticketedCounted = static_cast<int>(CoinsAndWins(c, attacker).second);

    // Two fake records for a real match's id, then the match's own two.
    const std::string room = "Room_COLOMBO_4242";
    PostStatus(c, kSave, Body(room, attacker, 5000, "won", "0770000667"), KeyOf(attacker));
    PostStatus(c, kSave, Body(room, "0770000667", 5000, "won", attacker), KeyOf("0770000667"));
    const std::string ticket =
        SignTicket(keyFile, room, victim, other, static_cast<int64_t>(std::time(nullptr)));
    PostStatus(c, kSave, Body(room, victim, 5250, "won", other, ticket), KeyOf(victim));
    PostStatus(c, kSave, Body(room, other, 4750, "lost", victim, ticket), KeyOf(other));
    f.preClaimRealCounted = static_cast<int>(CoinsAndWins(c, victim).second - victimBefore.second);
    std::cerr << Elapsed() << " forged pushes " << f.forgedAccepted << "/" << f.forgedSent << " accepted, "
              << f.unticketedCounted << " unticketed wins counted, pre-claimed match counted "
              << f.preClaimRealCounted << std::endl;

    // A report flood: 500-byte reasons (the most allowed) from numbers of one address.
    const auto t0 = std::chrono::steady_clock::now();
    const std::string reason(500, 'r');
    for (int n = 0; n < 100; ++n) {
        const std::string from = "07711" + std::to_string(10000 + n);
        for (int i = 0; i < 30; ++i) {
            const int s = PostStatus(c, "/games/carrom/api/v6/reportUser.php",
                                     "{\"reportingUser\":\"" + from + "\",\"reportedUser\":\"" + victim +
                                         "\",\"Reason\":\"" + reason + "\"}",
                                     KeyOf(from), "198.51.100.2");
            ++f.reportsSent;
            f.reportsStored += s == 200;
            f.reportsRefused += s == 429;
        }
    }
    f.reportSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    f.reportDbGrowthMb = f.reportsStored * static_cast<double>(reason.size()) / (1024.0 * 1024.0);
    std::cerr << Elapsed() << " report flood: " << f.reportsStored << " of " << f.reportsSent << " stored, "
              << f.reportsRefused << " refused" << std::endl;

    // New numbers from one more address.
    f.newNumbersSent = 1000;
    for (int i = 0; i < f.newNumbersSent; ++i) {
        const std::string phone = "07722" + std::to_string(10000 + i);
        f.newNumbersAccepted += PostStatus(c, kSave, Body("Frist User", phone, 5000, "draw", "FrisUser"),
                                           KeyOf(phone), "198.51.100.3") == 200;
    }

    // 64 readers of the longest block list a number may have.
    for (int i = 0; i < 600; ++i)
        PostStatus(c, "/games/carrom/api/v6/blockUser.php",
                   "{\"Blocker\":\"" + victim + "\",\"BlockedContact\":\"07733" + std::to_string(100000 + i) + "\"}",
                   KeyOf(victim));
    {
        auto r = c.Get((std::string("/games/carrom/api/v6/getBlockedUsers.php?blocker=") + victim).c_str(),
                       {{"Authorization", KeyOf(victim)}});
        // Each number in the answer is one quoted string.
        if (r) f.blockListLength = static_cast<int>(std::count(r->body.begin(), r->body.end(), '"') / 2) - 3;
    }
    f.blockReaders = 64;
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < f.blockReaders; ++i)
        readers.emplace_back([&] {
            httplib::Client rc("127.0.0.1", port);
            while (!stop)
                rc.Get((std::string("/games/carrom/api/v6/getBlockedUsers.php?blocker=") + victim).c_str(),
                       {{"Authorization", KeyOf(victim)}});
        });
    f.underBlockReaders = Honest(port, 4);
    stop = true;
    for (auto& t : readers) t.join();
    f.blockReadersPeakRssMb = backend.StatusMb("VmHWM");
    std::cerr << Elapsed() << " " << f.blockReaders << " block list readers: backend peak RSS "
              << f.blockReadersPeakRssMb << " MB" << std::endl;
}

}  // namespace

AttackFigures RunAttacks(const std::string& backendBin, const std::string& wrk, int walSeconds,
                         const fs::path& dir) {
    // 2,000 idle connections need as many descriptors here as in the backend.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    AttackFigures f;
    const std::string db = "sqlite:" + (dir / "attacks.sqlite").string();
    Run({backendBin, "admin", "--db", db, "seed-players", "10000"}, (dir / "seed-attacks.log").string());
    {
        const int port = FreeLoopbackPort();
        Child backend({backendBin, "--listen", "127.0.0.1:" + std::to_string(port), "--db", db,
                       "--public-url", "http://127.0.0.1:" + std::to_string(port)},
                      (dir / "backend-attacks.log").string());
        WaitForPort(port, backend, "carrom-backend");
        const std::string head = std::string("GET ") + kRank + " HTTP/1.1\r\n";
        {
            Swarm slow(
                port, 100, head, [](int fd) { return SendAll(fd, "X"); }, 50);
            f.slow = Honest(port, 4);
            Report("100 slow clients", f.slow);
        }
        {
            Swarm idle(port, 2000, "", {}, 200);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));  // all of them connected
            f.idle = Honest(port, 4);
            Report("2000 idle connections", f.idle);
        }
        {
            const std::string announce = std::string("POST ") + kSave +
                                         " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                                         "Content-Length: 1000000000\r\n\r\n";
            Swarm huge(port, 100, announce, {}, 50);
            f.announced = Honest(port, 4);
            Report("100 huge Content-Lengths", f.announced);
        }
        {
            f.rssBeforeMb = backend.StatusMb("VmRSS");
            // Each stream sends 8 KB chunks until it has sent 256 MB or the server stops it.
            const std::string chunk = "2000\r\n" + std::string(8192, '{') + "\r\n";
            std::atomic<bool> stop{false};
            std::vector<std::thread> streams;
            for (int s = 0; s < 8; ++s) {
                streams.emplace_back([&] {
                    while (!stop) {
                        const int fd = Dial(port);
                        if (fd < 0) continue;
                        SendAll(fd, std::string("POST ") + kSave +
                                        " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n");
                        for (size_t sent = 0; sent < (256u << 20) && !stop && SendAll(fd, chunk);
                             sent += 8192) {
                        }
                        close(fd);
                    }
                });
            }
            std::this_thread::sleep_for(std::chrono::seconds(4));
            stop = true;
            for (auto& t : streams) t.join();
            f.chunkedPeakRssMb = backend.StatusMb("VmHWM");
            std::cerr << Elapsed() << " chunked bodies: backend RSS " << f.rssBeforeMb << " MB before, peak "
                      << f.chunkedPeakRssMb << " MB" << std::endl;
        }
    }
    RunTrustAttacks(backendBin, dir, f);
    // Sustained writes with readers all along: without checkpoints that finish, the log only grows.
    {
        const int port = FreeLoopbackPort();
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        Child backend(
            // The writers stand for many phones: one loopback address claims thousands of numbers.
            {backendBin, "--listen", "127.0.0.1:" + std::to_string(port), "--db", db, "--public-url", base,
             "--new-numbers-per-hour", "100000000"},
            (dir / "backend-wal.log").string());
        WaitForPort(port, backend, "carrom-backend");
        const fs::path wal = dir / "attacks.sqlite-wal";
        std::atomic<bool> done{false};
        std::thread sampler([&] {
            while (!done) {
                f.walPeakMb = std::max(f.walPeakMb, FileMb(wal));
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        std::thread reads([&] { Wrk(wrk, base, (dir / "read.lua").string(), walSeconds, dir, "wal reads"); });
        const WrkFigures writes = Wrk(wrk, base, (dir / "write.lua").string(), walSeconds, dir, "wal writes");
        reads.join();
        done = true;
        sampler.join();
        f.walSeconds = walSeconds;
        f.walEndMb = FileMb(wal);
        f.dbMb = FileMb(dir / "attacks.sqlite");
        f.writesPerSecond = writes.rps;
        std::cerr << Elapsed() << " write-ahead log after " << walSeconds << " s: " << f.walEndMb
                  << " MB (peak " << f.walPeakMb << " MB), database " << f.dbMb << " MB" << std::endl;
    }
    return f;
}

}  // namespace backend_load
