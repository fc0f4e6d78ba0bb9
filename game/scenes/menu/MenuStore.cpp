// The striker store: balances, a scrolling grid of strikers, and its buy and not-enough dialogs.
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/profile/StrikerCatalogue.h"
#include "game/scenes/menu/MenuParts.h"

namespace game::menu_scene {

namespace {

// The entry button's three pictures: buy (gold), use (green), in use (dim with a check).
engine::Sprite ButtonPicture(Color face, Color shade) {
    // The drawing function is kept in the sprite and runs after this call has ended, so both
    // colours are captured by value.
    engine::Sprite s = engine::Sprite::Custom("storeButton", [face, shade](Renderer& r) {
        // Painting order matters: the shade goes down first, then the face 0.1 higher, leaving a
        // darker lip along the bottom, and last a faint white band as a highlight.
        r.FillRoundedRect({-2.0f, -0.52f, 4.0f, 0.94f}, 0.47f, shade);
        r.FillRoundedRect({-2.0f, -0.42f, 4.0f, 0.94f}, 0.47f, face);
        r.FillRoundedRect({-1.85f, 0.08f, 3.7f, 0.36f}, 0.18f, Color::white().WithAlpha(0.15f));
    });
    // The two shapes together reach from -0.52 to 0.52, a height of 1.04, so 1.05 just holds them.
    // Moving either shape means checking this size again.
    s.size = {4.0f, 1.05f};
    return s;
}

// Builds one card and registers its widgets with the store. The index is used for the picture, for
// the purchase handler and, through the push at the end, as the position in the strikers list, so
// entries must be built in catalogue order, once each, starting from an empty list.
GameObject& Entry(MenuContext& c, GameObject& parent, int index, const StrikerEntry& e, Vector2 centre) {
    GameObject& card = kit::Node(parent, "Striker " + e.name, {0.5f, 1}, centre, {470, 580});
    kit::Card(card, p::kCard, 36, p::kLine);
    StoreManager* store = &c.store;
    // The whole card is the button. The gold or green shape near its bottom is only a picture, and
    // a tap anywhere on the card calls BoughtStriker with this index.
    kit::MakeButton(card, [store, index] { store->BoughtStriker(index); });
    StoreManager::Striker s;
    // The marker of the equipped striker: a gold glow behind it and a ribbon.
    GameObject& selector = kit::Fill(card, "Selector");
    // The marker covers the full card and is made before the picture and the labels, so that it
    // lies behind them. It must ignore touches, or it would sit between the player and the card's
    // button.
    auto& glow = selector.AddComponent<Image>();
    glow.shape = Image::Shape::Custom;
    glow.raycastTarget = false;
    glow.customDraw = [](Renderer& r, const Rect& rect) {
        r.StrokeRoundedRect(rect, 36, 7, p::kGold);
        // The glow is centred 210 below the top edge, close to the striker picture at 215, so the
        // light appears to come from behind it.
        r.FillSoftCircle({rect.center().x, rect.yMax() - 210}, 200, Color::Rgb(246, 192, 58, 110));
    };
    GameObject& ribbon = kit::Node(selector, "Ribbon", {0, 1}, {110, -36}, {190, 52});
    kit::RoundRect(ribbon, p::kGold, 26).raycastTarget = false;
    kit::Label(ribbon, "store_equipped", "EQUIPPED", {26, p::kInk, TextAnchor::MiddleCenter, true});
    s.selector = &selector;
    kit::PictureAt(card, "Picture", CatalogueStriker(index), {0.5f, 1}, {0, -215}, {300, 300});
    kit::LabelAt(card, "#store_name", e.name, {0.5f, 0}, {0, 180}, {440, 60},
                 {44, p::kCream, TextAnchor::MiddleCenter, true});
    GameObject& button = kit::Node(card, "Button", {0.5f, 0}, {0, 85}, {400, 105});
    auto& buttonImg = button.AddComponent<Image>();
    // Lets taps on the drawn button fall through to the card, which has the handler.
    buttonImg.raycastTarget = false;
    s.buttonImage = &buttonImg;
    const bool gem = e.buyMode == StrikerBuyMode::GEM;
    GameObject& row = kit::Node(button, "Price", {0.5f, 0.5f}, {0, 6}, {400, 100});
    // The icon is chosen once, when the card is built: a gem for gem prices and a coin for any
    // other buy mode.
    s.coinImage = &kit::IconAt(row, gem ? Icon::Gem : Icon::Coin, {0.5f, 0.5f}, {-90, 0}, 74, Color::white());
    // The price row and the state text share the same place on the button. Both labels start
    // empty, and the store gets pointers to them along with the icon.
    s.text = &kit::LabelAt(row, "store_price", "", {0.5f, 0.5f}, {40, 0}, {220, 90},
                           {48, p::kInk, TextAnchor::MiddleCenter, true});
    s.text->wrap = false;
    s.stateText = &kit::LabelAt(button, "store_state", "", {0.5f, 0.5f}, {0, 6}, {380, 90},
                                {42, p::kCream, TextAnchor::MiddleCenter, true});
    s.price = e.price;
    s.buyMode = e.buyMode;
    // The list receives a copy of s, so each field has to be filled in before this line; a later
    // change to s would not reach the store.
    c.store.strikers.push_back(s);
    return card;
}

}  // namespace

void BuildStore(MenuContext& c) {
    StoreManager* store = &c.store;
    kit::Modal page = kit::MakePage(c.canvas, "StorePanel", "store_title", "STRIKER STORE",
                                    [store] { store->CloseStore(); });
    GameObject& body = *page.card;
    MenuManager* menu = &c.menu;
    // Both balances lead to the same gem exchange, whichever chip is tapped.
    c.store.coinsText = &kit::CurrencyChip(body, "StoreCoins", Icon::Coin, {0.5f, 1}, {-230, -80}, {400, 96},
                                           [menu] { menu->ShowGemExchange(); });
    c.store.gemText = &kit::CurrencyChip(body, "StoreGems", Icon::Gem, {0.5f, 1}, {230, -80}, {400, 96},
                                         [menu] { menu->ShowGemExchange(); });
    c.store.buySprite = ButtonPicture(p::kGold, p::kGoldDark);
    c.store.useSprite = ButtonPicture(p::kGreen, Color::Rgb(30, 120, 60));
    c.store.inUseSprite = ButtonPicture(Color::Rgb(60, 96, 104), Color::Rgb(20, 50, 56));

    const auto& catalogue = StrikerCatalogue();
    // Rounds up so that an odd last striker still gets a row: 7 entries give (7 + 1) / 2 = 4 rows.
    const int rows = (static_cast<int>(catalogue.size()) + 1) / 2;
    // The content height follows the number of rows: 4 rows give 40 + 2440 + 200 = 2680. The 610
    // is a card's 580 plus a gap of 30 and must agree with the step used in the loop below.
    GameObject& content = kit::ScrollArea(body, "Scroll", 20, 0, 20, 160, 40.0f + rows * 610.0f + 200);
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const float x = i % 2 ? 250.0f : -250.0f;
        // Card centres, two to a row: i = 0 is at -330, which puts the card's top edge 40 below
        // the start of the content, and i = 3 is at -940 in the right column.
        const float y = -330.0f - 610.0f * static_cast<float>(i / 2);
        Entry(c, content, static_cast<int>(i), catalogue[i], {x, y});
    }
    // The store and the menu hold the same root, so either of them can show or hide the page.
    c.store.storePanel = page.root;
    c.menu.storePanel = page.root;

    // Closing the dialog counts as a refusal: it calls the same cancel method as the NO button, so
    // a pending purchase has one way of being dropped.
    kit::Modal confirm = kit::MakeModal(c.canvas, "BuyConfirmDialog", {880, 900}, "buy_title", "BUY STRIKER",
                                        [store] { store->CanceBuyStriker(); });
    // The preview begins with the first catalogue picture and the message below begins empty; the
    // store keeps pointers to both so they can be set for the striker being bought.
    c.store.buyPreview =
        &kit::PictureAt(*confirm.card, "Preview", CatalogueStriker(0), {0.5f, 1}, {0, -310}, {300, 300});
    c.store.buyMessage = &kit::LabelAt(*confirm.card, "buy_message", "", {0.5f, 1}, {0, -530}, {800, 110},
                                       {42, p::kCream, TextAnchor::MiddleCenter});
    kit::PillButton(
        *confirm.card, "Yes", "buy_yes", "BUY", {0.5f, 0}, {-205, 110}, {370, 140}, kit::Style::Green,
        [store] { store->BuyStriker(); }, Icon::Check);
    kit::PillButton(*confirm.card, "No", "buy_no", "NO", {0.5f, 0}, {205, 110}, {370, 140}, kit::Style::Teal,
                    [store] { store->CanceBuyStriker(); });
    c.store.buyConfirmDialog = confirm.root;

    // As in the dialog above, the close action and the OK button share one handler.
    kit::Modal shortfall = kit::MakeModal(c.canvas, "StoreNoCoinsPanel", {880, 760}, "buy_short_title",
                                          "NOT ENOUGH", [store] { store->CloseBuyCoins(); });
    kit::IconAt(*shortfall.card, Icon::Bag, {0.5f, 1}, {0, -290}, 170, p::kGold);
    c.store.coinsMessage = &kit::LabelAt(*shortfall.card, "buy_short_message", "", {0.5f, 1}, {0, -470},
                                         {800, 100}, {44, p::kCream, TextAnchor::MiddleCenter});
    kit::PillButton(*shortfall.card, "Ok", "common_ok", "OK", {0.5f, 0}, {0, 110}, {500, 140},
                    kit::Style::Teal, [store] { store->CloseBuyCoins(); });
    c.store.noCoinsPanel = shortfall.root;
}

}  // namespace game::menu_scene
