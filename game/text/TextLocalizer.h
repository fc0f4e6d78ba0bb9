#pragma once
// How a scene gives a label a text id:
//
//     auto& label = engine::ui::CreateUIObject("PlayLabel", panel);
//     label.AddComponent<engine::ui::Text>();
//     label.AddComponent<game::TextLocalizer>("menu_play");   // fills the text at once
//
// and adds one line per language to assets/LocalizationEnglish.txt and
// assets/LocalizationSinhala.txt:   menu_play - Play   /   menu_play - ක්‍රීඩා කරන්න
// (a text cannot contain "-" or span lines). tests/game/text checks that every id a registered
// scene uses exists in both files. A label drawn some other way (a world-space HUD label, say)
// passes a Target that receives the text and the font family instead of a ui::Text.
//
// TextLocalizer serves rich-text labels (font from GetFontForCurrentLanguage, refreshed by
// SetLanguage and loadLangue); TextLocalizerold serves plain legacy labels (the "Old" fonts,
// refreshed by SetLanguage only). Both refresh once when they wake.
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace game {

class TextLocalizer : public engine::Component {
  public:
    // Receives the text and the font family of a label that is not a ui::Text; no text means
    // "keep yours, change only the font".
    using Target = std::function<void(const std::optional<std::string>& text, const std::string& fontFamily)>;

    std::string textID;
    engine::ui::Text* textMeshPro = nullptr;  // the rich-text label on the same object

    explicit TextLocalizer(std::string id = "", Target target = nullptr);
    void UpdateText();

    void Awake() override;

  private:
    Target target_;
};

class TextLocalizerold : public engine::Component {
  public:
    std::string textID;
    engine::ui::Text* textComponent = nullptr;  // the plain label on the same object

    explicit TextLocalizerold(std::string id = "");
    void UpdateText();

    void Awake() override;
};

}  // namespace game
