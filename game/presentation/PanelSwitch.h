#pragma once
// Switching panels and filling labels that a scene may or may not have wired: a missing
// reference is skipped, as controllers of optional scene parts expect.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

inline void ShowPanel(engine::GameObject* panel, bool on) {
    if (panel) panel->SetActive(on);
}
inline bool PanelShown(const engine::GameObject* panel) { return panel && panel->activeSelf(); }
inline void SetLabel(engine::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace game
