// The notice the connectivity watch shows when the network goes away.
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/presentation/Palette.h"
#include "game/startup/NetworkChecker.h"
#include "game/text/TextLocalizer.h"

namespace game {

using engine::Color;
using engine::GameObject;
using namespace engine::ui;

namespace {

// Above the language panel: nothing else can be done while the network is gone.
constexpr int kNoticeCanvasOrder = 950;
using palette::kCream;
using palette::kGold;
using palette::kInk;

// Three signal arcs struck through: "no network" without any words.
void DrawNoSignal(engine::Renderer& r, const engine::Rect& rect) {
    engine::Vector2 base{rect.center().x, rect.y + rect.height * 0.18f};
    float unit = rect.height * 0.22f;
    for (int i = 1; i <= 3; ++i) r.FillArc(base, unit * i - unit * 0.28f, unit * i, 45, 90, kCream);
    r.FillCircle(base, unit * 0.3f, kCream);
    r.DrawLine({rect.x + rect.width * 0.2f, rect.y + rect.height * 0.9f},
               {rect.x + rect.width * 0.8f, rect.y + rect.height * 0.08f}, unit * 0.32f,
               Color::Rgb(220, 70, 60), true);
}

}  // namespace

GameObject& BuildNetworkNotice(GameObject& parent, NetworkChecker& checker) {
    GameObject& root = CreateOverlayCanvas(parent, "NetworkNotice", kNoticeCanvasOrder);
    GameObject& box = CreateModalBox(root, {900, 1160}, palette::kPanel, kGold, 0.7f);

    GameObject& icon = CreateUIObject("Icon", box);
    icon.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -70}, {240, 200});
    auto& iconImage = icon.AddComponent<Image>();
    iconImage.shape = Image::Shape::Custom;
    iconImage.customDraw = DrawNoSignal;
    iconImage.raycastTarget = false;

    auto text = [&](const char* name, const char* id, float y, float height, float size, Color color,
                    bool bold) {
        GameObject& obj = CreateUIObject(name, box);
        obj.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, y}, {800, height});
        auto& t = obj.AddComponent<Text>();
        t.fontSize = size;
        t.bold = bold;
        t.SetColor(color);
        obj.AddComponent<TextLocalizer>(id);
    };
    // From the top of the box down (each rect's top edge): icon, title, message; the two buttons
    // sit below the middle.
    text("Title", "network_lost_title", -300, 150, 56, kGold, true);
    text("Message", "network_lost_message", -470, 190, 44, kCream, false);

    Image& action = CreateRoundButton(box, "ActionButton", {0, -200}, {680, 140}, {kGold, palette::kGoldEdge},
                                      [&checker] { checker.loadsence(); });
    CreateFillLabel(action.gameObject(), "Label", 54, kInk)
        .gameObject()
        .AddComponent<TextLocalizer>("network_button_menu");
    Image& retry = CreateRoundButton(box, "RetryButton", {0, -360}, {680, 120}, {kCream, palette::kGoldEdge},
                                     [&checker] { checker.networkcheak(); });
    CreateFillLabel(retry.gameObject(), "Label", 46, kInk)
        .gameObject()
        .AddComponent<TextLocalizer>("network_retry");

    root.SetActive(false);
    GameObject::DontDestroyOnLoad(&root);
    return root;
}

}  // namespace game
