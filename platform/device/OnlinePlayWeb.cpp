#include "platform/device/OnlinePlay.h"

namespace platform {

// The page reaches the relay through its WebSocket door, so online play is open as on the desktop.
bool OnlinePlayAvailable() { return true; }

}  // namespace platform
