/*
 * Listens to a text field's change event and logs the language that a scan of its characters
 * suggests.
 */
#include "game/text/KeyboardLanguageDetector.h"

#include "engine/Log.h"
#include "engine/ui/InputField.h"
#include "game/text/ScriptDetection.h"

namespace game {

std::string KeyboardLanguageDetector::DetectLanguageFromText(std::string_view text) {
    ScriptScan scan = ScanScripts(text);
    if (scan.empty) return "Unknown";
    // One Sinhala character decides it, whatever else was typed.
    if (scan.sinhala) return "Sinhala";
    // White space alone passes too, while a digit fails: "abc 1" ends as "Unknown".
    if (scan.onlyAsciiLettersAndSpace) return "English";
    return "Unknown";
}

void KeyboardLanguageDetector::Start() {
    if (!inputField) return;
    listener_ = inputField->onValueChanged.AddListener([](const std::string& text) {
        engine::Log::Info("Detected Language sss: " + DetectLanguageFromText(text));
    });
}

void KeyboardLanguageDetector::OnDestroy() {
    if (inputField && listener_) inputField->onValueChanged.RemoveListener(listener_);
}

}  // namespace game
