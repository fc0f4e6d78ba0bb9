// The top bar of the main screens: the player's picture, name, level and experience, and the
// coin and gem balances; and the game's title under it.
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/presentation/AvatarArt.h"
#include "game/profile/LevelTable.h"
#include "game/profile/StoredKeys.h"
#include "game/scenes/menu/MenuArt.h"
#include "game/scenes/menu/MenuParts.h"

namespace game::menu_scene {

namespace {

// Fills the experience bar from the stored experience toward the next threshold.
class XpBarFill : public engine::Component {
  public:
    // Set by BuildTopBar right after the component is added. While it is null, Update does
    // nothing.
    Image* fill = nullptr;
    // Works the bar out afresh from the stored experience on each update, so code that changes the
    // experience does not have to notify the bar.
    void Update() override {
        if (!fill) return;
        // Uses the leaderboard's level table when that manager exists and the default one
        // otherwise, so the bar also works before the manager is there.
        auto levels = LevelTable::Parse(LeaderBoardManager::instance ? LeaderBoardManager::instance->LEVELS
                                                                     : LevelTable::kDefaultLevels);
        // A table that cannot be parsed or has no entries leaves the bar as it was.
        if (!levels || levels->empty()) return;
        const int xp = keys::xp.Get();
        const int level = LevelTable::LevelFor(*levels, xp);
        // Levels count from 1 and the table from 0, so level 2 ends at entry 1 and starts at entry
        // 0. Level 1 has no entry before it and starts from 0.
        const int next = (*levels)[static_cast<size_t>(level - 1)];
        const int prev = level >= 2 ? (*levels)[static_cast<size_t>(level - 2)] : 0;
        // The share of the current level already covered: between thresholds 200 and 500, an
        // experience of 350 gives 150 / 300 = 0.5. Thresholds that do not rise give a full bar
        // instead of a division by zero, and the clamp holds a value past the last threshold at 1.
        fill->fillAmount = next > prev ? engine::Clamp01(static_cast<float>(xp - prev) / (next - prev)) : 1;
    }
};

}  // namespace

void BuildTopBar(MenuContext& c) {
    GameObject& bar = engine::ui::CreateUIObject("PlayerPanel", c.canvas);
    auto* rt = bar.GetComponent<RectTransform>();
    // With the anchors at both top corners, a width of 0 means exactly as wide as the canvas. The
    // pivot on the top edge makes the 250 of height hang down from it.
    rt->sizeDelta = {0, 250};
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    auto& shade = bar.AddComponent<Image>();
    shade.shape = Image::Shape::Custom;
    // The shading spans the full width, so it must not catch touches meant for what lies around
    // the bar's buttons.
    shade.raycastTarget = false;
    shade.customDraw = [](Renderer& r, const Rect& rect) {
        r.FillRectGradient(rect, Color::Rgb(4, 28, 34, 0), Color::Rgb(4, 28, 34, 200));
    };

    // The picture: a gold ring around it; a tap opens the profile editor.
    GameObject& avatarButton = kit::Node(bar, "ProfileButton", {0, 1}, {128, -125}, {176, 176});
    auto& ring = avatarButton.AddComponent<Image>();
    ring.shape = Image::Shape::Custom;
    ring.customDraw = [](Renderer& r, const Rect& rect) {
        // Painted from back to front: a shadow moved by 3 and -6, the dark disc, then a gold disc
        // 6 smaller in radius. At a width of 176 the radii are 88 and 82, and the 156 wide picture
        // leaves about 4 of gold visible.
        r.FillCircle({rect.center().x + 3, rect.center().y - 6}, rect.width / 2, Color::Rgb(0, 0, 0, 90));
        r.FillCircle(rect.center(), rect.width / 2, p::kGoldDark);
        r.FillCircle(rect.center(), rect.width / 2 - 6, p::kGold);
    };
    // Captures the login object itself and not the parameter c, as the handler runs after this
    // function has returned.
    kit::MakeButton(avatarButton, [&login = c.login] { login.showEditProfilePanel(); });
    auto& pic = kit::PictureAt(avatarButton, "uPic", AvatarPicture(0), {0.5f, 0.5f}, {0, 0}, {156, 156});
    // The login and leaderboard code share this one image, so a picture set by either shows here.
    c.login.uPic = &pic;
    c.board.playerImage = &pic;
    GameObject& badge = kit::Node(avatarButton, "LevelBadge", {1, 0}, {-18, 22}, {74, 74});
    auto& badgeImg = badge.AddComponent<Image>();
    badgeImg.shape = Image::Shape::Custom;
    // The badge overlaps the picture's corner; ignoring touches keeps that corner part of the
    // profile button.
    badgeImg.raycastTarget = false;
    badgeImg.customDraw = [](Renderer& r, const Rect& rect) {
        r.FillCircle(rect.center(), rect.width / 2, Color::Rgb(8, 40, 46));
        r.FillCircle(rect.center(), rect.width / 2 - 5, p::kCyan);
    };
    auto& levelNumber = kit::Label(badge, "#menu_level_number", "1",
                                   {40, Color::Rgb(6, 40, 50), TextAnchor::MiddleCenter, true});
    c.board.levelNumber = &levelNumber;

    auto& name = kit::LabelAt(bar, "menu_player_name", "", {0, 1}, {450, -78}, {400, 70},
                              {50, p::kCream, TextAnchor::MiddleLeft, true});
    // Keeps a long name on one line, as a second line would run into the experience bar below.
    name.wrap = false;
    c.login.playerName = &name;

    // Experience toward the next level.
    GameObject& xp = kit::Node(bar, "XpBar", {0, 1}, {410, -150}, {320, 40});
    kit::RoundRect(xp, Color::Rgb(0, 0, 0, 140), 20).raycastTarget = false;
    // An inset of 4 on each side turns the 320 by 40 track into 312 by 32. The corner radius of 16
    // is half that height, which gives the fill round ends like the track's.
    GameObject& fillObj = kit::Fill(xp, "Fill", 4, 4, 4, 4);
    auto& fill = fillObj.AddComponent<Image>();
    fill.shape = Image::Shape::RoundedRect;
    fill.cornerRadius = 16;
    fill.SetColor(Color::Rgb(26, 136, 162));  // deep enough for the cream figures over it
    // The filled type shows only the left part of the shape, in proportion to fillAmount, so the
    // rectangle never has to be resized.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillOrigin = Image::Origin::Left;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    xp.AddComponent<XpBarFill>().fill = &fill;
    auto& xpText = kit::Label(kit::Fill(xp, "Text"), "#menu_xp", "0/200",
                              {28, p::kCream, TextAnchor::MiddleCenter, true});
    // Despite its name, this field gets the experience figures; the level itself goes to
    // levelNumber, in the badge.
    c.board.level = &xpText;

    // Balances; the plus buttons open the gem exchange.
    auto& coins = kit::CurrencyChip(bar, "Coins", Icon::Coin, {1, 1}, {-180, -78}, {310, 86},
                                    [&m = c.menu] { m.ShowGemExchange(); });
    auto& gems = kit::CurrencyChip(bar, "Gems", Icon::Gem, {1, 1}, {-180, -180}, {310, 86},
                                   [&m = c.menu] { m.ShowGemExchange(); });
    // The coin label is shared by three fields and the gem label by two, so each balance has one
    // text on this bar however many managers write to it.
    c.menu.coinsText = &coins;
    c.menu.gemstext = &gems;
    c.login.playerCoins = &coins;
    c.login.coinsText = &coins;
    c.login.playerGems = &gems;
    // Both fields point at the whole bar, so hiding it through one manager hides it for the other.
    // The title hangs from the canvas, not the bar, and has its own field for that.
    c.login.profilePanel = &bar;
    c.menu.playerPanel = &bar;

    // The title under the bar.
    GameObject& title = kit::Node(c.canvas, "GameTitle", {0.5f, 1}, {0, -345}, {1000, 200});
    // The shadow is a second copy of the word, made first so that it lies underneath, and moved by
    // 5 and -7 from the gold one. A change of wording or size has to be made in both.
    kit::LabelAt(title, "#menu_title_shadow", "CARROM", {0.5f, 0.5f}, {5, -31}, {1000, 140},
                 {124, Color::Rgb(60, 30, 10, 200), TextAnchor::MiddleCenter, true});
    kit::LabelAt(title, "#menu_title", "CARROM", {0.5f, 0.5f}, {0, -24}, {1000, 140},
                 {124, p::kGold, TextAnchor::MiddleCenter, true});
    c.menu.gameTitle = &title;
}

}  // namespace game::menu_scene
