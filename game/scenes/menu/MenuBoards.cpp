// The leaderboard with its tabs and the player's own rank card, the past winners and this
// month's prize, and the report panel.
#include <array>

#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayout.h"
#include "game/backend/LedarBordUI.h"
#include "game/backend/PreviousWinnersManager.h"
#include "game/backend/ReportUserManager.h"
#include "game/backend/WinnerPanelManager.h"
#include "game/presentation/AvatarArt.h"
#include "game/scenes/RewardLook.h"
#include "game/scenes/menu/MenuParts.h"
#include "game/text/LocalizationManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game::menu_scene {

namespace {

// A line in an empty list: shown while it has no rows and nothing is loading.
class EmptyNote : public engine::Component {
  public:
    // The three objects belong to the scene; this component just points at them. The loader may be
    // null, which counts as not loading, while a null list or note turns Update into a no-op.
    GameObject* rows = nullptr;
    GameObject* loader = nullptr;
    GameObject* note = nullptr;
    void Update() override {
        if (!rows || !note) return;
        int live = 0;
        // A row marked for destruction can still be among the children, so it is left out of the
        // count. Otherwise a list that has just been cleared would seem filled.
        for (auto* t : rows->transform().children()) live += !t->gameObject().isPendingDestroy();
        // Set on each update, so the note goes away by itself as soon as a row or the loader
        // appears; the code that fills the list needs no call for it.
        note->SetActive(live == 0 && !(loader && loader->activeSelf()));
    }
};

// The component is added to the body rather than to the label it switches, so hiding the label
// does not hide the thing that has to show it again. The label is centred and raised by 40, over
// the area the rows would fill.
void AddEmptyNote(GameObject& body, GameObject& rows, GameObject* loader, const std::string& id,
                  const std::string& text) {
    auto& label = kit::LabelAt(body, id, text, {0.5f, 0.5f}, {0, 40}, {800, 160},
                               {40, p::kMuted, TextAnchor::MiddleCenter});
    auto& note = body.AddComponent<EmptyNote>();
    note.rows = &rows;
    note.loader = loader;
    note.note = &label.gameObject();
}

// A scroll view filling `parent` with margins; its content stacks rows from the top.
GameObject& List(GameObject& parent, float left, float bottom, float right, float top) {
    // The object returned is the scrolled content, not the view around it: rows must be added to
    // it for the layout to stack them. Margins run left, bottom, right, top, here and in
    // ScrollArea.
    GameObject& content = kit::ScrollArea(parent, "List", left, bottom, right, top);
    auto& layout = content.AddComponent<VerticalLayout>();
    layout.spacing = 16;
    layout.padding = 16;
    return content;
}

// Places count from 0: 0, 1 and 2 give gold, silver and bronze with a ribbon and the number place
// + 1, while 3 and above share one plain dark disc with no number. A negative place is not
// allowed, as it would index before the colour table.
engine::Sprite Medal(int place) {
    const Color colors[3] = {Color::Rgb(250, 200, 60), Color::Rgb(206, 214, 224), Color::Rgb(214, 142, 84)};
    const Color c = place < 3 ? colors[place] : Color::Rgb(20, 60, 68);
    // The colour and place are captured by value because the drawing runs after this function has
    // returned and its locals are gone.
    engine::Sprite s = engine::Sprite::Custom("medal", [c, place](Renderer& r) {
        if (place < 3) {
            r.FillConvexPolygon({{-0.3f, 0.1f}, {-0.12f, 0.1f}, {-0.02f, -0.5f}, {-0.22f, -0.42f}},
                                Color::Rgb(200, 50, 60));
            r.FillConvexPolygon({{0.3f, 0.1f}, {0.12f, 0.1f}, {0.02f, -0.5f}, {0.22f, -0.42f}},
                                Color::Rgb(40, 110, 200));
        }
        // The darker disc is 0.06 larger in radius than the one on top, which leaves a rim.
        r.FillCircle({0, 0.06f}, 0.4f, Color::Lerp(c, Color::black(), 0.3f));
        r.FillCircle({0, 0.06f}, 0.34f, c);
        if (place < 3)
            r.DrawText(std::to_string(place + 1), {0, 0.06f}, 0.4f, Color::Rgb(80, 50, 20),
                       engine::TextAlign::Center, true);
    });
    s.size = {1, 1};
    return s;
}

// A leaderboard row: labels rank, phone, name, won, coins and images row, badge, trophy, coin,
// avatar, in that order depth first (the view fills them by position).
GameObject& LeaderboardRow(GameObject& parent) {
    // Since the view goes by position, the order of creation here is part of the contract. The
    // phone label is made before the name although it stands below it on screen, and the avatar
    // comes last. Inserting a label or a picture in the middle would shift what the view writes
    // into the later ones; change position on screen through the coordinates instead.
    GameObject& row = kit::Node(parent, "Row", {0.5f, 1}, {0, 0}, {980, 150});
    kit::Card(row, p::kCard, 30, Color::Rgb(0, 0, 0, 0)).raycastTarget = false;
    GameObject& badge = kit::Node(row, "Badge", {0, 0.5f}, {80, 0}, {104, 104});
    // Left without a sprite here. The rank pictures that BuildLeaderboard puts into rankImage are
    // setters made for such an image.
    badge.AddComponent<Image>().raycastTarget = false;
    kit::Label(badge, "board_rank", "", {40, p::kCream, TextAnchor::MiddleCenter, true});
    kit::LabelAt(row, "board_phone", "", {0, 0.5f}, {445, -30}, {350, 44},
                 {28, p::kMuted, TextAnchor::MiddleLeft});
    kit::LabelAt(row, "board_name", "", {0, 0.5f}, {445, 22}, {350, 60},
                 {42, p::kCream, TextAnchor::MiddleLeft, true});
    GameObject& won = kit::Node(row, "Won", {1, 0.5f}, {-330, 0}, {150, 110});
    kit::IconAt(won, Icon::Trophy, {0.5f, 1}, {0, -28}, 52, p::kGold);
    kit::LabelAt(won, "board_won", "", {0.5f, 0}, {0, 24}, {150, 50},
                 {34, p::kCream, TextAnchor::MiddleCenter, true});
    GameObject& coins = kit::Node(row, "Coins", {1, 0.5f}, {-150, 0}, {190, 110});
    kit::IconAt(coins, Icon::Coin, {0.5f, 1}, {0, -28}, 54, Color::white());
    kit::LabelAt(coins, "board_coins", "", {0.5f, 0}, {0, 24}, {190, 50},
                 {34, p::kGold, TextAnchor::MiddleCenter, true});
    kit::PictureAt(row, "Avatar", AvatarPicture(0), {0, 0.5f}, {205, 0}, {112, 112});
    return row;
}

void BuildLeaderboard(MenuContext& c) {
    // The handlers copy this pointer instead of capturing the context, so they do not rely on the
    // context still existing when a button is pressed.
    MenuManager* menu = &c.menu;
    kit::Modal page = kit::MakePage(c.canvas, "LeaderBoardPanel", "board_title", "LEADERBOARD",
                                    [menu] { menu->HideLeaderBoard(); });
    GameObject& body = *page.card;
    // Tabs.
    const std::array<const char*, 3> tabs{"All time", "Today", "This week"};
    // Runs parallel to the captions and the actions: index i picks the caption, its text key and
    // its handler, so a new tab needs an entry in all three, and the loop bound and spacing
    // adjusted.
    const std::array<const char*, 3> ids{"board_all_time", "board_today", "board_week"};
    const std::array<std::function<void()>, 3> actions{[menu] { menu->OnClickAllTimeLeaderBoard(); },
                                                       [menu] { menu->OnClickTodaysLeaderBoard(); },
                                                       [menu] { menu->OnClickWeeksLeaderBoard(); }};
    GameObject& tabRow = kit::Node(body, "Tabs", {0.5f, 1}, {0, -75}, {1000, 110});
    kit::RoundRect(tabRow, Color::Rgb(0, 0, 0, 110), 55);
    // The first colour marks the chosen tab and the second the others, matching how the titles
    // below start out: tab 0 gold, the rest muted.
    c.board.states = {p::kGold, p::kMuted};
    for (int i = 0; i < 3; ++i) {
        // Centres fall at -330, 0 and 330; with a width of 320 that leaves gaps of 10 and keeps
        // the three inside the 1000 wide strip.
        GameObject& tab =
            kit::Node(tabRow, std::string("Tab ") + tabs[i], {0.5f, 0.5f}, {-330.0f + 330 * i, 0}, {320, 96});
        // Alpha 1 out of 255 makes the image practically invisible while the tab still has one
        // covering its whole area.
        tab.AddComponent<Image>().SetColor(Color::Rgb(0, 0, 0, 1));
        kit::MakeButton(tab, actions[i]);
        auto& title = kit::Label(tab, ids[i], tabs[i],
                                 {40, i == 0 ? p::kGold : p::kMuted, TextAnchor::MiddleCenter, true});
        // Pushed in tab order, so a title's index equals its tab's index.
        c.board.titles.push_back(&title);
    }
    // The own rank card at the bottom.
    GameObject& own = kit::Node(body, "OwnRank", {0.5f, 0}, {0, 110}, {1000, 190});
    kit::Card(own, Color::Rgb(120, 80, 20), 34, p::kGold);
    auto& ui = body.AddComponent<LedarBordUI>();
    kit::LabelAt(own, "board_you", "YOU", {0, 0.5f}, {80, 40}, {130, 50},
                 {30, p::kGold, TextAnchor::MiddleCenter, true});
    ui.rankText = &kit::LabelAt(own, "#board_own_rank", "-", {0, 0.5f}, {80, -20}, {150, 70},
                                {54, p::kCream, TextAnchor::MiddleCenter, true});
    ui.Profileimage = &kit::PictureAt(own, "OwnAvatar", AvatarPicture(0), {0, 0.5f}, {225, 0}, {130, 130});
    ui.playerNameText = &kit::LabelAt(own, "board_own_name", "", {0, 0.5f}, {460, 28}, {320, 60},
                                      {42, p::kCream, TextAnchor::MiddleLeft, true});
    ui.phonenumber = &kit::LabelAt(own, "board_own_phone", "", {0, 0.5f}, {460, -30}, {320, 44},
                                   {28, Color::Rgb(255, 230, 180), TextAnchor::MiddleLeft});
    GameObject& won = kit::Node(own, "Won", {1, 0.5f}, {-300, 0}, {140, 120});
    kit::IconAt(won, Icon::Trophy, {0.5f, 1}, {0, -30}, 56, p::kGold);
    ui.wonCountText = &kit::LabelAt(won, "#board_own_won", "0", {0.5f, 0}, {0, 26}, {140, 50},
                                    {36, p::kCream, TextAnchor::MiddleCenter, true});
    GameObject& coins = kit::Node(own, "Coins", {1, 0.5f}, {-120, 0}, {200, 120});
    kit::IconAt(coins, Icon::Coin, {0.5f, 1}, {0, -30}, 58, Color::white());
    ui.coinsText = &kit::LabelAt(coins, "board_own_coins", "", {0.5f, 0}, {0, 26}, {200, 50},
                                 {36, p::kGold, TextAnchor::MiddleCenter, true});
    // The menu's board and the view point at the same three labels, so whichever writes last
    // decides what is shown. The point label is the number of wins, not the coins.
    c.board.playerName = ui.playerNameText;
    c.board.playerRank = ui.rankText;
    c.board.playerPoint = ui.wonCountText;

    // The margins keep the rows clear of their neighbours: the own card ends 205 above the bottom
    // edge (110 + 95) and the tabs end 130 below the top (75 + 55). Resizing either one means
    // changing 220 or 150 as well.
    GameObject& content = List(body, 30, 220, 30, 150);
    ui.leaderboardContainer = &content;
    // The prefab is a plain function: calling it with a parent builds a fresh row there, so there
    // is no template object to keep hidden in the scene.
    ui.leaderboardEntryPrefab = LeaderboardRow;
    for (int m = 0; m < 4; ++m)
        ui.rankImage.push_back([picture = Medal(m)](Image& img) { img.SetSprite(picture); });
    // Both members take the context's avatars as they are at this moment, so the context must have
    // them before the boards are built.
    ui.avatars = c.board.avatars;
    ui.avatar = c.board.avatars;
    // One spinner serves the view, the menu's board and the empty note. It starts hidden, and
    // while it is active the note stays away, so a running download is not reported as an empty
    // list.
    GameObject& loader = kit::Spinner(body, {0.5f, 0.5f}, {0, 60}, 140);
    loader.SetActive(false);
    ui.loader = &loader;
    c.board.loader = &loader;
    c.board.parentContainer = &content;
    AddEmptyNote(body, content, &loader, "board_empty",
                 "The leaderboard is not available. Check your connection and try again.");
    // The own card shows the stored profile each time the board opens.
    class RankCard : public engine::Component {
      public:
        // Assigned after AddComponent returns, so OnEnable and Update check for null in case they
        // run before that.
        LedarBordUI* view = nullptr;
        void OnEnable() override {
            if (view) view->UpdateRankUI();
        }
        void Update() override {
            // Refreshes once in 30 frames, about twice a second at 60 frames per second, so a
            // profile that changes while the page is open shows up without redoing the texts on
            // each frame.
            if (view && engine::Time::frameCount() % 30 == 0) view->UpdateRankUI();
        }
    };
    own.AddComponent<RankCard>().view = &ui;
    // The button goes into the page's title bar when there is one and into the body otherwise; its
    // anchor is the middle of the right edge in both cases.
    kit::PillButton(page.root->FindChild("TitleBar") ? *page.root->FindChild("TitleBar") : body, "Winners",
                    "board_winners", "WINNERS", {1, 0.5f}, {-140, 0}, {230, 100}, kit::Style::Gold, [] {
                        ClickSound();
                        // The winners page is built after this one and is closed by deactivating
                        // it, so it is looked up by name at the click, inactive objects included.
                        // The name must match the one given in BuildWinners.
                        if (auto* w = engine::Scene::Current().FindIncludingInactive("WinnersPage"))
                            w->SetActive(true);
                    });
    // The menu and the login both receive the page's root, title bar included, so either can show
    // or hide the page as a whole.
    c.menu.leaderBoardPanel = page.root;
    c.login.leaderBoardPanel = page.root;
}

GameObject& WinnerRow(GameObject& parent) {
    GameObject& row = kit::Node(parent, "WinnerRow", {0.5f, 1}, {0, 0}, {980, 200});
    kit::Card(row, p::kCard, 30, Color::Rgb(0, 0, 0, 0)).raycastTarget = false;
    GameObject& lodar = kit::Node(row, "Lodar", {0, 0.5f}, {110, 0}, {150, 150});
    kit::RoundRect(lodar, Color::Rgb(0, 0, 0, 90), 75).raycastTarget = false;
    // Fills the round holder and clips what lies beneath it to its rectangle, so a picture larger
    // than the holder cannot spill over the row.
    GameObject& mask = kit::Fill(lodar, "mask");
    mask.AddComponent<RectMask>();
    kit::PictureAt(mask, "WinnerImage", AvatarPicture(5), {0.5f, 0.5f}, {0, 0}, {150, 150});
    // The winners view fills the labels by path (NameHolder/NameText, WonCountHolder/WonCountText,
    // MonthText): the label objects carry those names.
    GameObject& name = kit::Node(row, "NameHolder", {0, 0.5f}, {420, 30}, {400, 70});
    // Here the label sits on a child that fills NameHolder, which yields the path
    // NameHolder/NameText directly. The two labels below come from LabelAt, whose second argument
    // is the text key, so their objects are renamed afterwards.
    kit::Label(kit::Fill(name, "NameText"), "winners_name", "", {44, p::kCream, TextAnchor::MiddleLeft, true});
    GameObject& won = kit::Node(row, "WonCountHolder", {0, 0.5f}, {420, -35}, {400, 50});
    kit::IconAt(won, Icon::Trophy, {0, 0.5f}, {22, 0}, 40, p::kGold);
    kit::LabelAt(won, "winners_won", "", {0, 0.5f}, {230, 0}, {360, 50}, {32, p::kMuted, TextAnchor::MiddleLeft})
        .gameObject()
        .name = "WonCountText";
    kit::LabelAt(row, "winners_month", "", {1, 1}, {-230, -40}, {300, 50},
                 {30, p::kGold, TextAnchor::MiddleRight, true})
        .gameObject()
        .name = "MonthText";
    GameObject& gift = kit::Node(row, "WinItemImeage", {1, 0.5f}, {-110, -20}, {140, 140});
    kit::PictureAt(gift, "GiftImage", IconSprite(Icon::Gift, p::kGold), {0.5f, 0.5f}, {0, 0}, {120, 120});
    return row;
}

void BuildWinners(MenuContext& c) {
    // Closing deactivates the page and keeps its objects, so the rows and pictures already there
    // remain for the next opening.
    kit::Modal page = kit::MakePage(c.canvas, "WinnersPage", "winners_title", "WINNERS", [] {
        ClickSound();
        if (auto* w = engine::Scene::Current().FindIncludingInactive("WinnersPage")) w->SetActive(false);
    });
    GameObject& body = *page.card;
    // This month's prize.
    GameObject& prize = kit::Node(body, "Prize", {0.5f, 1}, {0, -230}, {1000, 420});
    kit::Card(prize, Color::Rgb(120, 60, 140), 40, p::kGold);
    kit::LabelAt(prize, "winners_prize_title", "THIS MONTH'S PRIZE", {0.5f, 1}, {0, -50}, {900, 60},
                 {42, p::kGold, TextAnchor::MiddleCenter, true});
    auto& prizeView = prize.AddComponent<WinnerPanelManager>();
    // The downloaded pictures land in two hidden holders; prize cards drawn here show them cut
    // round in their medallions (a trophy until they come).
    auto holder = [&](const char* name) -> Image& {
        Image& img = kit::PictureAt(prize, name, IconSprite(Icon::Gift, p::kGold), {0.5f, 0.5f}, {0, 0}, {10, 10});
        // The holder is used as a mailbox for a picture and never shown itself, hence its token
        // size of 10 by 10. The prize cards read its shape and texture directly, which works on an
        // inactive object.
        img.gameObject().SetActive(false);
        return img;
    };
    prizeView.winnerImage = &holder("WinnerImage");
    prizeView.OtherImage = &holder("OtherImage");
    auto prizeCard = [&](const char* name, Vector2 anchor, Vector2 at, Image* picture, Color body) {
        GameObject& obj = kit::Node(prize, name, anchor, at, {270, 300});
        auto& img = obj.AddComponent<Image>();
        img.shape = Image::Shape::Custom;
        img.raycastTarget = false;
        // The lambda keeps the pointer to the holder and looks at it on each draw, so a picture
        // that arrives later appears without rebuilding the card. Until then the holder has its
        // gift icon, the test fails and null is passed, which selects the trophy. The holder must
        // live as long as the card; both are children of the prize panel.
        img.customDraw = [picture, body](Renderer& r, const Rect& rect) {
            const bool loaded = picture && picture->shape == Image::Shape::Texture && picture->texture;
            look::DrawPrizeCard(r, rect, loaded ? picture->texture.get() : nullptr, body);
        };
    };
    prizeCard("PrizeCard", {0, 0.5f}, {165, -35}, prizeView.winnerImage, Color::Rgb(150, 70, 170));
    prizeCard("OtherPrizeCard", {1, 0.5f}, {-165, -35}, prizeView.OtherImage, Color::Rgb(30, 120, 130));
    // The default sentence is looked up while building, so the language table has to be ready by
    // then. The view gets the label and can replace the text later.
    prizeView.detailsText =
        &kit::LabelAt(prize, "#winners_details",
                      LocalizationManager::TextOr("winners_details_default", "Top the leaderboard this month to win."),
                      {0.5f, 0.5f},
                      {0, -30}, {440, 280}, {34, p::kCream, TextAnchor::MiddleCenter});
    kit::LabelAt(body, "winners_past", "PAST WINNERS", {0.5f, 1}, {0, -500}, {900, 60},
                 {40, p::kMuted, TextAnchor::MiddleCenter, true});
    // The large top margin leaves room for the prize panel, which ends 440 below the top, and for
    // the heading, which ends at 530.
    GameObject& content = List(body, 30, 30, 30, 540);
    auto& winners = body.AddComponent<PreviousWinnersManager>();
    winners.contentParent = &content;
    GameObject& loader = kit::Spinner(body, {0.5f, 0}, {0, 420}, 140);
    loader.SetActive(false);
    winners.loader = &loader;
    AddEmptyNote(body, content, &loader, "winners_empty", "No winners to show yet.");
    // Takes the parent and returns the new row by reference; the explicit return type matters,
    // since a lambda would otherwise return a copy of the object.
    winners.winnerPanelPrefab = [](GameObject& parent) -> GameObject& { return WinnerRow(parent); };
}

void BuildReport(MenuContext& c) {
    kit::Modal m =
        kit::MakeModal(c.canvas, "ReportPanel", {960, 1300}, "report_title", "REPORT A PLAYER", [] {
            ClickSound();
            if (auto* r = engine::Scene::Current().FindIncludingInactive("ReportPanel")) r->SetActive(false);
        });
    GameObject& card = *m.card;
    auto& report = card.AddComponent<ReportUserManager>();
    auto& who = kit::LabelAt(card, "report_who", "", {0.5f, 1}, {0, -200}, {860, 60},
                             {36, p::kMuted, TextAnchor::MiddleCenter});
    class Who : public engine::Component {
      public:
        Text* label = nullptr;
        // Reads the last opponent again whenever the panel is enabled, so a match played since the
        // last visit is taken into account. An empty result means there is none, and a sentence
        // saying so is shown instead.
        void OnEnable() override {
            const std::string last = ReportUserManager::LastOpponent();
            label->text =
                last.empty() ? LocalizationManager::TextOr("report_who_none", "No recent opponent to report.")
                             : LocalizationManager::Fill(
                                   LocalizationManager::TextOr("report_last_opponent", "Your last opponent: {0}"),
                                   engine::text::EscapeRichText(LedarBordUI::FormatPhoneNumber(last)));
        }
    };
    card.AddComponent<Who>().label = &who;
    // The reasons go to the backend in English whatever the language on screen, so reports read
    // alike.
    const std::array<const char*, 5> reasons{"Cheating", "Abusive chat", "Offensive name",
                                             "Left the match on purpose", "Spam"};
    // Parallel to the reasons: the key decides the text on screen, while the English string at the
    // same index is what the report receives.
    const std::array<const char*, 5> ids{"report_reason_cheating", "report_reason_abuse",
                                         "report_reason_name", "report_reason_left", "report_reason_spam"};
    // Rows are 120 high and 140 apart, with centres from -310 to -870. The fifth ends 930 below
    // the top and the message starts at 945 on a card 1300 high, so a sixth reason needs a taller
    // card.
    for (size_t i = 0; i < reasons.size(); ++i) {
        GameObject& row = kit::Node(card, std::string("Reason ") + reasons[i], {0.5f, 1},
                                    {0, -310.0f - 140 * i}, {820, 120});
        kit::Card(row, p::kCard, 28, Color::Rgb(0, 0, 0, 0));
        GameObject& box = kit::Node(row, "Box", {0, 0.5f}, {70, 0}, {76, 76});
        kit::RoundRect(box, Color::Rgb(4, 24, 28), 14).raycastTarget = false;
        auto& check = kit::IconAt(box, Icon::Check, {0.5f, 0.5f}, {0, 0}, 70, p::kGold);
        kit::LabelAt(row, ids[i], reasons[i], {0, 0.5f}, {470, 0}, {640, 80},
                     {40, p::kCream, TextAnchor::MiddleLeft, true});
        // The toggle shows and hides the tick itself (its graphic); the tick's object stays active.
        auto& toggle = row.AddComponent<Toggle>();
        toggle.graphic = &check;
        // Starts unticked, in step with the false stored for the same reason on the next line. The
        // listener is added after that, so building the row reports no change.
        toggle.SetIsOnWithoutNotify(false);
        report.reasonToggles.push_back({reasons[i], false});
        // Captures the index rather than a pointer to the entry, because later push_back calls may
        // move the vector's elements. The index stays right as long as entries are neither removed
        // nor reordered. The report component must outlive the toggles; it sits on the card that
        // holds them.
        toggle.onValueChanged.AddListener([&report, i](bool on) { report.reasonToggles[i].isOn = on; });
    }
    // Room for two lines between the last reason and the button: the refusals say why.
    report.messageText = &kit::LabelAt(card, "report_message", "", {0.5f, 0}, {0, 280}, {860, 150},
                                       {34, p::kCream, TextAnchor::MiddleCenter, true});
    kit::PillButton(
        card, "Submit", "report_submit", "SUBMIT", {0.5f, 0}, {0, 120}, {560, 140}, kit::Style::Red,
        [&report] {
            ClickSound();
            report.SubmitReport();
        },
        Icon::Flag);
    (void)c;
}

}  // namespace

// The context's canvas, menu, login and board must be usable before this call, as the builders
// attach pages to the first and fill in fields of the others. The order of the three is free: the
// one link between pages, the winners button, is resolved at the click.
void BuildBoards(MenuContext& c) {
    BuildLeaderboard(c);
    BuildWinners(c);
    BuildReport(c);
}

}  // namespace game::menu_scene
