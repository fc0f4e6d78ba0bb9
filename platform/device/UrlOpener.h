#pragma once
// Opens a web address in the system's browser. Only http and https addresses are opened; a
// store address "market://details?id=<package>" becomes the store's web page on the desktop;
// anything else (file:, javascript:, a bare word, an address with spaces or control
// characters) is refused and logged. The desktop launches `xdg-open <url>` directly, without a
// shell; with no display there is nothing to show it on and the address is only logged.
#include <functional>
#include <string>

namespace platform {

class UrlOpener {
  public:
    using Launcher = std::function<void(const std::string& url)>;

    // True when the address was handed to the launcher.
    static bool OpenURL(const std::string& url);
    // The http(s) address OpenURL would launch for `url`, or "" when it is refused.
    static std::string Resolve(const std::string& url);
    // Replaces the launcher (tests record instead of launching); null restores xdg-open.
    static void SetLauncher(Launcher launcher);
    // The address last launched ("" when none), and how many were.
    static const std::string& lastOpened();
    static int openedCount();
    static void ResetRecord();
};

}  // namespace platform
