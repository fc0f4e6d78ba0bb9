/*
 * Creates HUD widgets as scene objects and returns references, so builders can go on setting
 * fields that have no parameter here. At makes and places the object, Label, Button and Panel add
 * one widget to it, and the Text variants attach a TextLocalizer that feeds the widget its words.
 */
#include "game/scenes/HudKit.h"

#include "game/text/TextLocalizer.h"

namespace game::hud {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector3;

GameObject& At(Scene& scene, const std::string& name, Vector3 pos, GameObject* parent) {
    GameObject& o = scene.CreateObject(name, parent);
    // The position is set after the parent, as a world position, so a child of a moved panel still
    // lands at pos and not at an offset from the panel.
    o.transform().SetPosition(pos);
    return o;
}

WorldLabel& Label(Scene& scene, const std::string& name, Vector3 pos, const std::string& text, float size,
                  Color color, engine::TextAlign align, GameObject* parent, int order) {
    auto& l = At(scene, name, pos, parent).AddComponent<WorldLabel>();
    l.text = text;
    l.size = size;
    l.color = color;
    l.align = align;
    l.order = order;
    return l;
}

WorldButton& Button(Scene& scene, const std::string& name, Vector3 pos, const std::string& text,
                    engine::Vector2 size, GameObject* parent, int order) {
    auto& b = At(scene, name, pos, parent).AddComponent<WorldButton>();
    b.label = text;
    b.size = size;
    b.order = order;
    return b;
}

WorldLabel& TextLabel(Scene& scene, const std::string& name, Vector3 pos, const std::string& textId,
                      float size, Color color, engine::TextAlign align, GameObject* parent, int order) {
    WorldLabel& label = Label(scene, name, pos, "", size, color, align, parent, order);
    // The callback can hold the label by reference because label and localizer sit on the same
    // object. When it gets no text the label keeps what it had, at first the empty string.
    label.gameObject().AddComponent<TextLocalizer>(
        textId, [&label](const std::optional<std::string>& text, const std::string&) {
            if (text) label.SetText(*text);
        });
    return label;
}

WorldButton& TextButton(Scene& scene, const std::string& name, Vector3 pos, const std::string& textId,
                        engine::Vector2 size, GameObject* parent, int order) {
    WorldButton& button = Button(scene, name, pos, "", size, parent, order);
    button.gameObject().AddComponent<TextLocalizer>(
        textId, [&button](const std::optional<std::string>& text, const std::string&) {
            if (text) button.label = *text;
        });
    return button;
}

// A limit above zero counts as the label's own and stays. Call this after the labels exist, since
// later ones are not reached.
void FitLabels(GameObject& root, float width) {
    for (WorldLabel* label : root.GetComponentsInChildren<WorldLabel>(true))
        if (label->maxWidth <= 0) label->maxWidth = width;
}

GameObject& Panel(Scene& scene, const std::string& name, engine::Vector2 size, bool dim, Vector3 pos) {
    GameObject& p = At(scene, name, pos);
    auto& wp = p.AddComponent<WorldPanel>();
    wp.size = size;
    wp.dimBackground = dim;
    return p;
}

}  // namespace game::hud
