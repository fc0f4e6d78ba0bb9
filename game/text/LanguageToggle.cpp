/*
 * Passes the chosen language code to the running LocalizationManager, which stores and loads it;
 * without a manager a press does nothing.
 */
#include "game/text/LanguageToggle.h"

#include "game/text/LocalizationManager.h"

namespace game {

namespace {
void Switch(const char* language) {
    if (!LocalizationManager::Instance) return;
    LocalizationManager::Instance->SetLanguage(language);
    LocalizationManager::RefreshActiveLabels();
}
}  // namespace

void LanguageToggle::SetLanguageToEnglish() {
    Switch("en");
}

void LanguageToggle::SetLanguageToSinhala() {
    Switch("si");
}

}  // namespace game
