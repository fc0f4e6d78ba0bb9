#pragma once
// Building blocks of the game's screens on the 1080×1920 canvas, in one cohesive look: deep teal
// panels, gold and green pill buttons with a pressed state, cream text, gold coins and cyan gems.
// Every label carries a text id; LocalizeLabel attaches the language lookup to it. A label whose
// text the game fills (a name, an amount) starts empty or takes an id beginning with "#": it
// keeps its text in every language and the id only names its object.
#include <functional>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/Icons.h"

namespace game::kit {

namespace palette {
inline constexpr engine::Color kNight = engine::Color::Rgb(6, 36, 42);
inline constexpr engine::Color kTeal = engine::Color::Rgb(10, 62, 70);
inline constexpr engine::Color kPanel = engine::Color::Rgb(14, 48, 56);
inline constexpr engine::Color kCard = engine::Color::Rgb(22, 80, 90);
inline constexpr engine::Color kCardLight = engine::Color::Rgb(34, 104, 114);
inline constexpr engine::Color kLine = engine::Color::Rgb(64, 140, 146);
inline constexpr engine::Color kGold = engine::Color::Rgb(246, 192, 58);
inline constexpr engine::Color kGoldDark = engine::Color::Rgb(170, 112, 20);
inline constexpr engine::Color kCream = engine::Color::Rgb(248, 238, 214);
inline constexpr engine::Color kInk = engine::Color::Rgb(48, 30, 18);
inline constexpr engine::Color kMuted = engine::Color::Rgb(150, 196, 196);
inline constexpr engine::Color kGreen = engine::Color::Rgb(74, 196, 110);
inline constexpr engine::Color kRed = engine::Color::Rgb(226, 74, 62);
inline constexpr engine::Color kCyan = engine::Color::Rgb(70, 220, 240);
inline constexpr engine::Color kMaple = engine::Color::Rgb(232, 196, 140);
inline constexpr engine::Color kRosewood = engine::Color::Rgb(92, 42, 24);
}  // namespace palette

enum class Style { Gold, Green, Teal, Red, Cream };

// Attaches the language lookup for `id` to a label, unless the label's text is the game's own
// (empty, or an id beginning with "#").
void LocalizeLabel(engine::ui::Text& label, const std::string& id);

// A UI object whose centre sits at `position` from an anchor point of its parent, in canvas units.
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size);
// A UI object stretched over its parent with margins.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name, float left = 0,
                         float bottom = 0, float right = 0, float top = 0);

engine::ui::Image& RoundRect(engine::GameObject& obj, engine::Color color, float corner);
// A card: a soft shadow, a body with a lighter top edge and a thin outline.
engine::ui::Image& Card(engine::GameObject& obj, engine::Color body, float corner = 36,
                        engine::Color outline = palette::kLine);

struct LabelStyle {
    float size = 44;
    engine::Color color = palette::kCream;
    engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter;
    bool bold = false;
};
// A label stretched over `obj` (or a child of it with the given rect when `size` is set).
engine::ui::Text& Label(engine::GameObject& obj, const std::string& id, const std::string& english,
                        LabelStyle style = {});
engine::ui::Text& LabelAt(engine::GameObject& parent, const std::string& id, const std::string& english,
                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                          LabelStyle style = {});

engine::ui::Image& IconAt(engine::GameObject& parent, Icon icon, engine::Vector2 anchor,
                          engine::Vector2 position, float side, engine::Color color = palette::kCream);
engine::ui::Image& PictureAt(engine::GameObject& parent, const std::string& name,
                             const engine::Sprite& picture, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size);

// A pill button with a label (and an icon before it); its face sinks while pressed.
engine::ui::Button& PillButton(engine::GameObject& parent, const std::string& name, const std::string& id,
                               const std::string& english, engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 size, Style style, std::function<void()> onClick,
                               std::optional<Icon> icon = std::nullopt);
// A round button with an icon.
engine::ui::Button& IconButton(engine::GameObject& parent, const std::string& name, Icon icon,
                               engine::Vector2 anchor, engine::Vector2 position, float side, Style style,
                               std::function<void()> onClick);
// Makes any UI object a button with the pressed look of the kit (tint).
engine::ui::Button& MakeButton(engine::GameObject& obj, std::function<void()> onClick);
// A button (made with MakeButton) that also shrinks to `pressed` of its size while held.
void PressScaleOf(engine::GameObject& card, float pressed = 0.96f);

struct Modal {
    engine::GameObject* root = nullptr;  // full-screen dim layer, hidden at first
    engine::GameObject* card = nullptr;
    engine::ui::Text* title = nullptr;
};
// A dialog over a dim layer that takes every touch behind it; a close button when onClose is set.
Modal MakeModal(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                const std::string& titleId, const std::string& title, std::function<void()> onClose = {});
// A full-screen page with a title bar and a back button.
Modal MakePage(engine::GameObject& parent, const std::string& name, const std::string& titleId,
               const std::string& title, std::function<void()> onBack);

// A balance chip: icon, amount label, and a plus button when onPlus is set. Returns the label.
engine::ui::Text& CurrencyChip(engine::GameObject& parent, const std::string& name, Icon icon,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                               std::function<void()> onPlus = {});

// A scroll view filling `parent` with margins (its object named `name`); returns the content,
// anchored to the top and as wide as the view, `height` tall.
engine::GameObject& ScrollArea(engine::GameObject& parent, const std::string& name, float left, float bottom,
                               float right, float top, float height = 0);

// The two pictures of a settings switch.
engine::Sprite SwitchOn();
engine::Sprite SwitchOff();

// A looping spinner that turns while shown.
engine::GameObject& Spinner(engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 position,
                            float side);

// A shown panel pops in: it grows from a little smaller and fades in.
void PopInOnShow(engine::GameObject& panel);

}  // namespace game::kit
