#pragma once

#include <optional>
#include <string>

namespace carrom::backend {

// The agreement and information pages the game links to, by their path below the server root.
std::optional<std::string> PageHtml(const std::string& path);

}  // namespace carrom::backend
