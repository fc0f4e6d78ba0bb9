/*
 * Puts a shared text on the clipboard and records it, with its subject, in function-local statics
 * that last() and count() read back.
 */
#include "platform/device/ShareSheet.h"

#include "engine/Clipboard.h"
#include "engine/Log.h"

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
    engine::Clipboard::SetText(text);
    engine::Log::Info("Share: copied to the clipboard (" + std::to_string(text.size()) + " characters)");
}

// The reference is to the one record, so the next ShareText changes what it shows.
const ShareSheet::Share& ShareSheet::last() { return Last(); }
int ShareSheet::count() { return Count(); }

}  // namespace platform
