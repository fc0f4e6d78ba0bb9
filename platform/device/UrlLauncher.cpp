// The desktop opens addresses with `xdg-open <url>`, started directly (no shell).
#include "platform/device/UrlLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace platform {

namespace {
std::vector<pid_t>& Children() {  // xdg-open runs, reaped once they have exited
    static std::vector<pid_t> children;
    return children;
}
}  // namespace

void LaunchUrl(const std::string& url) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        engine::Log::Info("OpenURL: no display to open " + url + " on");
        return;
    }
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::Warning("OpenURL: xdg-open could not be started for " + url);
        return;
    }
    // xdg-open hands the address to the browser and exits; earlier runs are reaped here
    // without ever waiting on one.
    Children().push_back(pid);
    std::erase_if(Children(), [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace platform
