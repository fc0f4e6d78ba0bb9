// The main screen's ways to play (and their variant while the tutorial is not done), the banner
// carousel, the bottom bar, and the city tables.
#include <algorithm>
#include <array>
#include <cctype>

#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextFit.h"
#include "game/menu/Carousel.h"
#include "game/menu/Carousel2.h"
#include "game/menu/LevelManager.h"
#include "game/menu/OnlineAvailability.h"
#include "game/scenes/menu/MenuArt.h"
#include "game/scenes/menu/MenuParts.h"
#include "platform/device/RewardedVideo.h"

namespace game::menu_scene {

namespace {

// A card's colours. The body colour also yields the card's border (a quarter of the way to white)
// and the disc behind the icon (22% towards black), so changing it shifts all three; accent tints
// only the icon.
struct CardLook {
    Color body, accent, title, sub;
};
constexpr CardLook kTealCard{p::kCard, p::kCyan, p::kCream, p::kMuted};
constexpr CardLook kGoldCard{Color::Rgb(244, 178, 52), Color::Rgb(255, 226, 130), p::kInk,
                             Color::Rgb(110, 64, 14)};
constexpr CardLook kGreenCard{Color::Rgb(50, 164, 96), Color::Rgb(170, 250, 190), p::kCream,
                              Color::Rgb(206, 250, 214)};

// What callers need back from a built card. The pointers do not own anything: the objects belong
// to the panel's hierarchy and live as long as it does.
struct PlayCard {
    GameObject* root;
    GameObject* icon;
    Text* title;
};

// A big tappable card: an icon disc, a title and a line under it.
PlayCard MakePlayCard(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                      const CardLook& look, Icon icon, const std::string& id, const std::string& title,
                      const std::string& subtitle, std::function<void()> onClick, float rightReserve = 0) {
    // The position is measured from the middle of the parent's top edge, so cards further down
    // have a more negative y. OnlineCard relies on this same anchor when it places its ribbon.
    GameObject& card = kit::Node(parent, name, {0.5f, 1}, centre, size);
    kit::Card(card, look.body, 40, Color::Lerp(look.body, Color::white(), 0.25f));
    kit::MakeButton(card, std::move(onClick));
    kit::PressScaleOf(card);
    // Cards taller than 300 get a fixed disc, others one in proportion: the 330 high hero card
    // gets 150, a 285 high half card gets 114.
    const float disc = size.y > 300 ? 150.0f : size.y * 0.4f;
    GameObject& iconObj = kit::Node(card, "Icon", {0, 0.5f}, {30 + disc / 2, size.y * 0.08f}, {disc, disc});
    auto& discImg = iconObj.AddComponent<Image>();
    discImg.shape = Image::Shape::Custom;
    discImg.raycastTarget = false;
    // The colour is worked out here and captured by value because the draw callback runs long
    // after this call, when look may be gone: the locked card passes a temporary.
    const Color discColor = Color::Lerp(look.body, Color::black(), 0.22f);
    discImg.customDraw = [discColor](Renderer& r, const Rect& rect) {
        r.FillCircle(rect.center(), rect.width / 2, discColor);
    };
    kit::IconAt(iconObj, icon, {0.5f, 0.5f}, {0, 0}, disc * 0.62f, look.accent);
    // The text column starts after a left margin of 30, the disc and a gap of 20, and ends 24
    // short of the right edge or of the reserved strip. A half card gives 30 + 114 + 20 = 164,
    // then 475 - 164 - 24 = 287 wide; the hero gives 200, then 980 - 200 - 24 - 297 = 459.
    const float textX = 30 + disc + 20;
    const float textW = size.x - textX - 24 - rightReserve;
    // Labels are placed by their centre, so half the column width is added to its left edge to
    // keep title and subtitle flush on the left.
    auto& t = kit::LabelAt(card, id, title, {0, 0.5f}, {textX + textW / 2, size.y * 0.12f}, {textW, 70},
                           {size.y > 300 ? 62.0f : 46.0f, look.title, TextAnchor::MiddleLeft, true});
    // One line only, with TextFit to adapt a long title to the column. TwoLineTitle undoes both
    // settings, so keep the two functions in step.
    t.wrap = false;
    t.gameObject().AddComponent<TextFit>();
    // The subtitle hangs from the top of its box, so a second line grows downwards, away from the
    // title. On a half card the box top is at 104 / 2 - 62.7 = 10.7 below the middle, while the
    // title's box ends 0.8 below it.
    kit::LabelAt(card, id + "_sub", subtitle, {0, 0.5f}, {textX + textW / 2, -size.y * 0.22f}, {textW, 104},
                 {27, look.sub, TextAnchor::UpperLeft});
    return {&card, &iconObj, &t};
}

// A card title that wraps onto a second line instead of shrinking.
void TwoLineTitle(Text& title) {
    // Only wrapping and fitting change here. The label keeps its height of 70, so the caller must
    // also enlarge sizeDelta.y to make room for the second line.
    title.wrap = true;
    if (auto* fit = title.GetComponent<TextFit>()) engine::GameObject::Destroy(fit);
}

// The online hero card: a board on the right.
void HeroArt(GameObject& card, Vector2 size) {
    // A square of 0.95 times the card height, centred half a height in from the right edge. For
    // the hero that is 313.5 wide, reaching 321.75 in from the right; the text column ends 321 in,
    // thanks to the rightReserve of 0.9 heights that BuildVariant passes. Change one and the other
    // must follow.
    GameObject& art =
        kit::Node(card, "Art", {1, 0.5f}, {-size.y * 0.5f, 0}, {size.y * 0.95f, size.y * 0.95f});
    auto& img = art.AddComponent<Image>();
    img.shape = Image::Shape::Custom;
    img.raycastTarget = false;
    img.customDraw = [](Renderer& r, const Rect& rect) { menu_art::DrawMiniBoard(r, rect, 12); };
}

// The master strike card's attention animation: a pulse and a "READY" ribbon (its first child),
// both off until the challenge is ready.
Animator& Attention(GameObject& card, Vector2 size) {
    // The animator sits on this separate node, as large as the card, so the pulse scales the
    // ribbon below it and leaves the card's own scale to the press effect.
    GameObject& glow = kit::Node(card, "Attention", {0.5f, 0.5f}, {0, 0}, size);
    GameObject& ribbon = kit::Node(glow, "Ready", {1, 1}, {-70, -26}, {150, 52});
    kit::RoundRect(ribbon, p::kRed, 26).raycastTarget = false;
    kit::Label(ribbon, "menu_ready", "READY!", {28, p::kCream, TextAnchor::MiddleCenter, true});
    // The ribbon and the animator are switched separately, so whoever turns the attention on or
    // off has to handle both.
    ribbon.SetActive(false);
    auto& anim = glow.AddComponent<Animator>();
    AnimationClip pulse;
    // Two tweens make one beat: growing for 0.45 s, then shrinking from 0.45 s on. The second ends
    // at the scale where the first starts, so the 0.9 s loop repeats without a jump.
    pulse.loop = true;
    pulse.tweens = {Tween::Scale(1.0f, 1.12f, 0.45f, 0, Ease::InOutQuad),
                    Tween::Scale(1.12f, 1.0f, 0.45f, 0.45f, Ease::InOutQuad)};
    anim.AddClip("pulse", pulse);
    // The clip is started before the animator is disabled, so the pulse is already chosen when it
    // gets enabled.
    anim.Play("pulse");
    anim.SetEnabled(false);
    return anim;
}

// An online card: dimmed under a "connecting" ribbon while online play waits for the server.
void OnlineCard(MenuContext& c, const PlayCard& card, Vector2 size) {
    // One gate on the canvas serves the online cards of both menu variants. The first call adds it
    // and the later calls find it, so all four cards end up in the same list.
    auto* gate = c.canvas.GetComponent<OnlineAvailability>();
    if (!gate) gate = &c.canvas.AddComponent<OnlineAvailability>();
    // The group covers the whole card, so the gate can dim the disc, texts and art together.
    auto& group = card.root->AddComponent<CanvasGroup>();
    // Beside the card rather than in it, so the dimming leaves the ribbon bright: over its top edge.
    const Vector2 centre = card.root->GetComponent<RectTransform>()->anchoredPosition;
    // The ribbon shares the card's parent and anchor, so the card's centre can be reused directly.
    // Its middle lies 10 below the card's top edge: for the hero, -165 + 165 - 10 = -10. The width
    // is capped at 420, which the hero reaches, while a half card gets 475 - 60 = 415. The size
    // passed in must be the one the card was built with.
    GameObject& ribbon = kit::Node(card.root->transform().parent()->gameObject(), card.root->name + " Connecting",
                                   {0.5f, 1}, {centre.x, centre.y + size.y / 2 - 10},
                                   {std::min(size.x - 60, 420.0f), 56});
    // The ribbon overlaps the card's upper part, so it must not take touches meant for the card's
    // button.
    kit::RoundRect(ribbon, Color::Rgb(8, 30, 36, 235), 28).raycastTarget = false;
    auto& label = kit::Label(ribbon, "menu_online_connecting", "CONNECTING...",
                             {28, p::kCream, TextAnchor::MiddleCenter, true});
    label.wrap = false;
    label.gameObject().AddComponent<TextFit>().padding = 6;
    ribbon.SetActive(false);
    // The gate stores plain pointers to the group and the ribbon, so neither may be destroyed
    // while the gate still lists them.
    gate->cards.push_back({&group, &ribbon});
}

// One banner's content. The id does several jobs: it is the title's label id, the base of the
// subtitle's id and of the object's name, and the key by which the video banner is filtered out.
struct Banner {
    Icon icon;
    const char* id;
    const char* title;
    const char* line;
    Color body;
    std::function<void()> open;
};

// Swiped banners; a tap opens what the banner shows. The video banner is there only where a
// video service is.
void BuildBanners(MenuContext& c, GameObject& panel, float y) {
    // The mask cuts off banners that slide past the 1000 wide view.
    GameObject& view = kit::Node(panel, "Banners", {0.5f, 1}, {0, y}, {1000, 230});
    view.AddComponent<RectMask>();
    // The callbacks keep pointers to the controllers and never to c, because the context is a
    // local of BuildMenuScene and is gone by the time anyone taps.
    MenuManager* menu = &c.menu;
    StoreManager* store = &c.store;
    MoreGamesHandler* more = &c.moreGames;
    std::vector<Banner> banners{
        {Icon::Target, "menu_banner_master", "Master Strike", "A daily shot at 7500 coins",
         Color::Rgb(150, 60, 160), [menu] { menu->LaunchMasterStrike(); }},
        {Icon::Bag, "menu_banner_store", "New strikers", "Eleven looks in the store", Color::Rgb(40, 120, 200),
         [store] { store->ShowStrore(); }},
        {Icon::Video, "menu_banner_video", "Watch & earn", "Earn XP with a short video",
         Color::Rgb(200, 90, 50), [menu] { menu->watchAdClicked(); }},
        {Icon::Invite, "menu_banner_invite", "Invite friends", "Play carrom together", Color::Rgb(30, 150, 120),
         [menu] { menu->FacebooInviteClicked(); }},
        {Icon::Star, "menu_banner_more", "More games", "Card Battle against the computer",
         Color::Rgb(200, 150, 30),
         [more] {
             ClickSound();
             more->ShowMoreGames();
         }},
    };
    // Checked once, while the menu is built. The filtering has to come before the loop, since
    // items, actions and dots are all counted from this list: without video, four remain and index
    // 2 means the invite banner. The id is wrapped in std::string so that the text is compared and
    // not the pointers.
    if (!platform::RewardedVideo::Available())
        std::erase_if(banners, [](const Banner& b) { return std::string(b.id) == "menu_banner_video"; });
    auto& carousel = view.AddComponent<Carousel>();
    carousel.Spacing_x = 40;
    carousel.ScaleMin = 0.9f;
    std::vector<std::function<void()>> actions;
    // All items are created at the same spot; spreading them out is left to the carousel, which
    // gets them through Elements.
    for (const Banner& b : banners) {
        GameObject& item = kit::Node(view, std::string("Banner ") + b.id, {0.5f, 0.5f}, {0, 8}, {900, 190});
        // The banners carry no button of their own. Taps are handled by the carousel, whose onTap
        // reports the index.
        kit::Card(item, b.body, 34, Color::Lerp(b.body, Color::white(), 0.3f)).raycastTarget = false;
        kit::IconAt(item, b.icon, {0, 0.5f}, {100, 0}, 120, p::kCream);
        kit::LabelAt(item, b.id, b.title, {0, 0.5f}, {480, 30}, {600, 70},
                     {48, p::kCream, TextAnchor::MiddleLeft, true});
        kit::LabelAt(item, std::string(b.id) + "_sub", b.line, {0, 0.5f}, {480, -36}, {600, 60},
                     {32, Color::Rgb(255, 255, 255, 210), TextAnchor::MiddleLeft});
        carousel.Elements.push_back(item.GetComponent<RectTransform>());
        // Pushed in the same pass as the element, so an index from the carousel finds the matching
        // action.
        actions.push_back(b.open);
    }
    // The dots sit 125 below the banners' centre, 10 below the 230 high view, and outside it so
    // that the mask does not cut them off.
    PageDots(panel, {0.5f, 1}, {0, y - 125}, static_cast<int>(banners.size()), 30, 16,
             carousel.onSelectionChanged);
    // The listener owns a copy of the actions, as the local vector dies with this function. A
    // negative index is ruled out before the cast, which would turn it into a huge number; any
    // index outside the list does nothing.
    carousel.onTap.AddListener([actions](int index) {
        if (index >= 0 && static_cast<size_t>(index) < actions.size()) actions[static_cast<size_t>(index)]();
    });
}

void BuildBottomBar(MenuContext& c, GameObject& panel) {
    // The bar hangs below the panel it belongs to: centred 120 under the panel's bottom edge and
    // 220 high, it starts 10 below that edge. It stays a child of the panel, so it is shown and
    // hidden with it.
    GameObject& bar = kit::Node(panel, "BottomBar", {0.5f, 0}, {0, -120}, {1080, 220});
    auto& img = bar.AddComponent<Image>();
    img.shape = Image::Shape::Custom;
    img.customDraw = [](Renderer& r, const Rect& rect) {
        r.FillRect(rect, Color::Rgb(6, 32, 38, 235));
        r.FillRect({rect.x, rect.yMax() - 4, rect.width, 4}, Color::Rgb(246, 192, 58, 150));
    };
    struct Item {
        Icon icon;
        const char* id;
        const char* label;
        std::function<void()> action;
    };
    MenuManager* menu = &c.menu;
    StoreManager* store = &c.store;
    // The array size and the spacing below belong together: five slots of 216 fill the bar's width
    // of 1080.
    const std::array<Item, 5> items{{
        {Icon::Bag, "menu_nav_store", "Store", [store] { store->ShowStrore(); }},
        {Icon::Trophy, "menu_nav_ranks", "Ranks", [menu] { menu->ShowLeaderBoard(); }},
        {Icon::Crown, "menu_nav_winners", "Winners",
         [] {
             // This entry opens its page without going through a controller, so it plays the click
             // itself. The page is looked up at the tap because BuildHome runs before the boards
             // are built, and the search includes inactive objects since a closed page would
             // otherwise not be found. If there is no such page, only the click is heard.
             ClickSound();
             if (auto* page = engine::Scene::Current().FindIncludingInactive("WinnersPage"))
                 page->SetActive(true);
         }},
        {Icon::Invite, "menu_nav_invite", "Invite", [menu] { menu->FacebooInviteClicked(); }},
        {Icon::Gear, "menu_nav_settings", "Settings", [menu] { menu->ShowSettings(); }},
    }};
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        // Slot centres are half a slot in from the left, then one slot apart: 108, 324, 540, 756,
        // 972.
        GameObject& b =
            kit::Node(bar, std::string("Nav ") + it.id, {0, 0.5f}, {108.0f + 216.0f * i, 0}, {200, 200});
        auto& hit = b.AddComponent<Image>();
        // Nearly invisible, at alpha 1 of 255: this image is there to give the button a touch area
        // of 200 by 200, larger than the disc, which takes no touches itself.
        hit.SetColor(Color::Rgb(0, 0, 0, 1));
        kit::MakeButton(b, it.action);
        GameObject& disc = kit::Node(b, "Disc", {0.5f, 0.5f}, {0, 22}, {118, 118});
        auto& d = disc.AddComponent<Image>();
        d.shape = Image::Shape::Custom;
        d.raycastTarget = false;
        d.customDraw = [](Renderer& r, const Rect& rect) {
            r.FillCircle(rect.center(), rect.width / 2, Color::Rgb(20, 78, 88));
            r.StrokeCircle(rect.center(), rect.width / 2 - 2, 3, Color::Rgb(70, 150, 156));
        };
        // The first entry, the store, stands out in gold; the colour goes by position, so it stays
        // with slot 0 if the items are reordered.
        kit::IconAt(disc, it.icon, {0.5f, 0.5f}, {0, 0}, 70, i == 0 ? p::kGold : p::kCream);
        auto& navLabel = kit::LabelAt(b, it.id, it.label, {0.5f, 0}, {0, 28}, {200, 50},
                                      {30, p::kCream, TextAnchor::MiddleCenter, true});
        navLabel.wrap = false;
        navLabel.gameObject().AddComponent<TextFit>().padding = 4;
    }
}

// Both variants use this one area, so their cards, banners and bar line up when one replaces the
// other.
GameObject& MenuArea(MenuContext& c, const std::string& name) {
    // Below the title, above the bottom edge; taller screens get the room between the cards.
    return kit::Fill(c.canvas, name, 0, 220, 0, 455);
}

// Builds one complete home panel with its own banners and bar. The two variants reuse object names
// such as PlayOnline and PlayFriends, so a search by name should start from the wanted panel and
// not from the canvas.
void BuildVariant(MenuContext& c, bool help) {
    GameObject& panel = MenuArea(c, help ? "MenuPanelHelp" : "MenuPanel");
    MenuManager* menu = &c.menu;
    // The grid, measured down from the panel's top: the hero takes 0 to 330, the first row of half
    // cards 360 to 645, the second 675 to 960, with gaps of 30. The half cards sit 252 left and
    // right of the middle, leaving 29 between them and outer edges at 489.5, almost flush with the
    // hero's 490.
    const Vector2 hero{980, 330}, half{475, 285};
    auto online = [menu] { menu->OnMultiplyerClicked(); };
    auto friends = [menu] { menu->OnPlayWithFriendsClicked(); };
    auto offline = [menu] { menu->ShowOfflineChoice(); };
    auto master = [menu] { menu->LaunchMasterStrike(); };
    auto learn = [menu] { menu->LaunchHelpMode(); };
    if (!help) {
        PlayCard card = MakePlayCard(panel, "PlayOnline", {0, -hero.y / 2}, hero, kGoldCard, Icon::Play,
                                     "menu_online", "PLAY ONLINE",
                                     "Six city tables. Win coins from real players.", online, hero.y * 0.9f);
        HeroArt(*card.root, hero);
        // Only the cards that need the server are gated; offline play, master strike and the
        // tutorial stay outside the gate.
        OnlineCard(c, card, hero);
        OnlineCard(c,
                   MakePlayCard(panel, "PlayFriends", {-252, -hero.y - 30 - half.y / 2}, half, kTealCard,
                                Icon::Friends, "menu_friends", "FRIENDS", "Private room with a code", friends),
                   half);
        MakePlayCard(panel, "PlayOffline", {252, -hero.y - 30 - half.y / 2}, half, kTealCard, Icon::Device,
                     "menu_offline", "OFFLINE", "Pass & Play or the computer", offline);
        // The icon and the title object are handed to the menu controller separately, so it can
        // reach them without searching the card.
        PlayCard ms = MakePlayCard(panel, "MasterStrike", {-252, -hero.y - 60 - half.y * 1.5f}, half,
                                   kTealCard, Icon::Target, "menu_master", "MASTER STRIKE", "", master);
        TwoLineTitle(*ms.title);
        ms.title->gameObject().GetComponent<RectTransform>()->sizeDelta.y = 130;
        c.menu.masterStrikeIcon = ms.icon;
        c.menu.masterStrikeLable = &ms.title->gameObject();
        // The menu and login controllers share this one animator, so a change made through either
        // shows on the same card. Only this variant sets it, as the help variant has a locked card
        // instead.
        Animator& attention = Attention(*ms.root, half);
        c.menu.masterStrikerAnimator = &attention;
        c.login.masterStrikerAnimator = &attention;
        PlayCard learnCard =
            MakePlayCard(panel, "LearnToPlay", {252, -hero.y - 60 - half.y * 1.5f}, half, kTealCard,
                         Icon::Book, "menu_learn", "LEARN", "Guided first match", learn);
        // The button handed over is the whole card, so hiding it leaves its slot in the grid
        // empty; the other cards have fixed positions.
        c.menu.helpButton = learnCard.root;
    } else {
        MakePlayCard(panel, "LearnFirst", {0, -hero.y / 2}, hero, kGreenCard, Icon::Book, "menu_learn_first",
                     "LEARN TO PLAY", "New to carrom? A guided first match shows you every shot.", learn);
        OnlineCard(c,
                   MakePlayCard(panel, "PlayOnline", {-252, -hero.y - 30 - half.y / 2}, half, kGoldCard,
                                Icon::Play, "menu_online_short", "ONLINE", "City tables for coins", online),
                   half);
        OnlineCard(c,
                   MakePlayCard(panel, "PlayFriends", {252, -hero.y - 30 - half.y / 2}, half, kTealCard,
                                Icon::Friends, "menu_friends", "FRIENDS", "Private room with a code", friends),
                   half);
        MakePlayCard(panel, "PlayOffline", {-252, -hero.y - 60 - half.y * 1.5f}, half, kTealCard,
                     Icon::Device, "menu_offline", "OFFLINE", "Pass & Play or the computer", offline);
        // Looks locked but is still a working button: a tap goes to the same LaunchMasterStrike as
        // the normal card, so any refusal has to happen there.
        PlayCard locked =
            MakePlayCard(panel, "MasterStrikeLocked", {252, -hero.y - 60 - half.y * 1.5f}, half,
                         CardLook{Color::Rgb(40, 70, 78), p::kMuted, p::kMuted, p::kMuted}, Icon::Lock,
                         "menu_master_locked", "MASTER STRIKE", "Finish the tutorial to unlock", master);
        TwoLineTitle(*locked.title);
        // At a height of 130 the title, centred 34.2 above the middle, would reach down to -30.8
        // and overlap the subtitle's box, whose top is at -10.7. Raised by 35 it spans 4.2 to
        // 134.2, still inside the card's upper half of 142.5.
        auto* lockedTitle = locked.title->gameObject().GetComponent<RectTransform>();
        lockedTitle->sizeDelta.y = 130;
        lockedTitle->anchoredPosition.y += 35;  // two lines over the line below
    }
    // The banners' centre: 330 + 570 for the cards, three gaps of 30 and half the banner height,
    // 115, put it at -1105, so the view starts 30 below the last row.
    BuildBanners(c, panel, -hero.y - 90 - half.y * 2 - 115);
    BuildBottomBar(c, panel);
    // Both variants start hidden; the controllers that receive the pointers below decide which one
    // is shown.
    panel.SetActive(false);
    if (help) {
        c.menu.menuPanelHelp = &panel;
        c.login.helpmenuPanel = &panel;
    } else {
        c.menu.menuPanel = &panel;
        c.login.menuPanel = &panel;
    }
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char first. It works byte by byte, enough for the plain ASCII city names:
    // COLOMBO gives the label id city_colombo.
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// A city card of the tables: the city's scene, its name, the entry and the prize.
GameObject& CityCard(MenuContext& c, GameObject& parent, City city, const char* name) {
    // Made at the centre of the view; as with the banners, the carousel takes care of the
    // position.
    GameObject& card = kit::Node(parent, std::string("City ") + name, {0.5f, 0.5f}, {0, 0}, {620, 880});
    kit::Card(card, p::kPanel, 44, p::kGold);
    MenuManager* menu = &c.menu;
    kit::MakeButton(card, [menu, city] { menu->OnPlayGameClicked(city); });
    // The picture covers 20 to 560 below the card's top edge, leaving the lower 320 for the
    // amounts and the tap hint.
    GameObject& art = kit::Node(card, "Art", {0.5f, 1}, {0, -290}, {580, 540});
    auto& img = art.AddComponent<Image>();
    img.shape = Image::Shape::Custom;
    img.raycastTarget = false;
    img.customDraw = [city](Renderer& r, const Rect& rect) {
        // The clip keeps the city drawing inside its frame. Each push needs its pop, or the clip
        // would stay on for whatever is drawn next.
        r.PushClip(rect);
        menu_art::DrawCity(r, rect, city);
        r.PopClip();
    };
    auto& cityName = kit::LabelAt(art, "city_" + Lower(name), name, {0.5f, 0}, {0, 70}, {560, 100},
                                  {76, p::kCream, TextAnchor::MiddleCenter, true});
    cityName.wrap = false;
    cityName.gameObject().AddComponent<TextFit>();
    // The stake comes from LevelManager, so the card and the quick picks, which ask the same
    // function, show the same amount.
    const int stake = static_cast<int>(LevelManager::GetBetFromCity(city));
    // Draws one column around x: the caption above, a coin 85 to the left and the value centred 45
    // to the right. The entry column at -140 has its value box from -185 to -5, the prize column
    // at 150 from 105 to 285, inside the card's half width of 310. Capturing by reference is fine
    // because the lambda is used only within this call.
    auto amount = [&](const char* id, const char* label, int coins, float x) {
        kit::LabelAt(card, id, label, {0.5f, 0}, {x, 250}, {260, 50},
                     {32, p::kMuted, TextAnchor::MiddleCenter, true});
        kit::IconAt(card, Icon::Coin, {0.5f, 0}, {x - 85, 180}, 66, Color::white());
        kit::LabelAt(card, "#" + std::string(id) + "_value", MenuManager::getRepresentationcoins(coins),
                     {0.5f, 0}, {x + 45, 180}, {180, 70}, {54, p::kGold, TextAnchor::MiddleLeft, true})
            .wrap = false;
    };
    amount("city_entry", "ENTRY", stake, -140);
    // The winner is shown both players' stakes: an entry of 250 reads as a prize of 500.
    amount("city_prize", "PRIZE", 2 * stake, 150);
    GameObject& sep = kit::Node(card, "Sep", {0.5f, 0}, {0, 215}, {3, 120});
    kit::RoundRect(sep, p::kLine, 0).raycastTarget = false;
    kit::LabelAt(card, "city_tap", "Tap to play", {0.5f, 0}, {0, 70}, {500, 50},
                 {30, p::kMuted, TextAnchor::MiddleCenter});
    return card;
}

}  // namespace

void PageDots(GameObject& parent, Vector2 anchor, Vector2 centre, int count, float spacing, float side,
              UIEvent<int>& selectionChanged) {
    GameObject& row = kit::Node(parent, "PageDots", anchor, centre, {spacing * count, side});
    std::vector<Graphic*> dots;
    for (int i = 0; i < count; ++i) {
        // Dots are laid out evenly around the row's middle. Five dots 30 apart stand at -60, -30,
        // 0, 30 and 60; with four they stand at -45, -15, 15 and 45. The division must stay in
        // floating point, or an even count would be off centre.
        GameObject& d =
            kit::Node(row, "Dot", {0.5f, 0.5f}, {spacing * (i - (count - 1) / 2.0f), 0}, {side, side});
        auto& img = d.AddComponent<Image>();
        img.shape = Image::Shape::Circle;
        img.raycastTarget = false;
        dots.push_back(&img);
    }
    // Repaints the whole row on each change, so no earlier selection has to be remembered; an
    // index without a dot leaves them all pale. The list is copied into the lambda because the
    // listener outlives this function.
    auto paint = [dots](int current) {
        for (size_t i = 0; i < dots.size(); ++i)
            dots[i]->SetColor(static_cast<int>(i) == current ? p::kGold : Color::Rgb(255, 255, 255, 80));
    };
    // Painted once by hand, as the listener runs only when the selection changes and the first
    // item would otherwise start without a lit dot.
    paint(0);
    selectionChanged.AddListener(paint);
}

void BuildHome(MenuContext& c) {
    BuildVariant(c, false);
    BuildVariant(c, true);
}

void BuildCityTables(MenuContext& c) {
    GameObject& panel = kit::Fill(c.canvas, "BetPanel", 0, 0, 0, 250);
    MenuManager* menu = &c.menu;
    kit::IconButton(panel, "Back", Icon::Back, {0, 1}, {90, -80}, 110, kit::Style::Teal,
                    [menu] { menu->GoBackToMenu(); });
    // The menu controller keeps the heading, so its text can change with the way this panel was
    // opened.
    c.menu.screenTitle = &kit::LabelAt(panel, "menu_multiplayer", "MULTIPLAYER", {0.5f, 1}, {0, -80},
                                       {700, 110}, {68, p::kGold, TextAnchor::MiddleCenter, true});

    GameObject& view = kit::Node(panel, "Cities", {0.5f, 0.5f}, {0, -10}, {1080, 960});
    view.AddComponent<RectMask>();
    auto& image = view.AddComponent<Image>();
    image.SetColor(Color::Rgb(0, 0, 0, 1));  // catches the finger between the cards
    auto& carousel = view.AddComponent<Carousel2>();
    carousel.Spacing_x = 50;
    carousel.ScaleMin = 0.82f;
    const std::array<std::pair<City, const char*>, 6> cities{{{City::COLOMBO, "COLOMBO"},
                                                              {City::DAMBULLA, "DAMBULLA"},
                                                              {City::GALLE, "GALLE"},
                                                              {City::JAFFNA, "JAFFNA"},
                                                              {City::KANDY, "KANDY"},
                                                              {City::ELLA, "ELLA"}}};
    // The order of this array becomes the carousel's index, on which the chips and the play button
    // below depend.
    for (auto [city, name] : cities)
        carousel.Elements.push_back(CityCard(c, view, city, name).GetComponent<RectTransform>());

    // Quick picks for every table, all six in one row across the screen: the marker moves and the
    // cards glide there.
    const std::array<GameObject**, 6> markers{&c.menu.bet250Selected,  &c.menu.bet500Selected,
                                              &c.menu.bet1000Selected, &c.menu.bet2500Selected,
                                              &c.menu.bet10000Selected, &c.menu.bet50000Selected};
    // Chips, markers, picks and city cards are combined purely by position, so adding or moving a
    // table means changing every one of these arrays, as well as the literal 6 in the loop and in
    // the page dots.
    const std::array<std::function<void()>, 6> picks{
        [menu] { menu->bet250Coins(); },   [menu] { menu->bet500Coins(); },
        [menu] { menu->bet1000Coins(); },  [menu] { menu->bet1500Coins(); },
        [menu] { menu->bet10000Coins(); }, [menu] { menu->bet50000Coins(); }};
    // A pointer, so that the callbacks can capture it by value and still act on the one carousel
    // in the scene.
    Carousel2* cards = &carousel;
    constexpr float kChipStep = 174, kChipWidth = 164;
    for (int i = 0; i < 6; ++i) {
        // The six chips are centred at -435, -261, -87, 87, 261 and 435. With 164 of each 174 step
        // filled, the gaps are 10 and the row is 1034 wide, within the view's 1080.
        GameObject& chip = kit::Node(panel, std::string("Pick ") + cities[static_cast<size_t>(i)].second,
                                     {0.5f, 1}, {kChipStep * (i - 2.5f), -215}, {kChipWidth, 84});
        kit::RoundRect(chip, Color::Rgb(0, 0, 0, 110), 42);
        // The marker fills the chip but takes no touches, so it cannot block the button beneath
        // it. It is added before the coin and the amount, so its tint lies under them.
        GameObject& marker = kit::Fill(chip, "Selected");
        auto& m = marker.AddComponent<Image>();
        m.shape = Image::Shape::RoundedRect;
        m.cornerRadius = 42;
        m.SetColor(Color::Rgb(246, 192, 58, 60));
        m.outlineWidth = 5;
        m.outlineColor = p::kGold;
        m.raycastTarget = false;
        // All markers start hidden, and the address of each goes into its field of the menu
        // controller, which lights them from then on.
        marker.SetActive(false);
        *markers[static_cast<size_t>(i)] = &marker;
        kit::IconAt(chip, Icon::Coin, {0, 0.5f}, {34, 0}, 44, Color::white());
        kit::LabelAt(chip, "#menu_pick",
                     MenuManager::getRepresentationcoins(
                         static_cast<int>(LevelManager::GetBetFromCity(cities[static_cast<size_t>(i)].first))),
                     {0.5f, 0.5f}, {20, 0}, {112, 84}, {36, p::kCream, TextAnchor::MiddleCenter, true})
            .wrap = false;
        // The callback takes its own copy of the pick, since the array ends with this function.
        // The controller is told of the choice first, then the carousel moves to the same index.
        kit::MakeButton(chip, [pick = picks[static_cast<size_t>(i)], cards, i] {
            pick();
            cards->SelectIndex(i);
        });
    }
    // Page dots and the play button for the card in front.
    PageDots(panel, {0.5f, 0.5f}, {0, -515}, 6, 40, 20, carousel.onSelectionChanged);
    // The city is read from the carousel at the moment of the tap, so the button follows the card
    // in front. The callback carries its own copy of the city list, and the index has to be within
    // 0 to 5, as it is not checked here.
    auto& play = kit::PillButton(
        panel, "PlayButton", "menu_play", "PLAY", {0.5f, 0}, {0, 130}, {640, 150}, kit::Style::Green,
        [menu, cards, cities] {
            menu->OnPlayGameClicked(cities[static_cast<size_t>(cards->CurrentIndex())].first);
        },
        Icon::Play);
    c.menu.playButton = &play.gameObject();
    c.menu.betPanel = &panel;
    panel.SetActive(false);
}

}  // namespace game::menu_scene
