#pragma once

#include <string>
#include <vector>

namespace carrom::backend {

// "carrom-backend admin ..." : changes the prize, the winners list and the directory's settings.
int RunAdminCommand(const std::vector<std::string>& args);

}  // namespace carrom::backend
