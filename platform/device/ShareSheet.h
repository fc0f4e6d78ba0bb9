#pragma once
// Hands a text to the system's share sheet. On the desktop there is none: the text goes to the
// clipboard and a line in the log says so. The last share is kept for tests.
#include <string>

namespace platform {

class ShareSheet {
public:
    struct Share {
        std::string subject;
        std::string text;
    };
    static void ShareText(const std::string& subject, const std::string& text);
    static const Share& last();
    static int count();
};

}  // namespace platform
