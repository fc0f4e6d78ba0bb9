#include "game/text/LanguagePanel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
constexpr Color kSelected = Color::Rgb(242, 190, 60);
constexpr Color kUnselected = Color::Rgb(244, 232, 205);
constexpr Color kInk = Color::Rgb(40, 28, 22);

Text& AddLabel(GameObject& parent, const std::string& name, float size) {
    GameObject& obj = CreateUIObject(name, parent);
    obj.GetComponent<RectTransform>()->Stretch();
    auto& text = obj.AddComponent<Text>();
    text.fontSize = size;
    text.bold = true;
    text.SetColor(kInk);
    return text;
}

Image& AddButton(GameObject& parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                 std::function<void()> onClick) {
    GameObject& obj = CreateUIObject(name, parent);
    obj.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, pos, size);
    auto& img = obj.AddComponent<Image>();
    img.shape = Image::Shape::RoundedRect;
    img.cornerRadius = size.y / 2;
    img.SetColor(kUnselected);
    img.outlineWidth = 6;
    img.outlineColor = Color::Rgb(150, 100, 30);
    obj.AddComponent<Button>().onClick.AddListener(std::move(onClick));
    return img;
}

}  // namespace

void LanguagePanelHighlight::Update() {
    bool si = LocalizationManager::Instance && LocalizationManager::Instance->GetCurrentLanguage() == "si";
    if (english) english->SetColor(si ? kUnselected : kSelected);
    if (sinhala) sinhala->SetColor(si ? kSelected : kUnselected);
}

GameObject& BuildLanguagePanel(GameObject& parent) {
    GameObject& root = parent.scene().CreateObject("LanguagePannel", &parent);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().canvasSortingOrder = kPanelCanvasOrder;

    // The dim layer catches every touch, so nothing behind the panel reacts while it is up.
    GameObject& dim = CreateUIObject("Dim", root);
    dim.GetComponent<RectTransform>()->Stretch();
    dim.AddComponent<Image>().SetColor(Color{0, 0, 0, 0.6f});

    GameObject& box = CreateUIObject("Box", root);
    box.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {860, 900});
    auto& boxImage = box.AddComponent<Image>();
    boxImage.shape = Image::Shape::RoundedRect;
    boxImage.cornerRadius = 48;
    boxImage.SetColor(Color::Rgb(16, 70, 78));
    boxImage.outlineWidth = 8;
    boxImage.outlineColor = kSelected;

    GameObject& title = CreateUIObject("Title", box);
    title.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -70}, {780, 120});
    auto& titleText = title.AddComponent<Text>();
    titleText.fontSize = 64;
    titleText.bold = true;
    titleText.SetColor(kSelected);
    title.AddComponent<TextLocalizer>("language_title");

    auto& toggle = box.AddComponent<LanguageToggle>();
    auto& highlight = box.AddComponent<LanguagePanelHighlight>();
    // Each language is named in its own script, so a player who reads only one finds it.
    highlight.english =
        &AddButton(box, "EnglishButton", {0, 150}, {620, 150}, [&toggle] { toggle.SetLanguageToEnglish(); });
    AddLabel(highlight.english->gameObject(), "Label", 60).text = "English";
    highlight.sinhala =
        &AddButton(box, "SinhalaButton", {0, -40}, {620, 150}, [&toggle] { toggle.SetLanguageToSinhala(); });
    AddLabel(highlight.sinhala->gameObject(), "Label", 60).text = "සිංහල";

    Image& close = AddButton(box, "CloseButton", {0, -300}, {420, 130}, [&root] { root.SetActive(false); });
    close.SetColor(Color::Rgb(90, 200, 150));
    close.outlineColor = Color::Rgb(30, 110, 80);
    AddLabel(close.gameObject(), "Label", 54).gameObject().AddComponent<TextLocalizer>("common_close");

    root.SetActive(false);
    GameObject::DontDestroyOnLoad(&root);
    return root;
}

}  // namespace game
