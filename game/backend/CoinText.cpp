#include "game/backend/CoinText.h"

#include <cmath>
#include <cstdio>

namespace game::backend_views {

namespace {
std::string Scaled(double value, const char* suffix) {
    char buf[32];
    if (std::fabs(value - std::round(value)) < 1e-9)
        std::snprintf(buf, sizeof buf, "%.0f%s", value, suffix);
    else
        std::snprintf(buf, sizeof buf, "%.2f%s", std::floor(value * 100) / 100, suffix);
    return buf;
}
}  // namespace

std::string getRepresentationcoins(int64_t coins) {
    if (coins < 10000) return std::to_string(coins);
    if (coins < 1000000) return Scaled(coins / 1000.0, "K");
    return Scaled(coins / 1000000.0, "M");
}

}  // namespace game::backend_views
