#pragma once
// Alpha and input switches for a UI subtree (animated fades use it).
#include "engine/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
  public:
    float alpha = 1;             // multiplies everything drawn below
    bool interactable = true;    // false: buttons below ignore the pointer
    bool blocksRaycasts = true;  // false: the pointer passes through
};

// Clips the drawing and hit-testing of its children to this element's rect.
class RectMask : public Component {};

}  // namespace engine::ui
