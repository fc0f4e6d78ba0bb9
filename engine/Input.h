#pragma once
// One primary pointer (mouse or first touch), the Back key (Escape on desktop) and typed text,
// sampled once at the start of each frame. Screen positions are pixels, origin bottom-left.
#include <string>

#include "engine/Math.h"

namespace engine {

struct InputState {
    bool pointerDown = false;  // went down this frame
    bool pointerHeld = false;  // is down now
    bool pointerUp = false;    // went up this frame
    Vector2 pointerPosition{};
    bool backPressed = false;  // went down this frame
    std::string typedText;     // text typed this frame (UTF-8)
    bool backspacePressed = false;
    bool enterPressed = false;
    float scrollDelta = 0;  // mouse wheel this frame, in notches; positive = away from the user
};

class Input {
public:
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && state_.pointerDown; }
    static bool GetMouseButton(int button = 0) { return button == 0 && state_.pointerHeld; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && state_.pointerUp; }
    static Vector3 mousePosition() { return {state_.pointerPosition.x, state_.pointerPosition.y, 0}; }
    static bool GetBackKeyDown() { return state_.backPressed; }
    static const std::string& typedText() { return state_.typedText; }
    static bool backspacePressed() { return state_.backspacePressed; }
    static bool enterPressed() { return state_.enterPressed; }
    static float mouseScrollDelta() { return state_.scrollDelta; }
    static const InputState& state() { return state_; }
    // A UI element that used the pointer this frame claims it, so game objects behind it
    // do not react (the engine it mimics asks "is the pointer over a UI object").
    static bool pointerOverUI() { return pointerOverUI_; }
    static void SetPointerOverUI(bool v) { pointerOverUI_ = v; }

private:
    friend class Engine;
    static inline InputState state_{};
    static inline bool pointerOverUI_ = false;
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }

private:
    friend class Engine;
    static inline int width_ = 540;
    static inline int height_ = 960;
};

}  // namespace engine
