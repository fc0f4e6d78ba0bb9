// The browser opens addresses in a new tab, with no way back into the game's page.
#include <emscripten.h>

#include "platform/device/UrlLauncher.h"

namespace platform {

void LaunchUrl(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
}

}  // namespace platform
