#pragma once
// The language choice panel: a dimmed overlay with the two languages (each written in its own
// script), the current one highlighted, and a close button. It lives on its own canvas above
// every scene, under `parent` (the persistent localization object), hidden until
// LocalizationManager::LanguePannelOn shows it.
#include "engine/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace game {

// Keeps the highlight on the button of the current language.
class LanguagePanelHighlight : public engine::Component {
  public:
    engine::ui::Image* english = nullptr;
    engine::ui::Image* sinhala = nullptr;
    void Update() override;
};

// Builds the panel (inactive) and returns its root.
engine::GameObject& BuildLanguagePanel(engine::GameObject& parent);

}  // namespace game
