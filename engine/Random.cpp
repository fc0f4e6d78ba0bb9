/*
 * Feeds the draws from one engine built on first use and shared by its callers, so reseeding fixes
 * the sequence and each draw shifts what the next one returns.
 */
#include "engine/Random.h"

#include <random>
#include <utility>

namespace engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}
}  // namespace

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

int Random::Between(int fromInclusive, int toInclusive) {
    // The distribution needs its bounds in order, so Between(9, 3) draws from 3 to 9.
    if (fromInclusive > toInclusive) std::swap(fromInclusive, toInclusive);
    return std::uniform_int_distribution<int>(fromInclusive, toInclusive)(Generator());
}

float Random::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Generator());
}

float Random::value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); }

}  // namespace engine
