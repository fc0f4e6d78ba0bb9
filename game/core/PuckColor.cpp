/*
 * Turns colour values into two spellings, the enumerator names and the capitalised template names
 * of the three piece colours, and gives an empty string for a value that has no name.
 */
#include "game/core/PuckColor.h"

namespace game {

std::string_view PuckColor::Name(Color color) {
    switch (color) {
        case BLACK:
            return "BLACK";
        case WHITE:
            return "WHITE";
        case RED:
            return "RED";
        case WHITE_C:
            return "WHITE_C";
        case STRIKER_COLOR:
            return "STRIKER_COLOR";
    }
    return "";
}

std::string_view PuckColor::KindName(Color color) {
    switch (color) {
        case WHITE:
            return "White";
        case BLACK:
            return "Black";
        case RED:
            return "Red";
        default:
            return "";
    }
}

}  // namespace game
