// The browser's share sheet (navigator.share, on phones) or, without one, the clipboard.
#include <emscripten.h>

#include "engine/Log.h"
#include "platform/device/ShareSheet.h"

namespace {
// carrom-page.js picks the share sheet or the clipboard and logs which.
EM_JS(void, BrowserShare, (const char* subject, const char* text), {
    if (!window.carromPage) return;
    window.carromPage.share(UTF8ToString(subject), UTF8ToString(text)).then(function(how) {
        console.log("[info] Share: " + how);
    });
});
}  // namespace

namespace platform {
namespace {
ShareSheet::Share& Last() {
    static ShareSheet::Share s;
    return s;
}
int& Count() {
    static int n = 0;
    return n;
}
}  // namespace

void ShareSheet::ShareText(const std::string& subject, const std::string& text) {
    Last() = {subject, text};
    ++Count();
    BrowserShare(subject.c_str(), text.c_str());
    engine::Log::Info("Share: handed to the browser (" + std::to_string(text.size()) + " characters)");
}

const ShareSheet::Share& ShareSheet::last() { return Last(); }
int ShareSheet::count() { return Count(); }

}  // namespace platform
