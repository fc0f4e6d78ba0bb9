#include "platform/device/RewardedVideo.h"

namespace platform {

namespace {
std::optional<bool>& Override() {
    static std::optional<bool> value;
    return value;
}
}  // namespace

bool RewardedVideo::Available() {
    // No ad network on the desktop.
    return Override().value_or(false);
}

void RewardedVideo::SetOverride(std::optional<bool> available) {
    Override() = available;
}

}  // namespace platform
