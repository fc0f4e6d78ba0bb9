#pragma once
// What a player sees on the screen right now, read from the scene tree: the labels with the text
// they show (UI texts and world labels) and the controls a finger can press (UI buttons, toggles,
// fields and links, world buttons) with the texts drawn on them and where to press. The scripted
// player taps and waits through it, so a script names controls by their shown text, in either
// language.
//
// Positions are screen pixels with the origin at the bottom-left, as the engine's pointer takes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace game {

struct ShownLabel {
    std::string text;  // as shown: markup dropped, white space collapsed
    engine::Vector2 at;
};

struct ShownControl {
    std::string kind;                // "button", "toggle", "field", "slider", "link", "world button"
    std::string name;                // the control's object name
    std::vector<std::string> texts;  // the labels drawn on it, as shown
    engine::Vector2 at;              // the middle of its visible part
    bool enabled = true;             // interactable, and no group above it turned it off
    bool reachable = true;           // a press at `at` reaches it (nothing is drawn over it)
};

struct ShownScreen {
    std::vector<ShownLabel> labels;      // in drawing order of each canvas, then the world's
    std::vector<ShownControl> controls;  // UI controls in tree order, then world buttons
};

// Reads the current scene (an empty screen without one).
ShownScreen LookAtScreen();

// Text as a label shows it: rich-text markup removed, legacy FM Sinhala converted when
// `legacyFm`, runs of white space (line breaks included) made one space, ends trimmed.
std::string ShownText(std::string_view raw, bool legacyFm = false);

// The first control that shows `label` (a whole shown text), is enabled and reachable; null when
// none. A control that matches but is disabled or covered is skipped.
const ShownControl* FindShownControl(const ShownScreen& screen, std::string_view label);

// Whether a visible label shows `text` (its whole shown text).
bool LabelShown(const ShownScreen& screen, std::string_view text);

}  // namespace game
