// The menu's dialogs: not enough coins, private rooms, the offline choice, level-up, gem
// exchange, rewards, watch-video, invite, rate-the-app, update, quit, and the loader.
#include <array>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "game/profile/StoredKeys.h"
#include "game/scenes/menu/MenuParts.h"

namespace game::menu_scene {

namespace {

// The label's y counts down from the card's top edge, so callers pass negative values. It is
// returned because some dialogs start with an empty string and keep a pointer to fill in later, as
// noCoinsDetail, rewardMessage and forceUpdateText do.
Text& Body(GameObject& card, const std::string& id, const std::string& text, float y, float height = 160,
           float size = 44) {
    return kit::LabelAt(card, id, text, {0.5f, 1}, {0, y}, {820, height},
                        {size, p::kCream, TextAnchor::MiddleCenter});
}

// A gem offer the balance does not cover looks switched off; it still takes the tap, which says
// what is missing.
class OfferLook : public engine::Component {
  public:
    // Only the alpha changes for a short balance. Nothing here disables the button, so its click
    // handler still runs.
    static constexpr float kShortAlpha = 0.4f;
    int gems = 0;
    // Assigned after AddComponent has returned, like gems, so Update has to cope with a null group
    // until then.
    CanvasGroup* group = nullptr;
    void Update() override {
        // Compared on every Update rather than once at build time, so the offers follow the
        // balance without being told of a trade. With 12 gems the 5 and 10 offers stand at full
        // alpha and the 25 offer at 0.4. A balance of exactly 10 is enough for the 10 offer.
        if (group) group->alpha = keys::gems.Get() >= gems ? 1.0f : kShortAlpha;
    }
};

// A big icon in a glowing disc at the top of a dialog's body.
void Hero(GameObject& card, Icon icon, float y, Color glow = p::kGold) {
    GameObject& disc = kit::Node(card, "Hero", {0.5f, 1}, {0, y}, {230, 230});
    auto& img = disc.AddComponent<Image>();
    img.shape = Image::Shape::Custom;
    img.raycastTarget = false;
    // The glow is captured by value because the drawing runs later, after Hero has returned and
    // its parameter is gone.
    img.customDraw = [glow](Renderer& r, const Rect& rect) {
        // On the 230 node the glow's radius is about 143 and the solid disc's about 97, so the
        // glow spills past the node's own half-width of 115. Leave room around a Hero when placing
        // text near it.
        r.FillSoftCircle(rect.center(), rect.width * 0.62f, glow.WithAlpha(0.35f));
        r.FillCircle(rect.center(), rect.width * 0.42f, Color::Rgb(8, 40, 46));
    };
    kit::IconAt(disc, icon, {0.5f, 0.5f}, {0, 0}, 150, glow);
}

// One offline choice card: a check mark shows on the chosen one.
Image& ChoiceCard(GameObject& card, const std::string& name, Vector2 centre, Icon icon, const std::string& id,
                  const std::string& title, const std::string& line, std::function<void()> onClick) {
    GameObject& opt = kit::Node(card, name, {0.5f, 1}, centre, {400, 360});
    kit::Card(opt, p::kCard, 36, p::kLine);
    // The whole card is the button, not just its icon or title. The handler is moved because this
    // is its one use.
    kit::MakeButton(opt, std::move(onClick));
    kit::IconAt(opt, icon, {0.5f, 1}, {0, -110}, 130, p::kCream);
    kit::LabelAt(opt, id, title, {0.5f, 0}, {0, 120}, {380, 60},
                 {42, p::kGold, TextAnchor::MiddleCenter, true});
    kit::LabelAt(opt, id + "_sub", line, {0.5f, 0}, {0, 55}, {380, 60},
                 {28, p::kMuted, TextAnchor::MiddleCenter});
    // The mark is added last and fills the card, so its gold outline lies over everything else on
    // it. It must not be a raycast target, or it would take the taps meant for the button
    // underneath.
    GameObject& mark = kit::Fill(opt, "Chosen");
    auto& m = mark.AddComponent<Image>();
    m.shape = Image::Shape::Custom;
    m.raycastTarget = false;
    m.customDraw = [](Renderer& r, const Rect& rect) {
        r.StrokeRoundedRect(rect, 36, 8, p::kGold);
        // The badge centre is 44 units in from the right and top edges. With a radius of 32 it
        // stays 12 units inside the card.
        Vector2 at{rect.xMax() - 44, rect.yMax() - 44};
        r.FillCircle(at, 32, p::kGold);
        DrawIcon(r, Icon::Check, Rect::FromCenter(at, {44, 44}), p::kInk);
    };
    // Returned so that the caller can hand the mark to the menu, which decides whose mark shows.
    return m;
}

// The cards and level segments only report a choice to the menu, through SetOfflineOpponent and
// SetComputerLevel. START then calls OnOfflineClicked with no arguments, so the menu has to hold
// both choices by that time.
void BuildOfflineChoice(MenuContext& c) {
    // The handlers copy this pointer instead of capturing c, because they run long after the
    // builder has returned. The MenuManager must therefore outlive the buttons. The other builders
    // follow the same pattern.
    MenuManager* menu = &c.menu;
    kit::Modal m = kit::MakeModal(c.canvas, "OfflinePanel", {960, 1150}, "offline_choice_title",
                                  "PLAY OFFLINE", [menu] { menu->CloseOfflineChoice(); });
    GameObject& card = *m.card;
    // The marks are pushed in the order of the numbers the cards send: entry 0 belongs to the card
    // that calls SetOfflineOpponent(0), entry 1 to the one that calls it with 1. Keep the two in
    // step when adding or moving a card.
    c.menu.offlineOpponentMarks.push_back(
        &ChoiceCard(card, "PassAndPlay", {-215, -360}, Icon::Friends, "offline_choice_pass", "Pass & Play",
                    "Two players, one device", [menu] { menu->SetOfflineOpponent(0); }));
    c.menu.offlineOpponentMarks.push_back(
        &ChoiceCard(card, "VsComputer", {215, -360}, Icon::Robot, "offline_choice_computer", "Computer",
                    "You against the computer", [menu] { menu->SetOfflineOpponent(1); }));
    // This row and PassInfo below have the same centre and size, so only one of them can be
    // readable at a time. The builder switches neither off; it hands both to the menu, as
    // computerLevelRow and offlinePassInfo.
    GameObject& row = kit::Node(card, "ComputerLevel", {0.5f, 1}, {0, -680}, {880, 200});
    kit::LabelAt(row, "offline_choice_level", "Computer level", {0.5f, 1}, {0, -30}, {880, 50},
                 {34, p::kMuted, TextAnchor::MiddleCenter, true});
    // The two arrays run in parallel, and the position is also the level sent to SetComputerLevel:
    // 0 is Easy, 1 Medium, 2 Hard. Reordering the captions would change what each button selects.
    const std::array<const char*, 3> levels{"Easy", "Medium", "Hard"};
    const std::array<const char*, 3> ids{"offline_choice_easy", "offline_choice_medium",
                                         "offline_choice_hard"};
    for (int i = 0; i < 3; ++i) {
        // The segments sit at x -290, 0 and 290 and are 270 wide, which leaves 20 units between
        // neighbours and keeps the outer edges, at 425 from the middle, inside the 880 row.
        GameObject& seg =
            kit::Node(row, std::string("Level ") + levels[i], {0.5f, 0}, {-290.0f + 290 * i, 60}, {270, 100});
        kit::RoundRect(seg, Color::Rgb(0, 0, 0, 110), 50);
        kit::MakeButton(seg, [menu, i] { menu->SetComputerLevel(i); });
        // The caption twice: cream on the dark segment, ink on the gold of the chosen one.
        kit::Label(kit::Fill(seg, "Caption"), ids[i], levels[i], {40, p::kCream, TextAnchor::MiddleCenter, true});
        // The gold fill comes after the cream caption and so covers it. Both captions share one
        // id, text and size, so the chosen look replaces the plain one exactly. The fill lets taps
        // through to the segment's button.
        GameObject& on = kit::Fill(seg, "Chosen");
        kit::RoundRect(on, p::kGold, 50).raycastTarget = false;
        kit::Label(kit::Fill(on, "Caption"), ids[i], levels[i], {40, p::kInk, TextAnchor::MiddleCenter, true});
        // The ink caption is a child of the gold fill. To clear a mark, switch off the whole
        // object and not just this Image, or ink text would be left on the dark segment. The push
        // order matches the level numbers.
        c.menu.computerLevelMarks.push_back(on.GetComponent<Image>());
    }
    c.menu.computerLevelRow = &row;
    GameObject& info = kit::Node(card, "PassInfo", {0.5f, 1}, {0, -680}, {880, 200});
    kit::IconAt(info, Icon::Device, {0, 0.5f}, {70, 0}, 110, p::kMuted);
    kit::LabelAt(
        info, "offline_choice_pass_info",
        "Player 1 plays white from the bottom, player 2 black from the top. Hand over after each turn.",
        {0.5f, 0.5f}, {60, 0}, {720, 190}, {34, p::kCream, TextAnchor::MiddleLeft});
    c.menu.offlinePassInfo = &info;
    kit::PillButton(
        card, "Start", "offline_choice_start", "START", {0.5f, 0}, {0, 120}, {600, 150}, kit::Style::Green,
        [menu] { menu->OnOfflineClicked(); }, Icon::Play);
    c.menu.offlinePanel = m.root;
}

// Builds two separate modals: the choice between creating and joining, and the one where the code
// is typed. The choice buttons only call the menu, and moving from one panel to the other is the
// menu's work, through privateGamePanel and roomIdPanel.
void BuildPrivateRooms(MenuContext& c) {
    MenuManager* menu = &c.menu;
    kit::Modal m = kit::MakeModal(c.canvas, "PrivateGamePanel", {960, 980}, "private_title",
                                  "PLAY WITH FRIENDS", [menu] { menu->ClosePrivateMatchPanel(); });
    Hero(*m.card, Icon::Friends, -290, p::kCyan);
    Body(*m.card, "private_line", "Make a room and share its code, or join a friend's room.", -490, 130, 38);
    auto& create = kit::PillButton(
        *m.card, "CreateRoom", "private_create", "CREATE ROOM", {0.5f, 0}, {0, 330}, {700, 140},
        kit::Style::Gold, [menu] { menu->OnCreateRoomClicked(); }, Icon::Plus);
    // The create button and the join panel are handed over as separate objects, so the menu can
    // show or hide either without the other.
    c.menu.createRoomButton = &create.gameObject();
    GameObject& join = kit::Node(*m.card, "JoinPanel", {0.5f, 0}, {0, 160}, {700, 150});
    kit::PillButton(
        join, "JoinRoom", "private_join", "JOIN ROOM", {0.5f, 0.5f}, {0, 0}, {700, 140}, kit::Style::Green,
        [menu] { menu->OnJoinRoomClicked(); }, Icon::Door);
    c.menu.joinPanel = &join;
    c.menu.privateGamePanel = m.root;

    kit::Modal code = kit::MakeModal(c.canvas, "RoomIdPanel", {900, 760}, "room_title", "JOIN A ROOM",
                                     [menu] { menu->closeEnterJoinPanel(); });
    Body(*code.card, "room_line", "Enter the four‑digit code your friend shared.", -230, 130, 38);
    GameObject& box = kit::Node(*code.card, "RoomNameField", {0.5f, 1}, {0, -400}, {520, 150});
    auto& img = box.AddComponent<Image>();
    img.shape = Image::Shape::Custom;
    img.customDraw = [](Renderer& r, const Rect& rect) {
        r.FillRoundedRect(rect, 30, Color::Rgb(4, 24, 28));
        r.StrokeRoundedRect(rect, 30, 4, p::kGold);
    };
    auto& field = box.AddComponent<InputField>();
    field.contentType = InputField::ContentType::IntegerNumber;
    // Four characters, to match the wording above and the 0000 placeholder. A longer room code
    // would need all three changed together.
    field.characterLimit = 4;
    auto& text =
        kit::Label(kit::Fill(box, "Text"), "room_code", "", {90, p::kGold, TextAnchor::MiddleCenter, true});
    auto& hint = kit::Label(kit::Fill(box, "Placeholder"), "#room_placeholder", "0000",
                            {90, Color::Rgb(60, 100, 100), TextAnchor::MiddleCenter, true});
    // The field has to be told which label shows the typed text and which shows the hint. Both are
    // children of the box, so they move and hide with it.
    field.textComponent = &text;
    field.placeholder = &hint;
    // JOIN passes no argument to OnJoinUserEnteredRoom; this pointer is the menu's way to the
    // typed code.
    c.menu.roomNameField = &field;
    kit::PillButton(
        *code.card, "Join", "room_join", "JOIN", {0.5f, 0}, {0, 110}, {520, 140}, kit::Style::Green,
        [menu] { menu->OnJoinUserEnteredRoom(); }, Icon::Door);
    c.menu.roomIdPanel = code.root;
}

// Each dialog is built in its own block so that names such as m, img and row can be reused. What
// outlives a block is the objects on the canvas and the pointers stored in c.menu or c.login.
void BuildEconomyDialogs(MenuContext& c) {
    MenuManager* menu = &c.menu;
    FacebookLogin* login = &c.login;
    {
        kit::Modal m = kit::MakeModal(c.canvas, "NoCoinsPanel", {900, 860}, "no_coins_title",
                                      "NOT ENOUGH COINS", [menu] { menu->closeNoCoinsAlert(); });
        Hero(*m.card, Icon::Coin, -290);
        // Starts empty; the menu writes the message through this pointer before the dialog is of
        // use.
        c.menu.noCoinsDetail = &Body(*m.card, "no_coins_detail", "", -480, 110);
        kit::PillButton(
            *m.card, "GetCoins", "no_coins_get", "GET COINS", {0.5f, 0}, {0, 260}, {600, 140},
            kit::Style::Gold,
            [menu] {
                // The alert is closed before the exchange opens, so the two dialogs are not
                // stacked on each other.
                menu->closeNoCoinsAlert();
                menu->ShowGemExchange();
            },
            Icon::Gem);
        kit::PillButton(*m.card, "Ok", "common_ok", "OK", {0.5f, 0}, {0, 100}, {600, 130}, kit::Style::Teal,
                        [menu] { menu->closeNoCoinsAlert(); });
        c.menu.noCoinsPanel = m.root;
    }
    {
        // The close handler is empty, so COLLECT is the only action wired to this dialog. The
        // reward and gift dialogs below are built the same way, each with a single button.
        kit::Modal m =
            kit::MakeModal(c.canvas, "LevelUpPanel", {900, 1000}, "level_up_title", "LEVEL UP!", {});
        GameObject& star = kit::Node(*m.card, "Star", {0.5f, 1}, {0, -360}, {380, 380});
        auto& img = star.AddComponent<Image>();
        img.shape = Image::Shape::Custom;
        img.raycastTarget = false;
        img.customDraw = [](Renderer& r, const Rect& rect) {
            r.FillSoftCircle(rect.center(), rect.width * 0.6f, Color::Rgb(246, 192, 58, 120));
            for (int i = 0; i < 12; ++i) {
                // Twelve rays at steps of 30 degrees go once round the circle. Each spans 0.08
                // radians to either side, about 9 degrees in all, which leaves gaps of about 21.
                // On the 380 node they reach 209 from the centre, past its half-width of 190, and
                // the star drawn afterwards hides where they meet.
                float a = i * 30.0f * engine::kDeg2Rad;
                Vector2 c0 = rect.center();
                r.FillTriangle(c0,
                               {c0.x + std::cos(a - 0.08f) * rect.width * 0.55f,
                                c0.y + std::sin(a - 0.08f) * rect.width * 0.55f},
                               {c0.x + std::cos(a + 0.08f) * rect.width * 0.55f,
                                c0.y + std::sin(a + 0.08f) * rect.width * 0.55f},
                               Color::Rgb(255, 230, 140, 90));
            }
            DrawIcon(r, Icon::Star, Rect::FromCenter(rect.center(), {rect.width * 0.8f, rect.width * 0.8f}),
                     p::kGold);
        };
        // The 2 is only a starting text; the menu keeps the label so that it can put in the level
        // reached.
        c.menu.levelNumber =
            &kit::Label(star, "#level_up_number", "2", {110, p::kInk, TextAnchor::MiddleCenter, true});
        GameObject& reward = kit::Node(*m.card, "Reward", {0.5f, 0}, {0, 290}, {500, 100});
        kit::IconAt(reward, Icon::Coin, {0, 0.5f}, {110, 0}, 96, Color::white());
        // Unlike the level number, no pointer to this label is kept, so the amount stays as
        // written here. If the level-up reward changes, this text has to change with it.
        kit::LabelAt(reward, "#level_up_reward", "+1000", {0, 0.5f}, {300, 0}, {280, 100},
                     {70, p::kGold, TextAnchor::MiddleLeft, true});
        kit::PillButton(*m.card, "Collect", "level_up_collect", "COLLECT", {0.5f, 0}, {0, 120}, {600, 150},
                        kit::Style::Green, [menu] { menu->CollectLevelUpCoins(); });
        c.menu.levelUpPanel = m.root;
    }
    {
        kit::Modal m = kit::MakeModal(c.canvas, "GemExchangePanel", {960, 1000}, "gems_title",
                                      "GEMS FOR COINS", [menu] { menu->CloseGemExchange(); });
        Body(*m.card, "gems_line", "Gems come from the Master Strike. Trade them for coins here.", -230, 130,
             36);
        const std::array<int, 3> offers{5, 10, 25};
        // The offers drive the whole row: the number shown, the coins worked out from it, the
        // amount sent to BuyGems and the balance OfferLook asks for. Adding one to the array is
        // enough for the logic, but the card's height has to fit another row.
        for (size_t i = 0; i < offers.size(); ++i) {
            const int gems = offers[i];
            // The rows sit at y -420, -620 and -820. With a height of 170 that leaves 30 units
            // between them. The index is unsigned, but the float literal makes the sum a float, so
            // it goes negative instead of wrapping.
            GameObject& row = kit::Node(*m.card, "Offer " + std::to_string(gems), {0.5f, 1},
                                        {0, -420.0f - 200 * i}, {860, 170});
            kit::Card(row, p::kCard, 34, p::kLine);
            kit::IconAt(row, Icon::Gem, {0, 0.5f}, {90, 0}, 100, Color::white());
            kit::LabelAt(row, "#gems_amount", std::to_string(gems), {0, 0.5f}, {210, 0}, {120, 90},
                         {58, p::kCyan, TextAnchor::MiddleLeft, true});
            // Gems, arrow and coins keep to the left so the TRADE button has room for its word.
            kit::IconAt(row, Icon::Back, {0.5f, 0.5f}, {-160, 0}, 60, p::kMuted)
                .gameObject()
                .transform()
                .SetLocalEulerZ(180);
            kit::IconAt(row, Icon::Coin, {0.5f, 0.5f}, {-80, 0}, 80, Color::white());
            // Worked out from kCoinsPerGem, so the label follows a change of rate without an edit
            // here. It is set once, when the dialog is built.
            kit::LabelAt(row, "#gems_coins",
                         MenuManager::getRepresentationcoins(gems * MenuManager::kCoinsPerGem), {0.5f, 0.5f},
                         {60, 0}, {170, 90}, {54, p::kGold, TextAnchor::MiddleLeft, true});
            auto& trade = kit::PillButton(row, "Trade", "gems_trade", "TRADE", {1, 0.5f}, {-150, 0},
                                          {260, 110}, kit::Style::Green, [menu, gems] { menu->BuyGems(gems); });
            // The look goes on the button alone, so the gem and coin figures in the row stay
            // bright when the balance is short. OfferLook reaches the CanvasGroup only through the
            // pointer set here.
            auto& look = trade.gameObject().AddComponent<OfferLook>();
            look.gems = gems;
            look.group = &trade.gameObject().AddComponent<CanvasGroup>();
        }
        c.menu.gemExchangePanel = m.root;
    }
    {
        kit::Modal m =
            kit::MakeModal(c.canvas, "AdRewardedPanel", {860, 760}, "reward_title", "WELL DONE!", {});
        Hero(*m.card, Icon::Coin, -290);
        c.menu.rewardMessage = &Body(*m.card, "reward_message", "", -480, 110);
        kit::PillButton(*m.card, "Ok", "common_ok", "OK", {0.5f, 0}, {0, 110}, {500, 140}, kit::Style::Green,
                        [menu] { menu->rewardedDialogOkClicked(); });
        c.menu.adRewardedPanel = m.root;
    }
    {
        // This dialog belongs to the login side: the amount label, the panel and the COLLECT
        // handler all go through FacebookLogin, not MenuManager.
        kit::Modal m = kit::MakeModal(c.canvas, "RewardPanel", {860, 900}, "gift_title", "WELCOME BACK!", {});
        Hero(*m.card, Icon::Gift, -290);
        Body(*m.card, "gift_line", "A thank‑you gift for playing Carrom.", -470, 90, 38);
        GameObject& amount = kit::Node(*m.card, "Amount", {0.5f, 0}, {0, 290}, {500, 110});
        kit::IconAt(amount, Icon::Coin, {0, 0.5f}, {100, 0}, 100, Color::white());
        c.login.rewardCoinsText = &kit::LabelAt(amount, "gift_amount", "", {0, 0.5f}, {300, 0}, {300, 110},
                                                {76, p::kGold, TextAnchor::MiddleLeft, true});
        kit::PillButton(*m.card, "Collect", "gift_collect", "COLLECT", {0.5f, 0}, {0, 120}, {560, 150},
                        kit::Style::Green, [login] { login->CollectRewardCoins(); });
        c.login.rewardPanel = m.root;
    }
}

// Built like the economy dialogs, one block for each. Those that ask for a decision get an empty
// close handler, so their buttons are the only answers wired.
void BuildSocialDialogs(MenuContext& c) {
    MenuManager* menu = &c.menu;
    {
        // Closing the modal and pressing OK call the same method, so there is one way out to
        // maintain.
        kit::Modal m = kit::MakeModal(c.canvas, "WatchAdPanel", {880, 900}, "video_title", "WATCH & EARN",
                                      [menu] { menu->watchAdCloseClicked(); });
        Hero(*m.card, Icon::Video, -290, p::kCyan);
        GameObject& xp = kit::Node(*m.card, "Xp", {0.5f, 1}, {0, -480}, {400, 100});
        kit::IconAt(xp, Icon::Star, {0, 0.5f}, {70, 0}, 80, p::kGold);
        c.menu.watchApXp = &kit::LabelAt(xp, "#video_xp", "20 XP", {0, 0.5f}, {240, 0}, {260, 100},
                                         {64, p::kGold, TextAnchor::MiddleLeft, true});
        Body(*m.card, "video_none", "No video is ready right now. Come back a little later.", -620, 120, 34);
        kit::PillButton(*m.card, "Ok", "common_ok", "OK", {0.5f, 0}, {0, 110}, {500, 140}, kit::Style::Teal,
                        [menu] { menu->watchAdCloseClicked(); });
        c.menu.watchAdPanel = m.root;
    }
    {
        kit::Modal m = kit::MakeModal(c.canvas, "InvitePanel", {920, 1000}, "invite_title", "INVITE FRIENDS",
                                      [menu] { menu->FacebookInviteCloseClicked(); });
        Hero(*m.card, Icon::Invite, -290, p::kGreen);
        // Builds one line of the invite list and writes its XP label straight into the menu's
        // field through the pointer to a pointer. The id serves as node name and label id, and
        // with a # before and _xp after it as the id of the XP label, so it must differ between
        // rows.
        auto row = [&](const char* id, const char* text, float y, Text** xp) {
            GameObject& r = kit::Node(*m.card, id, {0.5f, 1}, {0, y}, {820, 110});
            kit::Card(r, p::kCard, 30, p::kLine);
            kit::LabelAt(r, id, text, {0, 0.5f}, {260, 0}, {480, 90},
                         {36, p::kCream, TextAnchor::MiddleLeft, true});
            kit::IconAt(r, Icon::Star, {1, 0.5f}, {-230, 0}, 60, p::kGold);
            *xp = &kit::LabelAt(r, "#" + std::string(id) + "_xp", "30 XP", {1, 0.5f}, {-110, 0}, {170, 90},
                                {44, p::kGold, TextAnchor::MiddleLeft, true});
        };
        row("invite_share", "Share on social media", -490, &c.menu.facebookXp);
        row("invite_friend", "Invite a friend", -620, &c.menu.inviteXp);
        kit::PillButton(
            *m.card, "Share", "invite_send", "SHARE", {0.5f, 0}, {0, 120}, {560, 140}, kit::Style::Green,
            [menu] { menu->ShareApp(); }, Icon::Share);
        c.menu.invitePanel = m.root;
    }
    {
        kit::Modal m =
            kit::MakeModal(c.canvas, "RateUsPanel", {880, 900}, "rateus_title", "Enjoying Carrom?", {});
        GameObject& stars = kit::Node(*m.card, "Stars", {0.5f, 1}, {0, -290}, {700, 150});
        // Five stars, 130 apart and 120 wide, run from x -260 to 260, so the row is centred. They
        // are plain icons without handlers; the rating itself goes through the Rate button.
        for (int i = 0; i < 5; ++i)
            kit::IconAt(stars, Icon::Star, {0.5f, 0.5f}, {-260.0f + 130 * i, 0}, 120, p::kGold);
        Body(*m.card, "rateus_message", "Tell other players what you think. It only takes a moment.", -470,
             120, 38);
        kit::PillButton(
            *m.card, "Rate", "rateus_rate", "Rate us", {0.5f, 0}, {0, 260}, {560, 140}, kit::Style::Green,
            [menu] { menu->RateUsClicked(); }, Icon::Heart);
        kit::PillButton(*m.card, "Later", "rateus_later", "Later", {0.5f, 0}, {0, 100}, {560, 130},
                        kit::Style::Teal, [menu] { menu->RateUsLaterClicked(); });
        c.menu.rateUsPanel = m.root;
    }
    {
        // With no close handler and a single button, the dialog offers UPDATE and no way to put it
        // off.
        kit::Modal m =
            kit::MakeModal(c.canvas, "ForceUpdatePanel", {880, 820}, "update_title", "UPDATE AVAILABLE", {});
        Hero(*m.card, Icon::Download, -290, p::kCyan);
        // Empty until the menu supplies the message; only the title and button have fixed texts.
        c.menu.forceUpdateText = &Body(*m.card, "update_message", "", -490, 140, 38);
        kit::PillButton(
            *m.card, "Update", "update_now", "UPDATE", {0.5f, 0}, {0, 110}, {560, 140}, kit::Style::Green,
            [menu] { menu->UpdateApp(); }, Icon::Download);
        c.menu.forceUpdatePanel = m.root;
    }
    {
        kit::Modal m = kit::MakeModal(c.canvas, "QuitPanel", {860, 760}, "quit_title", "LEAVE CARROM?", {});
        Hero(*m.card, Icon::Door, -290, p::kRed);
        Body(*m.card, "quit_line", "Your coins and strikers are saved.", -470, 90, 38);
        // The two buttons are 370 wide at x -205 and 205, which leaves 40 units between them.
        kit::PillButton(*m.card, "Quit", "quit_quit", "QUIT", {0.5f, 0}, {-205, 110}, {370, 140},
                        kit::Style::Red, [menu] { menu->QuitGame(); });
        kit::PillButton(*m.card, "Stay", "quit_stay", "STAY", {0.5f, 0}, {205, 110}, {370, 140},
                        kit::Style::Green, [menu] { menu->CancelQuit(); });
        c.menu.quitPanel = m.root;
    }
}

// Asked on a start after the game died in an online match whose room still holds the place.
void BuildRejoinQuestion(MenuContext& c) {
    MenuManager* menu = &c.menu;
    // No close handler is given, because both answers act on the held match: it is either returned
    // to or given up, and closing the card would settle neither.
    kit::Modal m = kit::MakeModal(c.canvas, "RejoinPanel", {880, 820}, "rejoin_title", "Return to your match?", {});
    Hero(*m.card, Icon::Play, -290, p::kGreen);
    Body(*m.card, "rejoin_line", "Your place is held for a minute. No gives the match up.", -480, 130, 38);
    // The green answer is on the right and the red one on the left, as in the quit dialog, so the
    // safer choice keeps its place.
    kit::PillButton(*m.card, "Yes", "rejoin_yes", "YES", {0.5f, 0}, {205, 110}, {370, 140}, kit::Style::Green,
                    [menu] { menu->ReturnToMatch(); });
    kit::PillButton(*m.card, "No", "rejoin_no", "NO", {0.5f, 0}, {-205, 110}, {370, 140}, kit::Style::Red,
                    [menu] { menu->GiveUpMatch(); });
    c.menu.rejoinPanel = m.root;
}

}  // namespace

// Fills in the dialog pointers of c.menu and c.login, so it has to run before either of them shows
// a dialog. The loader is added to the canvas after the dialogs because later children cover
// earlier ones, and it should lie over them.
void BuildDialogs(MenuContext& c) {
    BuildOfflineChoice(c);
    BuildPrivateRooms(c);
    BuildEconomyDialogs(c);
    BuildSocialDialogs(c);
    BuildRejoinQuestion(c);
    // The loader: a dim layer with a turning ring while the profile comes in.
    GameObject& loader = kit::Fill(c.canvas, "Loader");
    loader.AddComponent<Image>().SetColor(Color::Rgb(0, 12, 16, 160));
    kit::Spinner(loader, {0.5f, 0.5f}, {0, 0}, 160);
    // Starts hidden; FacebookLogin switches it through the pointer stored next.
    loader.SetActive(false);
    c.login.loader = &loader;
}

}  // namespace game::menu_scene
