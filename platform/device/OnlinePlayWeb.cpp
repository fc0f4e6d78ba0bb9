#include "platform/device/OnlinePlay.h"

namespace platform {

bool OnlinePlayAvailable() { return false; }  // no transport to the relay from a page yet

}  // namespace platform
