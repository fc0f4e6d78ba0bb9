/*
 * Logs the two moments of a shot with a microsecond timestamp, and only tests a flag when tracing
 * is off.
 */
#include "game/online/ShotTrace.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace game::ShotTrace {

namespace {
void Stamp(const char* what) {
    // Read once, at the first stamp; changing the variable later in the process has no effect.
    static const bool enabled = std::getenv("CARROM_SHOT_TRACE") != nullptr;
    if (!enabled) return;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    engine::Log::Info(std::string("shot ") + what + " at_us " + std::to_string(us));
}
}  // namespace

void Released() { Stamp("released"); }
void Launched() { Stamp("launched"); }

}  // namespace game::ShotTrace
