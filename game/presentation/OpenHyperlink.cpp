/*
 * Turns a label into text with tappable links and opens the link that was tapped. The object's
 * name selects the text: TextFor builds it from the copied addresses and the current language, and
 * Fill puts it on the label. Start must find the label first; until then OnEnable, Update and taps
 * do nothing. The language of the last fill is remembered, so Update rewrites the text only when
 * that language changes.
 */
#include "game/presentation/OpenHyperlink.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/backend/LinkManager.h"
#include "game/text/LocalizationManager.h"
#include "platform/device/UrlOpener.h"

namespace game {

namespace {

std::string Link(const std::string& url, const std::string& words) {
    // The address sits in a quoted tag value: a quote in it would end the value early.
    std::string safe;
    for (char c : url)
        if (c != '"' && c != '<' && c != '>') safe += c;
    return "<link=\"" + safe + "\"><u>" + words + "</u></link>";
}

// Without a localization manager the language counts as English, so the texts can still be built.
std::string CurrentLanguage() {
    return LocalizationManager::Instance ? LocalizationManager::Instance->GetCurrentLanguage() : "en";
}

bool InSinhala() { return CurrentLanguage() == "si"; }

// English as the agreement is worded; Sinhala from the language files.
std::string Words(const char* english, const char* id) {
    // The manager needs no null check here: InSinhala can be true only when it exists.
    return InSinhala() ? LocalizationManager::Instance->GetLocalizedText(id) : english;
}

}  // namespace

OpenHyperlink::OpenHyperlink() {
    // Filled here too, so TextFor has addresses on an object that was never started.
    CopyLinks();
}

void OpenHyperlink::CopyLinks() {
    privacyLink = LinkManager::privacyLink;
    termsLink = LinkManager::termsLink;
    ContactLink = LinkManager::ContactLink;
}

bool OpenHyperlink::IsLinkLabel(const std::string& name) {
    return name == "AggrementText" || name == "Priveciy" || name == "Terms" || name == "Contact";
}

std::string OpenHyperlink::TextFor(const std::string& name) const {
    if (name == "AggrementText") {
        // The language files trim their texts, so the Sinhala pieces get their spaces here.
        std::string gap = InSinhala() ? " " : "";
        return Words("To continue playing, you need to confirm that you agree to our ", "agreement_intro") +
               gap + Link(termsLink, Words("Terms of Use", "agreement_terms")) + gap +
               Words(" and have read our ", "agreement_and") + gap +
               Link(privacyLink, Words("Privacy Policy", "agreement_privacy")) + gap +
               Words(".", "agreement_end");
    }
    if (name == "Priveciy") return Link(privacyLink, Words("Privacy Policy", "agreement_privacy"));
    if (name == "Terms") return Link(termsLink, Words("Terms & Condition", "agreement_terms_short"));
    if (name == "Contact") return Link(ContactLink, Words("Contact Us", "agreement_contact"));
    return "";
}

void OpenHyperlink::Start() {
    label_ = GetComponent<engine::ui::Text>();
    if (label_ && IsLinkLabel(gameObject().name)) label_->raycastTarget = true;  // so it hears taps
    // Copied again to pick up addresses that changed after construction; this must come before
    // Fill, which writes them into the text.
    CopyLinks();
    Fill();
}

void OpenHyperlink::OnEnable() {
    if (label_) Fill();
}

void OpenHyperlink::Update() {
    if (label_ && filledLanguage_ != CurrentLanguage()) Fill();
}

void OpenHyperlink::Fill() {
    if (!label_ || !IsLinkLabel(gameObject().name)) return;
    filledLanguage_ = CurrentLanguage();
    label_->richText = true;
    label_->text = TextFor(gameObject().name);
}

void OpenHyperlink::OnPointerClick(const engine::ui::PointerEvent& event) {
    if (!label_ || !IsLinkLabel(gameObject().name)) return;
    // Refilled before the lookup, so the tap is matched against links in the current language with
    // the current addresses.
    Fill();
    std::string url = label_->LinkAt(event.position);
    if (!url.empty()) platform::UrlOpener::OpenURL(url);
}

}  // namespace game
