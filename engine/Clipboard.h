#pragma once
// The system clipboard (the desktop's stand-in for a share sheet). Without a video system the
// text is kept in memory, so headless runs and tests can read it back.
#include <string>

namespace engine {

class Clipboard {
public:
    static void SetText(const std::string& utf8);
    static std::string GetText();
};

}  // namespace engine
