#pragma once
// A UI script: one command a line, played against the real scenes by UiScriptPlayer.
//
//   tap "LABEL"               the first shown, enabled control whose text is LABEL (waits up to
//                             1 s for it to appear)
//   tap X Y                   a point of the 540x960 reference screen (origin top-left, as in a
//                             screenshot), scaled to the window
//   drag X1 Y1 X2 Y2 [FRAMES] press, move over FRAMES frames (default 20), release
//   type "TEXT"               typed into the focused field
//   key back|enter
//   wait FRAMES
//   until "TEXT" [FRAMES]     waits for a shown label whose text is TEXT (default 600 frames)
//   shot PATH                 a PNG of the screen
//
// Blank lines and lines starting with # are skipped. A quoted text takes \" and \\.
// While `tap "LABEL"` and `until` wait, each frame lasts at least 1/60 s of real time, so a
// headless game gives servers as long to answer as the frames say.
#include <optional>
#include <string>
#include <vector>

namespace game {

struct UiCommand {
    enum class Kind { TapLabel, TapPoint, Drag, Type, Key, Wait, Until, Shot };
    Kind kind;
    int line = 0;
    std::string text;         // label, typed text, key name, awaited text or path
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int frames = 0;
    std::string source;       // the line as written, for the log
};

struct UiScriptError {
    int line = 0;  // 0: the file itself
    std::string message;
};

// Parses a whole script; on the first bad line returns nullopt and fills `error`.
std::optional<std::vector<UiCommand>> ParseUiScript(const std::string& text, UiScriptError& error);

}  // namespace game
