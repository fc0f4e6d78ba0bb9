#include "game/backend/CoinText.h"

#include <cmath>
#include <cstdio>

namespace game::backend_views {

namespace {
// The division is single precision and the decimals are rounded, not cut: 999999 coins read
// "1000.00K", as the game has always shown them.
std::string Scaled(int64_t coins, float divisor, const char* suffix) {
    const float value = static_cast<float>(coins) / divisor;
    char buf[48];
    if (value == std::trunc(value))
        std::snprintf(buf, sizeof buf, "%.0f%s", static_cast<double>(value), suffix);
    else
        std::snprintf(buf, sizeof buf, "%.2f%s", static_cast<double>(value), suffix);
    return buf;
}
}  // namespace

std::string getRepresentationcoins(int64_t coins) {
    if (coins < 10000) return std::to_string(coins);
    if (coins < 1000000) return Scaled(coins, 1000.0f, "K");
    return Scaled(coins, 1000000.0f, "M");
}

}  // namespace game::backend_views
