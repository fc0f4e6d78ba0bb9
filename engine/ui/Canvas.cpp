/*
 * Derives a canvas size in reference units from the screen size, then maps that space to the
 * renderer's pixels. Draw hands this mapping to DrawNode, which walks the tree, drawing an
 * object's graphics before its children. Tints and clips opened on a node stay in force until its
 * children are done.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // A window without area would otherwise lead to division by zero in size().
    if (sw <= 0 || sh <= 0) return 1;
    float kx = sw / referenceResolution.x, ky = sh / referenceResolution.y;
    if (scaleMode == ScaleMode::Expand) return std::min(kx, ky);
    float m = Clamp01(matchWidthOrHeight);
    // Blending logarithms makes opposite ratios cancel: kx = 2 and ky = 0.5 at m = 0.5 give 1, not
    // 1.25.
    return std::exp(std::log(kx) * (1 - m) + std::log(ky) * m);
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

Affine2 Canvas::CanvasToPixels(const Renderer& r) const {
    Vector2 sz = size();
    float sx = sz.x > 0 ? r.width() / sz.x : 1, sy = sz.y > 0 ? r.height() / sz.y : 1;
    // Flips y, since canvas y points up and pixel y down. For a 1080×1920 canvas on 540×960
    // output, y = 0 maps to 960 and y = 1920 to 0.
    return {sx, 0, 0, -sy, 0, static_cast<float>(r.height())};
}

bool Canvas::isRootCanvas() const {
    // A nested canvas is drawn as part of the outer tree, so it must not count as a root too.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    EventSystem::EnsureAttached();
}

namespace {

void DrawNode(Renderer& r, GameObject& obj, const Affine2& toPixels) {
    if (!obj.activeInHierarchy()) return;
    auto* group = obj.GetComponent<CanvasGroup>();
    float alpha = group && group->enabled() ? group->alpha : 1.0f;
    // Skips the whole subtree, not just this object's graphics.
    if (alpha <= 0) return;
    Renderer::TintScope tint(r, Color{1, 1, 1, alpha});
    auto* rt = obj.GetComponent<RectTransform>();
    Affine2 local = rt ? toPixels * rt->LocalToCanvas() : toPixels;
    bool masked = false;
    if (rt) {
        for (auto& c : obj.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled()) continue;
            Renderer::TransformScope space(r, local);
            g->DrawGraphic(r, rt->rect());
        }
        // Pushed after the element's own graphics, so they are not clipped by it.
        if (obj.GetComponent<RectMask>()) {
            Renderer::TransformScope space(r, local);
            r.PushClip(rt->rect());
            masked = true;
        }
    }
    for (Transform* child : obj.transform().children()) DrawNode(r, child->gameObject(), toPixels);
    if (masked) r.PopClip();
}

}  // namespace

void Canvas::Draw(Renderer& r) {
    Renderer::TransformScope space(r, CanvasToPixels(r));
    DrawNode(r, gameObject(), CanvasToPixels(r));
}

GameObject& CreateUIObject(const std::string& name, GameObject& parent) {
    GameObject& obj = parent.scene().CreateObject(name, &parent);
    obj.AddComponent<RectTransform>();
    return obj;
}

GameObject& CreateCanvas(const std::string& name) {
    GameObject& obj = Scene::Current().CreateObject(name);
    obj.AddComponent<RectTransform>();
    obj.AddComponent<Canvas>();
    return obj;
}

}  // namespace engine::ui
