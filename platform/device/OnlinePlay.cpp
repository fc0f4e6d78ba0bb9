/*
 * Answers yes without trying a connection, so true proves nothing about the relay.
 */
#include "platform/device/OnlinePlay.h"

namespace platform {

bool OnlinePlayAvailable() { return true; }

}  // namespace platform
