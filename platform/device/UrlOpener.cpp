/*
 * Checks an address, records it and passes it on. OpenURL sends every address through Resolve
 * first; an empty result means refused, and then nothing is recorded or launched. What passes goes
 * to the launcher given to SetLauncher, or to LaunchUrl when none is set.
 */
#include "platform/device/UrlOpener.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/Log.h"
#include "platform/device/UrlLauncher.h"

namespace platform {

namespace {

struct State {
    UrlOpener::Launcher launcher;
    std::string last;
    int count = 0;
};
State& S() {
    static State s;
    return s;
}

// The prefix must be given in lower case, since only the characters of s are lowered.
bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string UrlOpener::Resolve(const std::string& url) {
    if (url.empty() || url.size() > 2048) return "";
    if (std::any_of(url.begin(), url.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7F;
        }))
        return "";
    constexpr std::string_view kMarket = "market://details?id=";
    if (StartsWithNoCase(url, kMarket)) {
        std::string id = url.substr(kMarket.size());
        // The id "com.a_b" passes, while "com.a&x=1" is refused for its & and =, so an id cannot
        // add query parameters.
        bool valid = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
        });
        return valid ? "https://play.google.com/store/apps/details?id=" + id : "";
    }
    if (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://")) {
        size_t host = url.find("://") + 3;
        return host < url.size() ? url : "";
    }
    return "";
}

bool UrlOpener::OpenURL(const std::string& url) {
    std::string target = Resolve(url);
    if (target.empty()) {
        engine::Log::Warning("OpenURL: refused \"" + url + "\" (only http and https addresses are opened)");
        return false;
    }
    S().last = target;
    ++S().count;
    engine::Log::Info("OpenURL: " + target);
    if (S().launcher)
        S().launcher(target);
    else
        LaunchUrl(target);
    return true;
}

void UrlOpener::SetLauncher(Launcher launcher) {
    S().launcher = std::move(launcher);
}

const std::string& UrlOpener::lastOpened() {
    return S().last;
}

int UrlOpener::openedCount() {
    return S().count;
}

void UrlOpener::ResetRecord() {
    S().last.clear();
    S().count = 0;
}

}  // namespace platform
