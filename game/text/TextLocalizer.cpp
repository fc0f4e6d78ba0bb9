/*
 * Each localizer gives its label the current language's text and font. Waking finds the Text on
 * the same object and runs UpdateText, which can be called again later to repeat the refresh. Both
 * classes ask LocalizationManager for the font first and the text second, so a missing manager
 * leaves the label as it was.
 */
#include "game/text/TextLocalizer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/text/LocalizationManager.h"

namespace game {

using engine::Log;

TextLocalizer::TextLocalizer(std::string id, Target target)
    : textID(std::move(id)), target_(std::move(target)) {}

void TextLocalizer::Awake() {
    textMeshPro = GetComponent<engine::ui::Text>();
    UpdateText();
}

void TextLocalizer::UpdateText() {
    LocalizationManager* manager = LocalizationManager::Instance;
    if (!manager) {
        Log::Error("LocalizationManager instance not found!");
        return;
    }
    const std::string& font = manager->GetFontForCurrentLanguage();
    if (textID.empty()) {
        // The label keeps its own text but still takes the language's font.
        if (textMeshPro) textMeshPro->fontFamily = font;
        if (target_) target_(std::nullopt, font);
        Log::Warning("Text ID is empty or null!");
        return;
    }
    // Looked up before either receiver is tested, because a target may need the text when there is
    // no Text component.
    std::string text = manager->GetLocalizedText(textID);
    if (textMeshPro) {
        textMeshPro->text = text;
        textMeshPro->fontFamily = font;
    }
    if (target_) target_(text, font);
}

TextLocalizerold::TextLocalizerold(std::string id) : textID(std::move(id)) {}

void TextLocalizerold::Awake() {
    textComponent = GetComponent<engine::ui::Text>();
    UpdateText();
}

void TextLocalizerold::UpdateText() {
    LocalizationManager* manager = LocalizationManager::Instance;
    if (!manager) {
        Log::Error("LocalizationManager instance not found!");
        return;
    }
    const std::string& font = manager->GetFontForCurrentLanguageOld();
    if (textID.empty()) {
        if (textComponent) textComponent->fontFamily = font;
        Log::Warning("Text ID is empty or null!");
        return;
    }
    // A legacy label has no target to serve, so without a Text component the id is not even looked
    // up.
    if (textComponent) {
        textComponent->text = manager->GetLocalizedText(textID);
        textComponent->fontFamily = font;
    }
}

}  // namespace game
