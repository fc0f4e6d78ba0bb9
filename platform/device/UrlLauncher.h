#pragma once
// The system's way of showing an address UrlOpener has checked: xdg-open on the desktop
// (UrlLauncher.cpp), a new tab in the browser (UrlLauncherWeb.cpp).
#include <string>

namespace platform {

void LaunchUrl(const std::string& url);

}  // namespace platform
