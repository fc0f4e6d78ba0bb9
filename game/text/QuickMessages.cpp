#include "game/text/QuickMessages.h"

namespace game {

const std::vector<std::string_view>& QuickMessages() {
    static const std::vector<std::string_view> messages = {
        "wdhqfndajka",      // ආයුබෝවන්          hello
        "fyd| jdikdjla",    // හොඳ වාසනාවක්      good luck
        "kshu .eiqula",     // නියම ගැසුමක්      great shot
        "blauka lrkak",     // ඉක්මන් කරන්න      hurry up
        "ia;+;shs",         // ස්තූතියි           thanks
        "kej; l%Svd lruq",  // නැවත ක්‍රීඩා කරමු   let's play again
    };
    return messages;
}

}  // namespace game
