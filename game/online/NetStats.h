#pragma once
// What an online match costs on the wire and how quickly a shot reaches the other device, for the
// bandwidth benchmark: traffic is summed apart for the seconds while something on the board moves
// and the seconds it rests, and each shot launched here by the other player's release records the
// delay since that release (server clock). Printed as one log line when the process ends.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct NetStats {
    double movingSeconds = 0, restSeconds = 0;
    std::uint64_t movingBytes = 0, restBytes = 0;
    std::vector<double> shotDelaysMs;

    static NetStats& Current();
    // One line: "network: moving_bytes A moving_s B rest_bytes C rest_s D shot_delays_ms d1,d2,...".
    std::string Describe() const;
};

}  // namespace game
