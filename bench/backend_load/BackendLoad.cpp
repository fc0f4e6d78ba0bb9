// Measures carrom-backend on SQLite under wrk: a read mix (profile, blocked list, leaderboard) and
// a write mix (match uploads) against 100,000 seeded players, the profile lookup (and so the rank)
// among 1,000,000 players, and the leaderboard beside nginx serving the same JSON as a file.
// Loopback only; every child process is stopped before it exits.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/backend_load/BackendAttacks.h"
#include "bench/backend_load/LoadTools.h"
#include "bench/backend_load/TwoNodes.h"

namespace {

using namespace backend_load;
constexpr int kMixSeconds = 10;
constexpr int kShortSeconds = 5;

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

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    bool attacks = false;
    bool twoNodes = false;
    int walSeconds = 30;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--attacks")
            attacks = true;
        else if (a == "--two-nodes")
            twoNodes = true;
        else if (a == "--wal-seconds" && i + 1 < argc)
            walSeconds = std::clamp(std::atoi(argv[++i]), 5, 600);
        else
            Fail("usage: backend_load [--attacks [--wal-seconds N] | --two-nodes]");
    }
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
    Elapsed();
    if (twoNodes) {
        const TwoNodeFigures t = RunTwoNodes(backendBin, *wrk, dir);
        if (t.one.errors + t.two.errors)
            std::cerr << "backend_load: " << t.one.errors + t.two.errors << " failed requests" << std::endl;
        std::printf(
            "one_node postgresql redis_rank players %d cores %d read_rps %.0f read_p99_ms %.2f node_cpu %.2f\n",
            t.players, t.coresPerNode, t.one.rps, t.one.p99ms, t.oneNodeCores);
        std::printf(
            "two_nodes postgresql redis_rank players %d cores %d read_rps %.0f read_p99_ms %.2f node_cpu %.2f\n",
            t.players, 2 * t.coresPerNode, t.two.rps, t.two.p99ms, t.twoNodeCores);
        std::printf("two_node_read_rps %.0f one_node_read_rps %.0f scaling_x %.2f\n", t.two.rps, t.one.rps,
                    t.two.rps / t.one.rps);
        return 0;
    }
    if (attacks) {
        const AttackFigures a = RunAttacks(backendBin, *wrk, walSeconds, dir);
        auto honest = [](const char* row, const char* what, const HonestFigures& h) {
            std::printf("%s %s honest_p50_ms %.2f honest_p99_ms %.2f answered %d failed %d\n", row, what,
                        h.p50Ms, h.p99Ms, h.answered, h.failed);
        };
        honest("slow_headers", "clients 100", a.slow);
        honest("idle_connections", "clients 2000", a.idle);
        honest("huge_content_length", "clients 100", a.announced);
        std::printf("chunked_bodies streams 8 body_mb 256 backend_rss_mb before %.1f peak %.1f\n",
                    a.rssBeforeMb, a.chunkedPeakRssMb);
        std::printf("wal_growth seconds %d writes_per_s %.0f wal_mb peak %.1f end %.1f database_mb %.1f\n",
                    a.walSeconds, a.writesPerSecond, a.walPeakMb, a.walEndMb, a.dbMb);
        std::printf("forged_pushes sent %d accepted %d victim_coins_change %lld\n", a.forgedSent,
                    a.forgedAccepted, static_cast<long long>(a.victimCoinsChange));
        std::printf("unticketed_wins sent %d counted %d\n", a.unticketedSent, a.unticketedCounted);
        std::printf("pre_claim fake_records 2 real_win_counted %d\n", a.preClaimRealCounted);
        std::printf(
            "report_flood numbers 100 one_address reason_bytes 500 sent %d stored %d refused_429 %d stored_mb %.2f "
            "seconds %.1f\n",
            a.reportsSent, a.reportsStored, a.reportsRefused, a.reportDbGrowthMb, a.reportSeconds);
        std::printf("new_numbers one_address sent %d accepted %d\n", a.newNumbersSent, a.newNumbersAccepted);
        honest("block_list_readers", ("readers " + std::to_string(a.blockReaders) + " list " +
                                      std::to_string(a.blockListLength) + " backend_peak_rss_mb " +
                                      std::to_string(static_cast<int>(a.blockReadersPeakRssMb))).c_str(),
               a.underBlockReaders);
        std::printf(
            "slow_p99_ms %.2f idle_p99_ms %.2f huge_length_p99_ms %.2f failed %d chunked_peak_rss_mb %.1f "
            "wal_peak_mb %.1f\n",
            a.slow.p99Ms, a.idle.p99Ms, a.announced.p99Ms, a.slow.failed + a.idle.failed + a.announced.failed,
            a.chunkedPeakRssMb, a.walPeakMb);
        return 0;
    }

    // 100,000 players for the read and write mixes.
    const std::string db = "sqlite:" + (dir / "players.sqlite").string();
    Run({backendBin, "admin", "--db", db, "seed-players", "100000"}, (dir / "seed.log").string());
    std::cerr << Elapsed() << " seeded 100000 players" << std::endl;
    const int port = FreeLoopbackPort();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    WrkFigures read, write, board, statics, rank;
    {
        Child backend({backendBin, "--listen", "127.0.0.1:" + std::to_string(port), "--db", db,
                       "--public-url", base, "--threads", "64", "--new-numbers-per-hour", "100000000"},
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
