/*
 * Reports what a player can read and press on the current screen, as lists of labels and controls
 * with their screen positions. LookAtScreen walks the root canvases, gathering texts and controls
 * under the fading, clipping and disabling of their parents. It then asks the event system whether
 * a press at each control's centre would really land on it, and adds the labels and buttons of the
 * world. FindShownControl and LabelShown search such a result, passing the wanted text through
 * ShownText so both sides are normalised alike.
 */
#include "game/presentation/ShownControls.h"

#include <algorithm>
#include <cctype>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LegacySinhala.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/presentation/HudWidgets.h"
#include "game/presentation/OpenHyperlink.h"

namespace game {

namespace {

using engine::Rect;
using engine::Vector2;
namespace ui = engine::ui;

// A shown text is hardly ever this faint on purpose; a fading panel at this alpha is gone.
constexpr float kInvisibleAlpha = 0.02f;

// Rects that don't meet give zero size, never a negative one: spans 0..10 and 20..30 yield x 20
// and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Half a pixel or less counts as nothing, which also absorbs rounding left over from clipping.
bool Empty(const Rect& r) {
    return r.width <= 0.5f || r.height <= 0.5f;
}

// Canvas units times the canvas scale give screen pixels: at scale 2, a width of 100 covers 200.
Rect ScreenRect(const ui::RectTransform& rt, float scale) {
    Rect c = rt.canvasRect();
    return {c.x * scale, c.y * scale, c.width * scale, c.height * scale};
}

// The control a finger presses through this component, or null (scroll views and carousels only
// follow drags; they are not controls of their own).
ui::PointerHandler* ControlOf(engine::Component& c, std::string& kind, bool& interactable) {
    // The specific types are tried before the general PointerHandler cast at the end, which would
    // otherwise report them all as plain "control".
    if (auto* b = dynamic_cast<ui::Button*>(&c)) {
        kind = "button";
        interactable = b->interactable;
        return b;
    }
    if (auto* t = dynamic_cast<ui::Toggle*>(&c)) {
        kind = "toggle";
        interactable = t->interactable;
        return t;
    }
    if (auto* f = dynamic_cast<ui::InputField*>(&c)) {
        kind = "field";
        interactable = f->interactable;
        return f;
    }
    if (auto* s = dynamic_cast<ui::Slider*>(&c)) {
        kind = "slider";
        interactable = s->interactable;
        return s;
    }
    if (auto* l = dynamic_cast<OpenHyperlink*>(&c)) {
        kind = "link";
        interactable = true;
        return l;
    }
    auto* h = dynamic_cast<ui::PointerHandler*>(&c);
    if (!h || h->WantsDrag()) return nullptr;
    kind = "control";
    interactable = h->AcceptsPointer();
    return h;
}

// The handler a press on `g` goes to, as the event system picks it.
const ui::PointerHandler* HandlerFor(ui::Graphic* g) {
    // Climbs from the graphic that was hit through its parents and returns the first enabled
    // handler that accepts the pointer. A null graphic gives null.
    for (engine::Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components()) {
            auto* h = dynamic_cast<ui::PointerHandler*>(c.get());
            if (h && c->enabled() && h->AcceptsPointer()) return h;
        }
    return nullptr;
}

// Collects one canvas depth first. Alpha, interactability, clip and the enclosing control's index
// are passed by value, so what one object changes reaches its children but not its siblings.
struct Walker {
    ShownScreen& out;
    std::vector<const ui::PointerHandler*>& handlers;  // beside out.controls
    float scale;
    Rect screen;

    void Walk(engine::GameObject& obj, float alpha, bool interactable, Rect clip, int control) {
        if (!obj.activeInHierarchy()) return;
        if (auto* g = obj.GetComponent<ui::CanvasGroup>(); g && g->enabled()) {
            alpha *= g->alpha;
            interactable = interactable && g->interactable;
        }
        // Alphas multiply down the tree, so two groups at 0.1 make 0.01 and the whole subtree is
        // left out.
        if (alpha <= kInvisibleAlpha) return;
        auto* rt = obj.GetComponent<ui::RectTransform>();
        // An object without a RectTransform has no area of its own; it passes the clip on, but
        // adds no control or label.
        Rect own = rt ? Intersect(ScreenRect(*rt, scale), clip) : clip;
        if (rt && obj.GetComponent<ui::RectMask>()) clip = own;

        for (auto& c : obj.components()) {
            if (!c->enabled()) continue;
            std::string kind;
            bool on = true;
            if (ui::PointerHandler* h = ControlOf(*c, kind, on); h && rt && !Empty(own)) {
                // The last value, reachable, is provisional; LookAtScreen settles it once the
                // canvases have been walked. The handler is pushed in step, keeping both lists on
                // the same index.
                out.controls.push_back({kind, obj.name, {}, own.center(), on && interactable, true});
                handlers.push_back(h);
                // An index rather than a pointer, because the vector may move its elements as it
                // grows.
                control = static_cast<int>(out.controls.size()) - 1;
            }
        }
        // Runs after the controls have been found, so a text on the same object as a button is
        // credited to that button.
        for (auto& c : obj.components()) {
            auto* text = dynamic_cast<ui::Text*>(c.get());
            if (!text || !text->enabled() || !rt || Empty(own)) continue;
            if (text->color().a * alpha <= kInvisibleAlpha) continue;
            std::string shown = ShownText(text->richText ? engine::text::StripRichText(text->text) : text->text,
                                          text->fontFamily == engine::text::kLegacyFmFamily);
            if (shown.empty()) continue;
            out.labels.push_back({shown, own.center()});
            // The text belongs to the nearest enclosing control that was listed, or to none when
            // the index is -1.
            if (control >= 0) out.controls[control].texts.push_back(shown);
        }
        for (engine::Transform* child : obj.transform().children())
            Walk(child->gameObject(), alpha, interactable, clip, control);
    }
};

}  // namespace

// Trims the text and folds each run of whitespace into one space, so "  Play \n now " becomes
// "Play now". A space is written only when another character follows, which drops trailing ones.
std::string ShownText(std::string_view raw, bool legacyFm) {
    std::string text = legacyFm ? engine::text::LegacyFmToUnicode(raw) : std::string(raw);
    std::string out;
    bool space = false;
    for (char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch))) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += ch;
    }
    return out;
}

ShownScreen LookAtScreen() {
    ShownScreen out;
    if (!engine::Scene::HasCurrent()) return out;
    engine::Scene& scene = engine::Scene::Current();
    Rect screen{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};

    std::vector<ui::Canvas*> canvases;
    // Nested canvases are skipped here because the walk reaches them through their root; listing
    // them too would report their contents twice.
    for (ui::Canvas* c : scene.FindObjectsOfType<ui::Canvas>())
        if (c->enabled() && c->isRootCanvas()) canvases.push_back(c);
    // Lower sorting orders come first, and the stable sort keeps canvases of equal order as they
    // were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](ui::Canvas* a, ui::Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    std::vector<const ui::PointerHandler*> handlers;
    for (ui::Canvas* c : canvases) {
        Walker w{out, handlers, c->scaleFactor(), screen};
        w.Walk(c->gameObject(), 1, true, screen, -1);
    }
    // Must run before the world buttons are added, since those have no entry in handlers. A
    // control under another panel fails the comparison, because the top graphic there leads to a
    // different handler or none.
    for (size_t i = 0; i < out.controls.size(); ++i)
        out.controls[i].reachable = HandlerFor(ui::EventSystem::RaycastTop(out.controls[i].at)) == handlers[i];

    engine::Camera* cam = engine::Camera::main();
    // Without a main camera world positions can't be mapped to the screen, so only the UI is
    // reported.
    if (!cam) return out;
    auto onScreen = [&](Vector2 p) { return screen.Contains(p); };
    for (WorldLabel* l : scene.FindObjectsOfType<WorldLabel>()) {
        if (!l->enabled() || l->color.a <= kInvisibleAlpha) continue;
        std::string shown = ShownText(l->text, l->fontFamily == engine::text::kLegacyFmFamily);
        Vector2 at(cam->WorldToScreenPoint(l->transform().position()));
        if (!shown.empty() && onScreen(at)) out.labels.push_back({shown, at});
    }
    for (WorldButton* b : scene.FindObjectsOfType<WorldButton>()) {
        if (!b->enabled()) continue;
        Vector2 at = b->ScreenCentre();
        if (!onScreen(at)) continue;
        std::string shown = ShownText(b->label);
        ShownControl control{"world button", b->gameObject().name, {}, at, true, true};
        if (!shown.empty()) {
            control.texts.push_back(shown);
            out.labels.push_back({shown, at});
        }
        // A UI panel over the board takes the press first.
        control.reachable = ui::EventSystem::RaycastTop(at) == nullptr;
        out.controls.push_back(std::move(control));
    }
    return out;
}

// Returns the first enabled, reachable control with a text equal to the whole label; part of a
// text doesn't match. The pointer refers into `screen`, so it is valid only while that object
// lives and its controls are unchanged.
const ShownControl* FindShownControl(const ShownScreen& screen, std::string_view label) {
    std::string want = ShownText(label);
    for (const ShownControl& c : screen.controls) {
        if (!c.enabled || !c.reachable) continue;
        if (std::find(c.texts.begin(), c.texts.end(), want) != c.texts.end()) return &c;
    }
    return nullptr;
}

bool LabelShown(const ShownScreen& screen, std::string_view text) {
    std::string want = ShownText(text);
    // Empty texts are never listed as labels, so a blank request is answered at once.
    if (want.empty()) return false;
    return std::any_of(screen.labels.begin(), screen.labels.end(),
                       [&](const ShownLabel& l) { return l.text == want; });
}

}  // namespace game
