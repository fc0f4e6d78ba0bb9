#pragma once
// The two buttons of the language panel.
#include "engine/Component.h"

namespace game {

class LanguageToggle : public engine::Component {
  public:
    // SetLanguage, then one more refresh of the active rich-text labels.
    void SetLanguageToEnglish();
    void SetLanguageToSinhala();
};

}  // namespace game
