#pragma once
// backend_load --attacks: honest players' requests against carrom-backend (shipped settings) while
// one machine attacks it, the backend's memory through endless chunked bodies, and the size of the
// SQLite write-ahead log through a long write load.
#include <filesystem>
#include <string>

namespace backend_load {

struct HonestFigures {
    double p50Ms = 0, p99Ms = 0;
    int answered = 0, failed = 0;
};

struct AttackFigures {
    HonestFigures slow;       // 100 clients sending their headers a byte at a time
    HonestFigures idle;       // 2,000 connections that say nothing
    HonestFigures announced;  // 100 requests announcing a gigabyte of body that never comes
    double rssBeforeMb = 0, chunkedPeakRssMb = 0;  // 8 chunked uploads of 256 MB each
    int walSeconds = 0;
    double walPeakMb = 0, walEndMb = 0, dbMb = 0, writesPerSecond = 0;
};

AttackFigures RunAttacks(const std::string& backendBin, const std::string& wrk, int walSeconds,
                         const std::filesystem::path& dir);

}  // namespace backend_load
