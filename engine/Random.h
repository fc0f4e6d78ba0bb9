#pragma once
// Uniform random numbers from one seedable generator, so a seeded headless run replays exactly.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // Integer draw with both bounds included: Between(1000, 9998) can give 1000 and 9998.
    static int Between(int fromInclusive, int toInclusive);
    // Float draw in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1).
    static float value();
};

}  // namespace engine
