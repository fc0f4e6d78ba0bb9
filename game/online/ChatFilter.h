#pragma once
// The chat's profanity filter: each listed word standing alone (any letter case) becomes as many
// asterisks as it has letters; a word that merely contains one ("Classic") is left alone.
#include <array>
#include <string>
#include <string_view>

namespace game {

struct ChatFilter {
    static const std::array<std::string_view, 29>& Words();
    static std::string Filter(std::string_view text);
};

}  // namespace game
