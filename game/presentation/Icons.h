#pragma once
// The game's procedural icons: coins, gems, menu symbols. Each draws into a rect of the current
// space in one colour (coins and gems in their own gold and cyan), so a UI image or a world
// sprite can show it at any size.
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"

namespace game {

enum class Icon {
    Coin,
    Gem,
    Gear,
    Trophy,
    Bag,
    Share,
    Play,
    Friends,
    Device,
    Robot,
    Target,
    Book,
    Star,
    Lock,
    Close,
    Back,
    Plus,
    Crown,
    Video,
    Invite,
    Check,
    Sound,
    Music,
    Chat,
    Vibrate,
    Message,
    Flag,
    Trash,
    Globe,
    Heart,
    Pencil,
    Gift,
    Spinner,
    Door,
    Download,
};

inline constexpr engine::Color kCoinGold = engine::Color::Rgb(250, 196, 52);
inline constexpr engine::Color kGemCyan = engine::Color::Rgb(70, 220, 240);

// Draws the icon centred in `box` (square by its smaller side), tinted `color` for the one-colour
// icons.
void DrawIcon(engine::Renderer& r, Icon icon, const engine::Rect& box, engine::Color color);
// The icon as a sprite one unit across.
engine::Sprite IconSprite(Icon icon, engine::Color color = engine::Color::white());

}  // namespace game
