#pragma once
// Small builders for the UI pieces every panel repeats: an overlay canvas of its own, a label
// that fills its parent, and a rounded button. Looks (colours, sizes) are the caller's.
#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Image;
class Text;

// A root canvas under `parent` (any object, persistent ones included) drawn and hit-tested
// above canvases of lower `order`.
GameObject& CreateOverlayCanvas(GameObject& parent, const std::string& name, int order);

// A full-screen dim layer (it catches every touch, so nothing behind reacts) and a rounded box
// of `size` in the middle of `root`; returns the box.
GameObject& CreateModalBox(GameObject& root, Vector2 size, Color fill, Color outline, float dimAlpha = 0.6f);

// A label of `size` placed at `anchor` of `parent` (anchor == pivot, see RectTransform::Place).
Text& CreateLabel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                  float fontSize, Color color, bool bold = false);

// A label stretched over `parent` (centred text).
Text& CreateFillLabel(GameObject& parent, const std::string& name, float fontSize, Color color,
                      bool bold = true);

struct ButtonLook {
    Color fill = Color::white();
    Color outline = Color::black();
    float outlineWidth = 6;
};
// A pill-shaped button of `size` at `position` from the parent's centre; returns its Image.
Image& CreateRoundButton(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                         const ButtonLook& look, std::function<void()> onClick);

}  // namespace engine::ui
