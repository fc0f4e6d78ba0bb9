#pragma once

#include "game/core/PuckColor.h"

namespace game {

// The rules' view of one piece record in the controller's `pucks` list. A piece that was pocketed and
// destroyed keeps its record online, marked `gone`; the rules neither count nor move gone records.
// Offline the controller drops the record instead, so offline lists hold no gone records at all.
struct PuckRecord {
    PuckColor::Color color = PuckColor::BLACK;
    bool gone = false;
};

}  // namespace game
