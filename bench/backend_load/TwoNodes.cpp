#include "bench/backend_load/TwoNodes.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <thread>

namespace backend_load {
namespace {

constexpr int kPlayers = 100000;
constexpr int kSeconds = 5;
constexpr int kRounds = 2;  // one node, two nodes, one, two: load from elsewhere hits both alike
constexpr int kCoresPerNode = 1;

std::string CpuList(const std::vector<int>& cpus) {
    std::string out;
    for (int c : cpus) out += (out.empty() ? "" : ",") + std::to_string(c);
    return out;
}

// A throwaway PostgreSQL cluster on a private socket folder (no TCP), stopped when this goes.
class PgCluster {
  public:
    explicit PgCluster(const fs::path& dir) : dir_(dir) {
        std::string bin;
        for (const auto& e : fs::directory_iterator("/usr/lib/postgresql"))
            if (fs::exists(e.path() / "bin" / "initdb")) bin = std::max(bin, (e.path() / "bin").string());
        if (bin.empty()) Fail("needs PostgreSQL (scripts/setup installs it)");
        pgCtl_ = bin + "/pg_ctl";
        fs::create_directories(dir_);
        chmod(dir_.c_str(), 0755);
        if (geteuid() == 0) {
            // PostgreSQL refuses to run as root.
            Run({"/usr/bin/chown", "postgres", dir_.string()}, (dir_ / "chown.log").string());
            as_ = {"/usr/sbin/runuser", "-u", "postgres", "--"};
        }
        Pg({bin + "/initdb", "-D", (dir_ / "data").string(), "-A", "trust", "-U", "postgres"}, "initdb");
        // Durability is not what this measures: the database lives for one run.
        Pg({pgCtl_, "-D", (dir_ / "data").string(), "-l", (dir_ / "server.log").string(), "-w", "-o",
            "-c listen_addresses='' -k " + dir_.string() + " -c max_connections=300 -c fsync=off", "start"},
           "start");
        if (!fs::exists(dir_ / "data" / "postmaster.pid"))
            Fail("PostgreSQL did not start; see " + (dir_.parent_path() / "pg-start.log").string());
        started_ = true;
    }
    ~PgCluster() {
        if (started_) Pg({pgCtl_, "-D", (dir_ / "data").string(), "-m", "immediate", "stop"}, "stop");
    }
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;
    std::string Uri() const { return "postgresql:///postgres?host=" + dir_.string() + "&user=postgres"; }

  private:
    void Pg(std::vector<std::string> argv, const std::string& step) {
        argv.insert(argv.begin(), as_.begin(), as_.end());
        Run(argv, (dir_.parent_path() / ("pg-" + step + ".log")).string());
    }
    fs::path dir_;
    std::string pgCtl_;
    std::vector<std::string> as_;
    bool started_ = false;
};

// The read mix from every client at once: clients split evenly over the given nodes' addresses.
WrkFigures ReadMix(const std::string& wrk, const std::vector<std::string>& bases, const fs::path& dir,
                   const std::string& name) {
    std::vector<WrkFigures> parts(2);
    std::vector<std::thread> runs;
    for (size_t i = 0; i < parts.size(); ++i)
        runs.emplace_back([&, i] {
            parts[i] = Wrk(wrk, bases[i % bases.size()], (dir / "read.lua").string(), kSeconds, dir,
                           name + "-" + std::to_string(i));
        });
    for (auto& t : runs) t.join();
    WrkFigures sum;
    for (const auto& p : parts) {
        sum.rps += p.rps;
        sum.p99ms = std::max(sum.p99ms, p.p99ms);
        sum.errors += p.errors;
    }
    return sum;
}

// CPU seconds a process has used (user and system).
double CpuSeconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i >= 14) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

TwoNodeFigures RunTwoNodes(const std::string& backendBin, const std::string& wrk, const fs::path& dir) {
    const auto redisBin = FindProgram("redis-server");
    const auto taskset = FindProgram("taskset");
    if (!redisBin || !taskset) Fail("--two-nodes needs redis-server and taskset (scripts/setup installs them)");
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed)) cpus.push_back(c);
    if (cpus.size() < 2 * kCoresPerNode + 4) Fail("--two-nodes wants at least 6 cores");
    std::vector<std::vector<int>> nodeCpus(2);
    for (int i = 0; i < 2 * kCoresPerNode; ++i) nodeCpus[i / kCoresPerNode].push_back(cpus[i]);
    // Everything this process starts from here on (PostgreSQL, Redis, wrk) stays off the nodes' cores.
    cpu_set_t rest;
    CPU_ZERO(&rest);
    for (size_t i = 2 * kCoresPerNode; i < cpus.size(); ++i) CPU_SET(cpus[i], &rest);
    sched_setaffinity(0, sizeof rest, &rest);
    // On a shared machine, ahead of other work where allowed (root), so the figure is this system's.
    setpriority(PRIO_PROCESS, 0, -10);

    PgCluster pg(dir / "pg");
    const int redisPort = FreeLoopbackPort();
    Child redis({*redisBin, "--port", std::to_string(redisPort), "--bind", "127.0.0.1", "--dir", dir.string(),
                 "--save", "", "--appendonly", "no"},
                (dir / "redis.log").string());
    WaitForPort(redisPort, redis, "redis-server");
    const std::string rank = "redis://127.0.0.1:" + std::to_string(redisPort);

    Run({backendBin, "admin", "--db", pg.Uri(), "--rank", rank, "seed-players", std::to_string(kPlayers)},
        (dir / "seed-pg.log").string());
    std::cerr << Elapsed() << " seeded " << kPlayers << " players in PostgreSQL" << std::endl;

    auto startNode = [&](int i) {
        const int port = FreeLoopbackPort();
        auto node = std::make_unique<Child>(
            std::vector<std::string>{*taskset, "-c", CpuList(nodeCpus[i]), backendBin, "--listen",
                                     "127.0.0.1:" + std::to_string(port), "--db", pg.Uri(), "--public-url",
                                     "http://127.0.0.1:" + std::to_string(port), "--threads", "16", "--rank", rank},
            (dir / ("node" + std::to_string(i) + ".log")).string());
        WaitForPort(port, *node, "carrom-backend node " + std::to_string(i));
        return std::make_pair(std::move(node), "http://127.0.0.1:" + std::to_string(port));
    };
    auto [first, firstBase] = startNode(0);
    auto [second, secondBase] = startNode(1);
    ReadMix(wrk, {firstBase, secondBase}, dir, "warm-up");
    TwoNodeFigures f;
    f.players = kPlayers;
    f.coresPerNode = kCoresPerNode;
    // Each phase also notes how busy the nodes were: near 1 core each means the nodes, not the shared
    // database, Redis or clients, set the figure.
    auto phase = [&](WrkFigures& total, double& nodeCores, const std::vector<std::string>& bases,
                     const std::string& name) {
        const double before = CpuSeconds(first->Pid()) + CpuSeconds(second->Pid());
        const auto start = std::chrono::steady_clock::now();
        const WrkFigures round = ReadMix(wrk, bases, dir, name);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double used = CpuSeconds(first->Pid()) + CpuSeconds(second->Pid()) - before;
        nodeCores += used / wall / static_cast<double>(bases.size()) / kRounds;
        total.rps += round.rps / kRounds;
        total.p99ms = std::max(total.p99ms, round.p99ms);
        total.errors += round.errors;
    };
    for (int round = 0; round < kRounds; ++round) {
        phase(f.one, f.oneNodeCores, {firstBase}, "one-node");
        phase(f.two, f.twoNodeCores, {firstBase, secondBase}, "two-nodes");
    }
    return f;
}

}  // namespace backend_load
