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

    // Writes that try to take what is not theirs, with a ticket key in force.
    int forgedSent = 0, forgedAccepted = 0;   // pushes for another device's number
    int64_t victimCoinsChange = 0;
    int unticketedSent = 0, unticketedCounted = 0;  // wins for matches never played
    int preClaimRealCounted = 0, preClaimDisputed = 0;  // two fakes sent ahead of a real match
    int reportsSent = 0, reportsStored = 0, reportsRefused = 0;
    double reportSeconds = 0, reportDbGrowthMb = 0;  // the reasons' bytes stored
    int newNumbersSent = 0, newNumbersAccepted = 0;
    int blockReaders = 0, blockListLength = 0;
    double blockReadersPeakRssMb = 0;
    HonestFigures underBlockReaders;
};

AttackFigures RunAttacks(const std::string& backendBin, const std::string& wrk, int walSeconds,
                         const std::filesystem::path& dir);

}  // namespace backend_load
