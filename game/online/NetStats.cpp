/*
 * Keeps one set of traffic counters for the process and formats it as a line of text.
 */
#include "game/online/NetStats.h"

#include <cstdio>

namespace game {

NetStats& NetStats::Current() {
    static NetStats stats;
    return stats;
}

std::string NetStats::Describe() const {
    char head[160];
    std::snprintf(head, sizeof head,
                  "network: moving_bytes %llu moving_s %.3f rest_bytes %llu rest_s %.3f shot_delays_ms ",
                  static_cast<unsigned long long>(movingBytes), movingSeconds,
                  static_cast<unsigned long long>(restBytes), restSeconds);
    std::string out = head;
    for (size_t i = 0; i < shotDelaysMs.size(); ++i) {
        char d[32];
        // The comma goes before each delay but the first, so 12.34 and 5 give "12.3,5.0".
        std::snprintf(d, sizeof d, "%s%.1f", i ? "," : "", shotDelaysMs[i]);
        out += d;
    }
    return out;
}

}  // namespace game
