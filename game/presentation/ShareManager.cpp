/*
 * Composes the messages the game shares, passes them to the platform's share sheet and opens the
 * rate page. A share runs as a coroutine: ShareAndroidText starts it, Share waits for the end of
 * the frame, sends the text and shows the notice if one is wired. Update later hides that notice,
 * so the component has to keep updating while it is up.
 */
#include "game/presentation/ShareManager.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/backend/LinkManager.h"
#include "game/presentation/Palette.h"
#include "game/text/TextLocalizer.h"
#include "platform/device/ShareSheet.h"
#include "platform/device/UrlOpener.h"

namespace game {

std::string ShareManager::PrivateMatchText(const std::string& roomCode) {
    return "Join me for a round of Carrom game using the PRIVATE MATCH code " + roomCode +
           ".\nClick on the link to download this awesome,fun game TOVENMAR!\n" + LinkManager::ShareURL;
}

std::string ShareManager::AppShareText() {
    return "I'm playing the most popular family game - Tovenmar.\nDownload today and join me for an exciting "
           "match\n" +
           LinkManager::ShareURL;
}

std::string ShareManager::OfflineScoreText() {
    return "I'm playing Tovenmar.\nDownload today and join me!\n" + LinkManager::ShareURL;
}

void ShareManager::Awake() {
    insatnce = this;
}

void ShareManager::OnDestroy() {
    // Clears the pointer only if it is still this manager, so an older one destroyed late doesn't
    // wipe out a newer one.
    if (insatnce == this) insatnce = nullptr;
}

void ShareManager::ShareAndroidText(const std::string& message) {
    StartCoroutine(Share(message));
}

// The message is taken by value because the coroutine resumes after the caller has returned, when
// a referenced string could be gone.
engine::Sequence ShareManager::Share(std::string message) {
    co_await engine::EndOfFrame{};
    platform::ShareSheet::ShareText(subject, message);
    // Where the share sheet is the clipboard, say so.
    if (copiedNotice) {
        copiedNotice->SetActive(true);
        for (auto* label : copiedNotice->GetComponentsInChildren<TextLocalizer>()) label->UpdateText();
        // A second share moves the deadline: shares at 10.0 and 11.0 seconds keep the notice up
        // until 12.6, not 11.6.
        hideNoticeAt_ = engine::Time::time() + kCopiedSeconds;
    }
}

void ShareManager::Update() {
    if (copiedNotice && copiedNotice->activeSelf() && engine::Time::time() >= hideNoticeAt_)
        copiedNotice->SetActive(false);
}

void ShareManager::RateUs() {
    platform::UrlOpener::OpenURL(LinkManager::ReatUS);
}

engine::GameObject& BuildCopiedNotice(engine::GameObject& parent) {
    using namespace engine::ui;
    engine::GameObject& root = CreateOverlayCanvas(parent, "CopiedNotice", 980);
    engine::GameObject& pill = CreateUIObject("Pill", root);
    pill.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 260}, {520, 120});
    auto& image = pill.AddComponent<Image>();
    image.shape = Image::Shape::RoundedRect;
    // Half the pill's height of 120, so its ends are full half circles.
    image.cornerRadius = 60;
    image.SetColor(palette::kPanel.WithAlpha(0.95f));
    image.outlineWidth = 5;
    image.outlineColor = palette::kGold;
    image.raycastTarget = false;
    CreateFillLabel(pill, "Label", 50, palette::kCream)
        .gameObject()
        .AddComponent<TextLocalizer>("share_copied");
    root.SetActive(false);
    return root;
}

}  // namespace game
