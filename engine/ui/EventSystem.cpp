/*
 * Routes one pointer's input to UI handlers once per frame. Process finds the topmost graphic
 * under the pointer, climbs from it to a handler, and sends press, drag, release, click and scroll
 * callbacks. The handler that took the press stays in pressed until release, even when the pointer
 * leaves it. Callbacks may destroy handlers, so PointerHandler registers itself in Live, and its
 * destructor also clears pressed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace engine::ui {

namespace {

std::unordered_set<const PointerHandler*>& Live() {
    // A function-local static exists before its first use, whatever order other static objects are
    // built in.
    static std::unordered_set<const PointerHandler*> live;
    return live;
}

Engine* attached = nullptr;
PointerHandler* pressed = nullptr;
PointerEvent pressEvent;
Vector2 lastPosition;

struct Hit {
    Graphic* graphic = nullptr;
    bool interactable = true;
};

void Walk(GameObject& obj, Vector2 screen, float scale, bool interactable, Hit& best) {
    if (!obj.activeInHierarchy()) return;
    if (auto* g = obj.GetComponent<CanvasGroup>(); g && g->enabled()) {
        if (!g->blocksRaycasts) return;
        interactable = interactable && g->interactable;
    }
    auto* rt = obj.GetComponent<RectTransform>();
    // A point outside the mask rules out the whole subtree, including the element's own graphics.
    if (rt && obj.GetComponent<RectMask>() && !rt->ContainsScreenPoint(screen)) return;
    for (auto& c : obj.components()) {
        auto* gr = dynamic_cast<Graphic*>(c.get());
        if (!gr || !gr->enabled() || !gr->raycastTarget || !rt) continue;
        // Overwrites earlier hits. The walk follows drawing order, so the last match is the one on
        // top.
        if (gr->Raycast(rt->ScreenToLocal(screen))) best = {gr, interactable};
    }
    for (Transform* child : obj.transform().children())
        Walk(child->gameObject(), screen, scale, interactable, best);
}

PointerHandler* DragHandlerAbove(PointerHandler* h) {
    auto* c = dynamic_cast<Component*>(h);
    if (!c) return nullptr;
    // Starts at the parent, so handlers on the pressed object itself are not considered.
    for (Transform* t = c->transform().parent(); t; t = t->parent())
        for (auto& comp : t->gameObject().components()) {
            auto* d = dynamic_cast<PointerHandler*>(comp.get());
            if (d && comp->enabled() && d->AcceptsPointer() && d->WantsDrag()) return d;
        }
    return nullptr;
}

PointerHandler* ScrollHandlerFor(Graphic* g) {
    if (!g) return nullptr;
    for (Transform* t = &g->transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->enabled() && h->AcceptsPointer() && h->WantsScroll()) return h;
        }
    return nullptr;
}

PointerHandler* HandlerFor(Graphic* g) {
    if (!g) return nullptr;
    // Climbing lets a label inside a button resolve to the button. On one object, the first
    // accepting component wins.
    for (Transform* t = &g->transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->enabled() && h->AcceptsPointer()) return h;
        }
    }
    return nullptr;
}

}  // namespace

PointerHandler::PointerHandler() {
    Live().insert(this);
}
PointerHandler::~PointerHandler() {
    Live().erase(this);
    if (pressed == this) pressed = nullptr;
}

bool EventSystem::IsAlive(const PointerHandler* h) {
    // Compares the address without dereferencing it, so a pointer to a destroyed handler may be
    // passed.
    return h && Live().count(h) > 0;
}

void EventSystem::EnsureAttached() {
    Engine* e = Engine::Instance();
    // Canvases call this on Awake, so repeated calls must not add a second hook. Shutdown clears
    // attached, which lets a later engine attach again.
    if (!e || attached == e) return;
    attached = e;
    pressed = nullptr;
    e->AddFrameHook([] { Process(); });
    e->AddShutdownHook([] {
        attached = nullptr;
        pressed = nullptr;
    });
}

Graphic* EventSystem::RaycastTop(Vector2 screen) {
    if (!Scene::HasCurrent()) return nullptr;
    std::vector<Canvas*> canvases;
    for (Canvas* c : Scene::Current().FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) canvases.push_back(c);
    // Highest order first: the first canvas with a hit wins and the ones below are not walked.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() > b->sortingOrder(); });
    for (Canvas* c : canvases) {
        Hit best;
        Walk(c->gameObject(), screen, c->scaleFactor(), true, best);
        if (best.graphic) return best.graphic;
    }
    return nullptr;
}

void EventSystem::Process() {
    const InputState& in = Input::state();
    Vector2 pos = in.pointerPosition;
    if (pressed && !IsAlive(pressed)) pressed = nullptr;
    // Nothing to hit-test while no finger is on the screen and the wheel is still: no control
    // reacts to a bare hover, and the walk over every canvas would cost each frame of a shot.
    if (!in.pointerDown && !in.pointerHeld && !in.pointerUp && in.scrollDelta == 0 && !pressed) {
        // Tracked on idle frames too, so the next press does not report a large jump as its delta.
        lastPosition = pos;
        return;
    }

    Graphic* hit = RaycastTop(pos);
    // A graphic under a CanvasGroup that is not interactable still blocks, but gets no events.
    bool interactable = true;
    if (hit) {
        for (Transform* t = &hit->transform(); t; t = t->parent())
            if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
                interactable = false;
    }
    PointerHandler* under = interactable ? HandlerFor(hit) : nullptr;
    // A blocked graphic counts as UI too, as does a held press that has moved off its control.
    if (hit || pressed) Input::SetPointerOverUI(true);

    PointerEvent ev{pos, pressEvent.pressPosition, pos - lastPosition};
    if (in.scrollDelta != 0 && interactable)
        if (PointerHandler* wheel = ScrollHandlerFor(hit)) wheel->OnScroll(ev, in.scrollDelta);
    if (in.pointerDown) {
        pressed = under;
        pressEvent = {pos, pos, {}};
        ev.pressPosition = pos;
        if (pressed) pressed->OnPointerDown(ev);
        // Tested again because OnPointerDown may destroy the handler, whose destructor clears
        // pressed.
        if (pressed) Input::SetPointerOverUI(true);
        InputField::OnAnyPointerDown(dynamic_cast<InputField*>(pressed));
    } else if (in.pointerHeld && pressed && pos != lastPosition) {
        // Past the threshold, a press on a control that does not want drags passes to a dragging
        // ancestor. That ancestor gets a press at the original position, then this frame's OnDrag.
        // Without such an ancestor, the control keeps the press and can still be clicked.
        if (!pressed->WantsDrag() &&
            (pos - pressEvent.pressPosition).magnitude() > EventSystem::kDragThreshold) {
            if (PointerHandler* drag = DragHandlerAbove(pressed)) {
                pressed->OnPointerUp(ev);  // cancelled: no click
                pressed = drag;
                drag->OnPointerDown({pressEvent.pressPosition, pressEvent.pressPosition, {}});
            }
        }
        if (pressed) pressed->OnDrag(ev);
    }
    if (in.pointerUp && pressed) {
        PointerHandler* p = pressed;
        // Cleared before the callbacks so they run with the press already finished. A click also
        // needs the handler to survive OnPointerUp and to be the one under the pointer, so
        // releasing elsewhere sends just the release.
        pressed = nullptr;
        p->OnPointerUp(ev);
        if (IsAlive(p) && under == p) p->OnPointerClick(ev);
    }
    lastPosition = pos;
}

}  // namespace engine::ui
