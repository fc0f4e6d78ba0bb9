#pragma once
// Logs the language of what is typed into a field: "Detected Language sss: " and "Sinhala",
// "English" or "Unknown" on every change. Nothing else reads the result.
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine::ui {
class InputField;
}

namespace game {

class KeyboardLanguageDetector : public engine::Component {
  public:
    engine::ui::InputField* inputField = nullptr;  // set by the scene

    // Empty: "Unknown"; any Sinhala letter: "Sinhala"; ASCII letters and white space only:
    // "English"; anything else: "Unknown".
    static std::string DetectLanguageFromText(std::string_view text);

    void Start() override;
    void OnDestroy() override;

  private:
    int listener_ = 0;
};

}  // namespace game
