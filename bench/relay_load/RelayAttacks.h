#pragma once
// relay_load's hostile rows: an honest pair plays through carrom-relay (default settings, so every
// per-address cap applies) while one machine attacks it. Attackers bind their own loopback
// addresses, so the relay sees them as other machines than the pair.
#include <string>

namespace relay_load {

struct PairFigures {
    double p50Ms = 0, p99Ms = 0, lostPct = 100;
};

struct AttackFigures {
    int scanRooms = 0;       // empty joinable rooms the scan attack left behind
    PairFigures scan;        // while 100 searchers look for a city no room has
    PairFigures slots;       // while one address tries to take every connection slot
    double newcomerMs = -1;  // a new player's connect-to-welcome during the slot attack; -1: never
    double rssBeforeMb = 0;  // relay before the big-packet attack
    double rssPeakMb = 0;    // relay's peak through it
    double rssAfterMb = 0;
};

AttackFigures RunAttacks(const std::string& relayPath);

}  // namespace relay_load
