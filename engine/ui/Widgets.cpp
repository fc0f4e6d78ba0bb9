/*
 * Assembles common UI objects from components and returns the part a caller goes on to adjust.
 * Apart from the canvas root, the objects come from CreateUIObject, whose RectTransform is used at
 * once without a null check.
 */
#include "engine/ui/Widgets.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

GameObject& CreateOverlayCanvas(GameObject& parent, const std::string& name, int order) {
    GameObject& root = parent.scene().CreateObject(name, &parent);
    // This root is made with plain CreateObject, so its RectTransform is added by hand.
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().canvasSortingOrder = order;
    return root;
}

GameObject& CreateModalBox(GameObject& root, Vector2 size, Color fill, Color outline, float dimAlpha) {
    GameObject& dim = CreateUIObject("Dim", root);
    dim.GetComponent<RectTransform>()->Stretch();
    dim.AddComponent<Image>().SetColor(Color{0, 0, 0, dimAlpha});
    // The box is a sibling of the dim layer, not its child, and is made after it. Content belongs
    // in the returned box.
    GameObject& box = CreateUIObject("Box", root);
    box.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, size);
    auto& image = box.AddComponent<Image>();
    image.shape = Image::Shape::RoundedRect;
    image.cornerRadius = 48;
    image.SetColor(fill);
    image.outlineWidth = 8;
    image.outlineColor = outline;
    return box;
}

// Settings not passed here keep Text's defaults: centred, wrapped, fitted to the rect and with
// richText on, so text from other players has to be escaped before it is assigned.
Text& CreateLabel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                  float fontSize, Color color, bool bold) {
    GameObject& obj = CreateUIObject(name, parent);
    obj.GetComponent<RectTransform>()->Place(anchor, position, size);
    auto& text = obj.AddComponent<Text>();
    text.fontSize = fontSize;
    text.bold = bold;
    text.SetColor(color);
    return text;
}

Text& CreateFillLabel(GameObject& parent, const std::string& name, float fontSize, Color color, bool bold) {
    GameObject& obj = CreateUIObject(name, parent);
    obj.GetComponent<RectTransform>()->Stretch();
    auto& text = obj.AddComponent<Text>();
    text.fontSize = fontSize;
    text.bold = bold;
    text.SetColor(color);
    return text;
}

Image& CreateRoundButton(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                         const ButtonLook& look, std::function<void()> onClick) {
    GameObject& obj = CreateUIObject(name, parent);
    obj.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, position, size);
    auto& img = obj.AddComponent<Image>();
    img.shape = Image::Shape::RoundedRect;
    // Half the height rounds the ends fully: a 200 by 80 button gets a radius of 40.
    img.cornerRadius = size.y / 2;
    img.SetColor(look.fill);
    img.outlineWidth = look.outlineWidth;
    img.outlineColor = look.outline;
    obj.AddComponent<Button>().onClick.AddListener(std::move(onClick));
    // The Button sits on the same object as the returned Image.
    return img;
}

}  // namespace engine::ui
