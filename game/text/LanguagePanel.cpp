/*
 * Builds the language choice panel in code and keeps its two choices coloured by the current
 * language. A press on a choice goes through LanguageToggle to LocalizationManager.
 * LanguagePanelHighlight reads the language back from there on each update, so the buttons never
 * tell it about a change.
 */
#include "game/text/LanguagePanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/presentation/Palette.h"
#include "game/text/LanguageToggle.h"
#include "game/text/LocalizationManager.h"
#include "game/text/TextLocalizer.h"

namespace game {

using engine::Color;
using engine::GameObject;
using namespace engine::ui;

namespace {

// Above every scene's own canvases.
constexpr int kPanelCanvasOrder = 900;
constexpr Color kSelected = palette::kGold;
constexpr Color kUnselected = palette::kCream;
using palette::kInk;
const ButtonLook kChoice{kUnselected, palette::kGoldEdge};
const ButtonLook kClose{palette::kGreen, palette::kGreenEdge};

}  // namespace

void LanguagePanelHighlight::Update() {
    // With no manager running this is false, so English is the one highlighted.
    bool si = LocalizationManager::Instance && LocalizationManager::Instance->GetCurrentLanguage() == "si";
    if (english) english->SetColor(si ? kUnselected : kSelected);
    if (sinhala) sinhala->SetColor(si ? kSelected : kUnselected);
}

GameObject& BuildLanguagePanel(GameObject& parent) {
    GameObject& root = CreateOverlayCanvas(parent, "LanguagePannel", kPanelCanvasOrder);

    GameObject& box = CreateModalBox(root, {860, 900}, palette::kPanel, kSelected);
    CreateLabel(box, "Title", {0.5f, 1}, {0, -70}, {780, 120}, 64, kSelected, true)
        .gameObject()
        .AddComponent<TextLocalizer>("language_title");

    // The click handlers below hold this component by reference, so it sits on the box that also
    // carries the buttons.
    auto& toggle = box.AddComponent<LanguageToggle>();
    auto& highlight = box.AddComponent<LanguagePanelHighlight>();
    // Each language is named in its own script, so a player who reads only one finds it.
    highlight.english = &CreateRoundButton(box, "EnglishButton", {0, 150}, {620, 150}, kChoice,
                                           [&toggle] { toggle.SetLanguageToEnglish(); });
    // Fixed text without a TextLocalizer, unlike the title and the close button, so a language
    // switch leaves the name alone.
    CreateFillLabel(highlight.english->gameObject(), "Label", 60, kInk).text = "English";
    highlight.sinhala = &CreateRoundButton(box, "SinhalaButton", {0, -40}, {620, 150}, kChoice,
                                           [&toggle] { toggle.SetLanguageToSinhala(); });
    CreateFillLabel(highlight.sinhala->gameObject(), "Label", 60, kInk).text = "සිංහල";

    // Closing only deactivates the root; the panel is kept and can be shown again without a
    // rebuild.
    Image& close = CreateRoundButton(box, "CloseButton", {0, -300}, {420, 130}, kClose,
                                     [&root] { root.SetActive(false); });
    CreateFillLabel(close.gameObject(), "Label", 54, kInk)
        .gameObject()
        .AddComponent<TextLocalizer>("common_close");

    // Hidden only after everything is attached, so the caller receives a complete panel that waits
    // for SetActive(true).
    root.SetActive(false);
    GameObject::DontDestroyOnLoad(&root);
    return root;
}

}  // namespace game
