// Which addresses the game opens in the browser, and what it launches for them.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/device/UrlOpener.h"

namespace {

using platform::UrlOpener;

TEST(UrlOpener, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        const char* launched;  // "" = refused
    };
    const Case cases[] = {
        {"https://example.com/terms", "https://example.com/terms"},
        {"HTTP://127.0.0.1:8080/games/carrom/Privacy.html",
         "HTTP://127.0.0.1:8080/games/carrom/Privacy.html"},
        {"market://details?id=lk.tovenmar.ludo",
         "https://play.google.com/store/apps/details?id=lk.tovenmar.ludo"},
        {"market://details?id=lk.x;rm -rf", ""},
        {"market://details?id=", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://example.com/x", ""},
        {"--help", ""},
        {"https://", ""},
        {"https://example.com/a b", ""},
        {"https://example.com/\n", ""},
        {"", ""},
    };
    std::vector<std::string> launched;
    UrlOpener::SetLauncher([&](const std::string& url) { launched.push_back(url); });
    engine::LogCapture log;
    for (const Case& c : cases) {
        launched.clear();
        bool opened = UrlOpener::OpenURL(c.url);
        EXPECT_EQ(opened, *c.launched != 0) << c.url;
        EXPECT_EQ(launched, *c.launched ? std::vector<std::string>{c.launched} : std::vector<std::string>{})
            << c.url;
    }
    EXPECT_TRUE(log.Contains("OpenURL: refused \"file:///etc/passwd\""));
    UrlOpener::SetLauncher(nullptr);
}

}  // namespace
