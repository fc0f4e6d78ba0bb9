#pragma once
// backend_load --two-nodes: the read mix against one carrom-backend node and then two, both on one
// PostgreSQL database with the rank order in one Redis, under the same clients. Each node gets its own
// cores (as its own machine would); PostgreSQL, Redis and wrk share the rest.
#include <filesystem>
#include <string>

#include "bench/backend_load/LoadTools.h"

namespace backend_load {

struct TwoNodeFigures {
    int players = 0;
    int coresPerNode = 0;
    WrkFigures one, two;  // two: both nodes' answers together (rps summed, worse p99)
    double oneNodeCores = 0, twoNodeCores = 0;  // CPU each busy node used, in cores
};

TwoNodeFigures RunTwoNodes(const std::string& backendBin, const std::string& wrk, const std::filesystem::path& dir);

}  // namespace backend_load
