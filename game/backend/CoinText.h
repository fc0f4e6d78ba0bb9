#pragma once
#include <cstdint>
#include <string>

namespace game::backend_views {

// Compact coin text: plain below 10000, "K" below 1000000, "M" above; two decimals unless whole.
std::string getRepresentationcoins(int64_t coins);

}  // namespace game::backend_views
