/*
 * Turns pointer callbacks into onClick and keeps the target graphic's state tint in step with
 * interactable and pressed_.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"

namespace engine::ui {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Button::OnDisable() {
    // A button disabled during a press would otherwise still look pressed when enabled again.
    pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    // Looked up again here because the graphic may be added after Awake.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    if (!targetGraphic) return;
    targetGraphic->SetStateTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine::ui
