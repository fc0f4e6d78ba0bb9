/*
 * Prints a line to standard error if the switch and level allow, then passes it to the registered
 * hooks, whether or not it was printed. One process-wide state holds the hooks and print settings,
 * without a lock. LogCapture is a hook that stores lines for as long as it lives.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
    std::map<int, Log::Hook> hooks;
    int nextId = 1;
    LogLevel printLevel = LogLevel::Info;
    bool printEnabled = true;
    bool inHook = false;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    if (s.printEnabled && level >= s.printLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    // A line logged from inside a hook is still printed above, but reaches no hook.
    if (s.inHook) return;  // a hook that logs must not recurse into itself
    s.inHook = true;
    std::string text(message);
    // Erasing from the map being walked would invalidate the loop, so changes to the hooks take
    // effect with the next line.
    auto hooks = s.hooks;  // a hook may remove itself
    for (auto& [id, hook] : hooks) hook(level, text);
    s.inHook = false;
}

int Log::AddHook(Hook hook) {
    auto& s = State();
    int id = s.nextId++;
    s.hooks[id] = std::move(hook);
    return id;
}

void Log::RemoveHook(int id) { State().hooks.erase(id); }
void Log::SetPrintLevel(LogLevel level) { State().printLevel = level; }
void Log::SetPrintEnabled(bool enabled) { State().printEnabled = enabled; }

LogCapture::LogCapture() {
    // The hook holds this, so the destructor must remove it.
    id_ = Log::AddHook([this](LogLevel level, const std::string& text) { lines_.emplace_back(level, text); });
}
LogCapture::~LogCapture() { Log::RemoveHook(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: a line with the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& [level, line] : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
