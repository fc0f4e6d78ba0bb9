#pragma once
// The application itself: its version text and quitting.
#include <string>

namespace platform {

class AppInfo {
  public:
    // The version text the build was given (CARROM_APP_VERSION), e.g. "1.6".
    static const std::string& Version();
    // Replaces it (tests, and builds that stamp another text).
    static void SetVersion(const std::string& version);
    // Ends the game at the end of this frame.
    static void Quit();
    static bool quitRequested();
};

}  // namespace platform
