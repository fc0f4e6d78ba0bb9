/*
 * Keeps the relay's tallies as plain integers and renders them all as one text on request, without
 * resetting or locking them.
 */
#pragma once
#include <cstdint>
#include <string>

namespace carrom::relay {

// Counters exposed on the optional metrics port, Prometheus text format.
struct RelayMetrics {
    // This and peers are exported as gauges, so they may fall; the rest are counters, where
    // Prometheus takes a drop for a restart.
    std::uint64_t rooms = 0;
    std::uint64_t peers = 0;
    std::uint64_t messagesIn = 0;
    std::uint64_t messagesOut = 0;
    std::uint64_t refusals = 0;
    std::uint64_t rateDrops = 0;
    std::uint64_t stateDrops = 0;
    std::uint64_t abuseDisconnects = 0;
    std::uint64_t timeouts = 0;
    std::uint64_t helloTimeouts = 0;

    std::string Text() const {
        std::string s;
        auto add = [&](const char* name, const char* type, std::uint64_t v) {
            // With rooms at 3 this appends "# TYPE carrom_relay_rooms gauge" and
            // "carrom_relay_rooms 3", each ending in the newline the format requires.
            s += std::string("# TYPE ") + name + " " + type + "\n" + name + " " + std::to_string(v) + "\n";
        };
        add("carrom_relay_rooms", "gauge", rooms);
        add("carrom_relay_peers", "gauge", peers);
        add("carrom_relay_messages_in_total", "counter", messagesIn);
        add("carrom_relay_messages_out_total", "counter", messagesOut);
        add("carrom_relay_refusals_total", "counter", refusals);
        add("carrom_relay_rate_drops_total", "counter", rateDrops);
        // The exported name says more than the field's; renaming it would break queries that use
        // it.
        add("carrom_relay_foreign_state_drops_total", "counter", stateDrops);
        add("carrom_relay_abuse_disconnects_total", "counter", abuseDisconnects);
        add("carrom_relay_peer_timeouts_total", "counter", timeouts);
        add("carrom_relay_hello_timeouts_total", "counter", helloTimeouts);
        return s;
    }
};

}  // namespace carrom::relay
