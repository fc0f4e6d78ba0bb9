#pragma once
// Short rewarded videos, served on a phone by an ad network. The desktop build has no such
// service, so what would offer a video is left out of the screens. Tests set the answer.
#include <optional>

namespace platform {

class RewardedVideo {
  public:
    static bool Available();
    // A fixed answer instead of the build's (nullopt: the build's again).
    static void SetOverride(std::optional<bool> available);
};

}  // namespace platform
