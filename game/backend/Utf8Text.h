#pragma once
#include <string>
#include <vector>

namespace game {

// Splits UTF-8 text into its characters (code points), each as its bytes; a stray byte counts as one.
std::vector<std::string> Utf8Characters(const std::string& text);

}  // namespace game
