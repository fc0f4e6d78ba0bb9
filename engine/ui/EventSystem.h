#pragma once
// Routes the engine's pointer to the UI, once per frame right after input is sampled (an engine
// frame hook, before any FixedUpdate/Update), so world objects that check
// Input::pointerOverUI() in their updates already see the answer.
//
// Each frame: the topmost raycast-target Graphic under the pointer over all root canvases
// (higher canvas order first; later in the tree = on top) is found, honouring CanvasGroup
// (blocksRaycasts, interactable) and RectMask. If there is one, or a UI press is in progress,
// the pointer is claimed (Input::SetPointerOverUI(true)). The nearest PointerHandler on that
// graphic's object or its ancestors receives:
//   pointer down -> OnPointerDown; while held -> OnDrag; pointer up -> OnPointerUp on the handler
//   that got the down, then OnPointerClick if the pointer is still over that same handler.
// A mouse-wheel turn goes to the nearest handler that WantsScroll on the graphic under the
// pointer or its ancestors (OnScroll with the notches), whether or not a press is held.
// A pointer down anywhere also ends the editing of a focused InputField other than the one hit.
// A canvas attaches the system to the running engine when it wakes; tests without an engine
// may call Process() themselves.
#include "engine/Math.h"

namespace engine::ui {

struct PointerEvent {
    Vector2 position;       // screen pixels, bottom-left origin
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the last event
};

class PointerHandler {
  public:
    PointerHandler();
    virtual ~PointerHandler();
    PointerHandler(const PointerHandler&) = delete;
    PointerHandler& operator=(const PointerHandler&) = delete;
    // False: the pointer passes on to the next handler up the hierarchy (a disabled control still
    // blocks the world behind it, as its graphic is hit).
    virtual bool AcceptsPointer() const { return true; }
    // True for controls that follow a drag (sliders, scroll views). When the pointer moves more
    // than kDragThreshold pixels while pressing a handler that does not, the press is handed to
    // the nearest ancestor that does (a list of buttons still scrolls), without a click.
    virtual bool WantsDrag() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // True for controls that take the mouse wheel (scroll views).
    virtual bool WantsScroll() const { return false; }
    virtual void OnScroll(const PointerEvent&, float /*notches*/) {}
};

class Graphic;

class EventSystem {
  public:
    static constexpr float kDragThreshold = 10;  // pixels; a finger wobbles a little on a tap
    static void EnsureAttached();
    static void Process();
    // The topmost raycast target under a screen point (null when none).
    static Graphic* RaycastTop(Vector2 screen);
    static bool IsAlive(const PointerHandler* handler);
};

}  // namespace engine::ui
