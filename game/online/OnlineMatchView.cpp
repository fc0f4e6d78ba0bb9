/*
 * Helpers that accept null widgets: writes do nothing, reads give false or an empty string.
 */
#include "game/online/OnlineMatchView.h"

#include "engine/GameObject.h"
#include "game/presentation/HudWidgets.h"

namespace game {

void Show(engine::GameObject* object, bool shown) {
    // Skips SetActive when the object's own flag already matches.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

bool Shown(const engine::GameObject* object) {
    // An active object under an inactive parent counts as not shown.
    return object && object->activeInHierarchy();
}

void SetText(WorldLabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string TextOf(const WorldLabel* label) {
    return label ? label->text : std::string();
}

}  // namespace game
