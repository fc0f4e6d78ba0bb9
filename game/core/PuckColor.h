#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"

namespace game {

// The colour tag every piece object carries; the rules see the board only through these values.
// The numeric values are part of the wire format (remote-call arguments), so they never change.
class PuckColor : public engine::Component {
  public:
    enum Color : std::int32_t {
        BLACK = 0,
        WHITE = 1,
        RED = 2,            // the queen
        WHITE_C = 3,        // defined; no rule reads it
        STRIKER_COLOR = 4,  // only ever in pocket records
    };

    Color suit = BLACK;

    // The enumeration's own spelling ("WHITE"); the player-piece banner shows it.
    static std::string_view Name(Color color);
    // Template name of the networked/local piece kind for a colour ("White", "Black", "Red").
    static std::string_view KindName(Color color);
};

}  // namespace game
