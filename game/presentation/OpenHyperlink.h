#pragma once
// An agreement label with tappable links, filled by the label object's name:
//   "AggrementText" the agreement sentence with links to the terms of use and the privacy policy,
//   "Priveciy" the privacy policy link, "Terms" the terms link, "Contact" the contact link;
// any other name keeps its text and ignores taps. A tap on a link opens its address (http and
// https only, see platform::UrlOpener); a tap beside the links does nothing. In Sinhala the
// words around and on the links come from the language files.
#include <string>

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
class Text;
}

namespace game {

class OpenHyperlink : public engine::Component, public engine::ui::PointerHandler {
  public:
    std::string privacyLink;
    std::string termsLink;
    std::string ContactLink;

    OpenHyperlink();
    // The label's text for an object name, in the current language ("" for other names).
    std::string TextFor(const std::string& objectName) const;
    // Whether the label of this name is one of the four.
    static bool IsLinkLabel(const std::string& objectName);

    void Start() override;
    // A language chosen while the label was up (or hidden) shows at once, without a reload.
    void OnEnable() override;
    void Update() override;
    void OnPointerClick(const engine::ui::PointerEvent& event) override;

  private:
    void CopyLinks();
    void Fill();
    engine::ui::Text* label_ = nullptr;
    std::string filledLanguage_;
};

}  // namespace game
