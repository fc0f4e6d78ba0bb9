// The browser's share sheet (navigator.share, on phones) or, without one, the clipboard.
#include <emscripten.h>

#include "engine/Log.h"
#include "platform/device/ShareSheet.h"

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
    EM_ASM(
        {
            var subject = UTF8ToString($0), text = UTF8ToString($1);
            var page = window.carromPage;
            if (!page) return;
            page.share(subject, text).then(function(how) { console.log("[info] Share: " + how); });
        },
        subject.c_str(), text.c_str());
    engine::Log::Info("Share: handed to the browser (" + std::to_string(text.size()) + " characters)");
}

const ShareSheet::Share& ShareSheet::last() { return Last(); }
int ShareSheet::count() { return Count(); }

}  // namespace platform
