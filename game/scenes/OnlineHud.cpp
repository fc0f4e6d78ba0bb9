/*
 * Builds the HUD of an online match under one root object and fills gm.view with pointers to its
 * parts. BuildOnlineHud wraps scene, manager and root in a short-lived Hud helper and passes it to
 * the functions that build the corners, banners, search screen, chat, result screen and dialogs.
 * From then on the manager reaches the widgets through gm.view, while taps call back into the
 * manager. Sorting orders settle what covers what: banners from 280, search 320, game over 380,
 * reward and dialogs from 400, chat 430, snackbar 460.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/LegacySinhala.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/InputField.h"
#include "game/core/OpeningLayouts.h"
#include "game/menu/AvatarSlotScroll.h"
#include "game/menu/LevelManager.h"
#include "game/online/CarromGameManager.h"
#include "game/online/GameOverAnimator.h"
#include "game/online/OnlineLooks.h"
#include "game/presentation/AvatarArt.h"
#include "game/presentation/HudWidgets.h"
#include "game/presentation/SlotWindow.h"
#include "game/profile/LeaderBoardManager.h"
#include "game/scenes/BoardLook.h"
#include "game/scenes/CarromOnlineScene.h"
#include "game/scenes/HudKit.h"
#include "game/scenes/RewardLook.h"
#include "game/text/LocalizationManager.h"
#include "game/text/TextLocalizer.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using engine::Vector2;
using engine::Vector3;

namespace {

const Color kSoft = Color::Rgb(200, 220, 220);
const Color kCyan = Color::Rgb(90, 220, 235);

// Mirrors the chat field into its label (which draws the text as typed, never as markup) with a
// blinking caret while typing, and keeps the match's draft in step with it. A press anywhere but
// on the typing box ends the typing, as Enter does; the draft stays for Send.
class ChatTyping : public engine::Component {
  public:
    // Button whose area counts as inside the field. If it is null, a press anywhere ends the
    // typing.
    WorldButton* box = nullptr;

    // Needs the InputField and the label on its own object, where Chat puts them; if either of
    // them or the manager is missing, the update does nothing.
    void Update() override {
        auto* field = GetComponent<engine::ui::InputField>();
        auto* label = GetComponent<WorldLabel>();
        if (!field || !label || !CarromGameManager::Instance) return;
        // The button is tested in world space, so the press is converted through the main camera
        // first. Without a main camera the field keeps its focus.
        if (field->isFocused() && engine::Input::GetMouseButtonDown(0))
            if (engine::Camera* cam = engine::Camera::main())
                if (!box || !box->Contains(cam->ScreenToWorldPoint(engine::Input::mousePosition())))
                    field->DeactivateInputField();
        // The field is the source and the draft a copy, rewritten on each update even when the
        // field has no focus. Clearing only chatDraft would not last; the field's own text has to
        // change.
        CarromGameManager::Instance->chatDraft = field->text();
        // The caret shows in the first half of each second: at 3.2 s it is on, at 3.7 s off. Focus
        // is read after the press was handled, so a press outside can remove the caret in the same
        // update.
        bool caret = field->isFocused() && std::fmod(engine::Time::time(), 1.0) < 0.5;
        label->SetText(field->text() + (caret ? "|" : ""));
    }
};

// Builder state: everything lands under the HUD root, in HUD coordinates.
struct Hud {
    // Three references, no ownership. The struct itself is a local of BuildOnlineHud, so callbacks
    // that outlive the build must capture the manager or a widget, never the Hud.
    Scene& scene;
    CarromGameManager& gm;
    GameObject& root;

    GameObject& At(const std::string& name, Vector3 pos, GameObject* parent = nullptr) {
        // A null parent means the HUD root, not the top level of the scene, so nothing built
        // through this helper ends up outside the root.
        return hud::At(scene, name, pos, parent ? parent : &root);
    }
    WorldLabel& Label(const std::string& name, Vector3 pos, const std::string& text, float size,
                      Color color = Color::white(), TextAlign align = TextAlign::Center,
                      GameObject* parent = nullptr, int order = 200) {
        return hud::Label(scene, name, pos, text, size, color, align, parent ? parent : &root, order);
    }
    // A label whose text comes from the language files.
    WorldLabel& Text(const std::string& name, Vector3 pos, const std::string& id, float size, Color color,
                     GameObject* parent, int order, TextAlign align = TextAlign::Center) {
        WorldLabel& l = Label(name, pos, "", size, color, align, parent, order);
        l.gameObject().AddComponent<TextLocalizer>(
            id, [&l](const std::optional<std::string>& text, const std::string&) {
                if (text) l.text = *text;
            });
        return l;
    }
    WorldButton& Button(const std::string& name, Vector3 pos, const std::string& id, Vector2 size,
                        GameObject* parent, int order, std::function<void()> onClick) {
        WorldButton& b = hud::Button(scene, name, pos, "", size, parent ? parent : &root, order);
        b.onClick = std::move(onClick);
        b.gameObject().AddComponent<TextLocalizer>(
            id, [&b](const std::optional<std::string>& text, const std::string&) {
                if (text) b.label = *text;
            });
        return b;
    }
    GameObject& Panel(const std::string& name, Vector2 size, bool dim, Vector3 pos, int order) {
        GameObject& p = At(name, pos);
        auto& wp = p.AddComponent<WorldPanel>();
        wp.size = size;
        wp.dimBackground = dim;
        wp.order = order;
        return p;
    }
    engine::SpriteRenderer& Icon(const std::string& name, Vector3 pos, engine::Sprite sprite, float scale,
                                 int order, GameObject* parent = nullptr) {
        GameObject& o = At(name, pos, parent);
        o.transform().SetLocalScale({scale, scale, 1});
        auto& sr = o.AddComponent<engine::SpriteRenderer>();
        sr.sprite = sprite;
        sr.SetSortingOrder(order);
        return sr;
    }
};

// Fills one of the two OnlineSideView records. Neither card is turned, unlike the far one in Pass
// & Play, so both read upright; the local one is at the bottom, y = -4.2, the other at the top.
void Corner(Hud& h, bool local) {
    OnlineSideView& side = h.gm.view.Side(local);
    float y = local ? -4.2f : 4.2f;
    std::string who = local ? "Player" : "Opponent";
    side.avatar = &h.At(who + "Avatar", {-2.05f, y, 0}).AddComponent<AvatarBadge>();
    side.avatar->initials = "?";  // until the player's own avatar is known
    side.loader = &h.At(who + "Loader", {-2.05f, y, 0}).AddComponent<RadialTimer>();
    side.name = &h.Label(who + "Name", {-1.5f, y + 0.17f, 0}, "", 0.24f, Color::white(), TextAlign::Left);
    side.name->bold = true;
    side.coinIcon =
        &h.Icon(who + "PieceSwatch", {-1.42f, y - 0.2f, 0}, engine::Sprite::Circle(0.5f), 0.18f, 210)
             .gameObject();
    if (local)
        h.gm.view.pieceBanner =
            &h.Label("PieceBanner", {-1.25f, y - 0.2f, 0}, "", 0.15f, kSoft, TextAlign::Left);
    h.Icon(who + "CoinIcon", {0.32f, y + 0.17f, 0}, look::Coin(), 0.22f, 210);
    side.coinScore =
        &h.Label(who + "CoinScore", {0.48f, y + 0.17f, 0}, "0", 0.17f, look::kGold, TextAlign::Left);
    h.Icon(who + "GemIcon", {0.92f, y + 0.17f, 0}, look::Gem(), 0.22f, 210);
    side.gemScore = &h.Label(who + "GemScore", {1.08f, y + 0.17f, 0}, "0", 0.17f, kCyan, TextAlign::Left);
    side.queenStatus = &h.Label(who + "Queen", {0.22f, y - 0.2f, 0}, "", 0.15f, look::kGold, TextAlign::Left);
    side.score = &h.Label(who + "Score", {2.05f, y + 0.05f, 0}, "0", 0.42f, look::kGold);
    side.score->bold = true;
    WorldLabel& of = h.Label(who + "Of", {2.05f, y - 0.35f, 0}, "", 0.15f, kSoft);
    side.scoreOf = &of;
    // The target is read at every refresh: a match taken back after a restart may change the table.
    of.gameObject().AddComponent<TextLocalizer>(
        "online_score_of", [&of](const std::optional<std::string>& text, const std::string&) {
            LevelManager* lm = LevelManager::instance;
            // Without a LevelManager, ForCity gets an empty optional in place of a city. The win
            // score follows from the number of pucks in the layout it returns, worked out in the
            // callback and so as fresh as the last refresh.
            int win = OpeningLayouts::WinScore(
                OpeningLayouts::ForCity(lm ? std::optional<int>(static_cast<int>(lm->city)) : std::nullopt)
                    .size());
            if (text) of.SetText(LocalizationManager::Fill(*text, std::to_string(win)));
        });
    // These are bare positions, not widgets: the coin and gem anchors repeat the coordinates of
    // the icons above, so moving an icon means changing both.
    side.scoreIcon = {2.05f, y, 0};
    side.queenSlot = {1.6f, y - 0.05f, 0};
    side.coinAnchor = {0.32f, y + 0.17f, 0};
    side.gemAnchor = {0.92f, y + 0.17f, 0};
    // The emoji point lies 0.9 from the avatar toward the middle of the screen: y = -3.3 for the
    // local side, 3.3 for the opponent.
    side.emojiAnchor = {-2.05f, local ? y + 0.9f : y - 0.9f, 0};
    // The chat bubble, over the board's edge on that side.
    GameObject& bubble = h.Panel(who + "ChatBubble", {3.1f, 0.52f}, false,
                                 {local ? -0.5f : 0.5f, local ? -2.5f : 2.5f, 0}, 350);
    bubble.GetComponent<WorldPanel>()->fill = Color::Rgb(250, 246, 232, 240);
    side.chatBubble = &h.Label(who + "ChatText", bubble.transform().position(), "", 0.19f, look::kInk,
                               TextAlign::Center, &bubble, 355);
    side.chatPanel = &bubble;
    bubble.SetActive(false);
}

// Builds the waiting screen as three separate panels: the search itself, the match code with its
// share button, and the coin message. The last two hang on the HUD root and start hidden, so
// either can be shown without touching the search panel.
void Search(Hud& h) {
    OnlineMatchView& v = h.gm.view;
    GameObject& p = h.Panel("SearchingPanel", {4.9f, 5.2f}, true, {0, 0.3f, 0}, 320);
    h.Text("SearchTitle", {0, 2.4f, 0}, "online_searching", 0.3f, look::kGold, &p, 330).bold = true;
    v.searchingText = &h.Label("SearchingText", {0, 1.98f, 0}, "", 0.17f, kSoft, TextAlign::Center, &p, 330);
    v.searchCity =
        &h.Label("SearchCity", {0, 1.58f, 0}, "", 0.24f, Color::white(), TextAlign::Center, &p, 330);
    v.searchCity->bold = true;
    auto& own = h.At("SearchOwnAvatar", {-1.25f, 0.45f, 0}, &p).AddComponent<AvatarBadge>();
    own.radius = 0.55f;
    own.order = 335;
    v.searchOwnAvatar = &own;
    v.searchOwnName =
        &h.Label("SearchOwnName", {-1.25f, -0.38f, 0}, "", 0.19f, Color::white(), TextAlign::Center, &p, 330);
    h.Label("SearchVs", {0, 0.62f, 0}, "VS", 0.32f, look::kGold, TextAlign::Center, &p, 330).bold = true;
    // The entry between the two: twice the stake at a city table, nothing in a private room.
    GameObject& entryIcon = h.Icon("SearchEntryIcon", {0, 0.18f, 0}, look::Coin(), 0.3f, 335, &p).gameObject();
    WorldLabel& entry =
        h.Label("SearchEntry", {0, -0.14f, 0}, "", 0.2f, look::kGold, TextAlign::Center, &p, 330);
    entry.bold = true;
    auto& window = h.At("SearchReel", {1.25f, 0.45f, 0}, &p).AddComponent<SlotWindow>();
    window.side = 1.1f;
    auto& reel = window.gameObject().AddComponent<AvatarSlotScroll>();
    reel.avatarList = AvatarPictures();
    reel.slotContainer = &window;
    reel.slotImage = &window;
    reel.entruCoin = &entry;
    // entry.text is read after the reel has started, so text the reel writes through entruCoin
    // already counts; an empty text hides the coin icon. The lambda holds scene objects by
    // reference and must not be called once they are destroyed.
    v.startSearchReel = [&reel, &entry, &entryIcon] {
        reel.StartScrollingAnimation();
        entryIcon.SetActive(!entry.text.empty());
    };
    v.stopSearchReel = [&reel](int avatar) { reel.SetStopIndex(avatar); };
    v.searchOpponentName = &h.Label("SearchOpponentName", {1.25f, -0.38f, 0}, "?", 0.19f, Color::white(),
                                    TextAlign::Center, &p, 330);
    v.timerText =
        &h.Label("SearchTimer", {0, -1.0f, 0}, "", 0.38f, Color::white(), TextAlign::Center, &p, 330);
    v.timerText->bold = true;
    // Cancel opens the quit dialog and does not leave at once. [&gm = h.gm] binds to the manager
    // itself; capturing h would leave a dangling reference once BuildOnlineHud returns.
    h.Button("SearchCancel", {0, -1.8f, 0}, "online_cancel", {1.8f, 0.52f}, &p, 340,
             [&gm = h.gm] { gm.ShowQuitDialog(); });
    v.searchingPanel = &p;

    // The search panel spans y 2.9 to -2.3 and this one -2.775 to -4.325, so both fit on the
    // screen together.
    GameObject& share = h.Panel("SharePanel", {4.9f, 1.55f}, false, {0, -3.55f, 0}, 345);
    h.Text("ShareTitle", {0, -3.0f, 0}, "online_share_title", 0.17f, kSoft, &share, 350);
    v.matchCodeText =
        &h.Label("MatchCode", {-0.9f, -3.62f, 0}, "", 0.5f, look::kGold, TextAlign::Center, &share, 350);
    v.matchCodeText->bold = true;
    h.Button("ShareCodeButton", {1.25f, -3.62f, 0}, "online_share", {1.6f, 0.52f}, &share, 355,
             [&gm = h.gm] { gm.ShareMatchCode(); });
    share.SetActive(false);
    v.sharePanel = &share;

    GameObject& coin = h.Panel("CoinAnimPanel", {3.6f, 1.0f}, false, {0, -2.05f, 0}, 350);
    h.Icon("CoinAnimIcon", {-1.3f, -2.05f, 0}, look::Coin(), 0.5f, 355, &coin);
    v.coinAnimText =
        &h.Label("CoinAnimText", {0.25f, -2.05f, 0}, "", 0.22f, look::kGold, TextAlign::Center, &coin, 355);
    coin.SetActive(false);
    v.coinAnimPanel = &coin;
}

// A small dialog: title, message line and up to three buttons.
GameObject& Dialog(Hud& h, const std::string& name, const std::string& titleId, WorldLabel** title,
                   WorldLabel** message, int order,
                   std::vector<std::tuple<std::string, std::string, std::function<void()>>> buttons,
                   Vector2 size = {4.5f, 2.5f}) {
    // Dialogs share the centre (0, 0.3), and their rows are measured from the edges. With the
    // default height of 2.5 the top is at 1.55, the title at 1.1, the message at 0.6 and a row of
    // buttons at -0.45.
    GameObject& p = h.Panel(name, size, true, {0, 0.3f, 0}, order);
    float top = 0.3f + size.y / 2;
    // An empty titleId gives a plain label with no localizer, so code may set the title without a
    // language refresh overwriting it; the quit dialog uses this.
    WorldLabel& t = titleId.empty() ? h.Label(name + "Title", {0, top - 0.45f, 0}, "", 0.27f, look::kGold,
                                              TextAlign::Center, &p, order + 5)
                                    : h.Text(name + "Title", {0, top - 0.45f, 0}, titleId, 0.27f, look::kGold,
                                             &p, order + 5);
    t.bold = true;
    t.maxWidth = size.x - 0.4f;  // a longer translation shrinks rather than leave the panel
    // title and message are optional outputs: a caller that does not need the label passes null.
    if (title) *title = &t;
    WorldLabel& m = h.Label(name + "Message", {0, top - 0.95f, 0}, "", 0.18f, Color::white(),
                            TextAlign::Center, &p, order + 5);
    m.maxWidth = size.x - 0.4f;
    if (message) *message = &m;
    if (buttons.size() > 2) {
        // Three choices stack in a column: side by side their labels would be too small to read.
        float y = 0.3f - size.y / 2 + 0.5f + 0.66f * static_cast<float>(buttons.size() - 1);
        // The loop runs from top to bottom and ends at the height where a single row would sit.
        // For three buttons in a dialog 3.5 high, y goes 0.37, -0.29, -0.95; the 0.66 step leaves
        // 0.14 between buttons 0.52 high.
        for (auto& [buttonName, id, click] : buttons) {
            h.Button(buttonName, {0, y, 0}, id, {2.9f, 0.52f}, &p, order + 10, click);
            y -= 0.66f;
        }
    } else {
        // The buttons share the panel's width, each capped at 1.95. Two buttons in 4.5 units: (4.5
        // - 0.5) / 2 - 0.2 = 1.8 wide, a step of 2.0, centres at -1 and 1. A single button reaches
        // the cap and sits at x = 0.
        float width = std::min(1.95f, (size.x - 0.5f) / static_cast<float>(buttons.size()) - 0.2f), gap = width + 0.2f;
        float x = -gap * (static_cast<float>(buttons.size()) - 1) / 2;
        for (auto& [buttonName, id, click] : buttons) {
            h.Button(buttonName, {x, 0.3f - size.y / 2 + 0.5f, 0}, id, {width, 0.52f}, &p, order + 10, click);
            x += gap;
        }
    }
    p.SetActive(false);
    return p;
}

void Banners(Hud& h) {
    OnlineMatchView& v = h.gm.view;
    GameObject& foul = h.Panel("FoulBanner", {4.9f, 0.95f}, false, {0, 0.95f, 0}, 280);
    foul.GetComponent<WorldPanel>()->fill = Color::Rgb(150, 24, 30, 235);
    foul.GetComponent<WorldPanel>()->border = Color::white();
    v.foulText =
        &h.Label("FoulText", {0, 1.05f, 0}, "", 0.21f, Color::white(), TextAlign::Center, &foul, 285);
    v.foulText->bold = true;
    foul.SetActive(false);
    v.foulBanner = &foul;

    GameObject& streak = h.Panel("StreakBanner", {3.4f, 0.8f}, false, {0, -0.95f, 0}, 282);
    streak.GetComponent<WorldPanel>()->fill = Color::Rgb(40, 24, 70, 235);
    v.streakText =
        &h.Label("StreakText", {0, -0.95f, 0}, "", 0.36f, look::kGold, TextAlign::Center, &streak, 287);
    v.streakText->bold = true;
    streak.SetActive(false);
    v.streakBanner = &streak;

    GameObject& turn = h.Panel("OpponentTurnBanner", {2.8f, 0.5f}, false, {0, 0, 0}, 281);
    h.Text("OpponentTurnText", {0, 0, 0}, "online_opponent_turn", 0.2f, Color::white(), &turn, 286);
    turn.SetActive(false);
    v.opponentTurnBanner = &turn;

    GameObject& bord = h.Panel("BordAnimPanel", {4.2f, 0.9f}, false, {0, -0.95f, 0}, 283);
    h.Text("BordAnimTitle", {0, -0.82f, 0}, "online_red_recovered", 0.26f, look::kGold, &bord, 288).bold =
        true;
    v.bordAnimText =
        &h.Label("BordAnimText", {0, -1.15f, 0}, "", 0.15f, Color::white(), TextAlign::Center, &bord, 288);
    bord.SetActive(false);
    v.bordAnimPanel = &bord;

    GameObject& left = h.Panel("OpponentLeftSign", {3.0f, 0.55f}, false, {0, 2.3f, 0}, 290);
    left.GetComponent<WorldPanel>()->fill = Color::Rgb(150, 24, 30, 235);
    h.Text("OpponentLeftText", {0, 2.3f, 0}, "online_opponent_left", 0.21f, Color::white(), &left, 295);
    left.SetActive(false);
    v.opponentLeftSign = &left;

    GameObject& status = h.At("StatusLine", {0, 2.3f, 0});
    auto& sp = status.AddComponent<WorldPanel>();
    sp.size = {4.4f, 0.5f};
    sp.order = 291;
    sp.fill = Color::Rgb(16, 40, 48, 230);
    // Panel and label share one object here, so v.statusLine is enough to reach both: switching
    // the label's object switches the background too.
    auto& sl = status.AddComponent<WorldLabel>();
    sl.size = 0.19f;
    sl.order = 296;
    status.SetActive(false);
    v.statusLine = &sl;

    // Orders 460 for the bar and 465 for its text keep a message readable over an open chat, whose
    // parts end at 445.
    GameObject& snack = h.Panel("Snackbar", {4.8f, 0.55f}, false, {0, -2.8f, 0}, 460);
    v.snackbarText =
        &h.Label("SnackbarText", {0, -2.8f, 0}, "", 0.18f, Color::white(), TextAlign::Center, &snack, 465);
    snack.SetActive(false);
    v.snackbar = &snack;

    v.prizeText = &h.Label("PrizeText", {0.3f, 4.72f, 0}, "", 0.16f, look::kGold);

    // A longer translation, or a long name in a message, shrinks to stay on its banner.
    for (GameObject* banner : {&foul, &streak, &turn, &bord, &left, &snack})
        hud::FitLabels(*banner, banner->GetComponent<WorldPanel>()->size.x - 0.3f);
    // The status line is not in the loop above, so its limit is set by hand with the same margin:
    // 4.4 - 0.3 = 4.1 units.
    sl.maxWidth = sp.size.x - 0.3f;
}

void Chat(Hud& h, const std::vector<std::string>& quickMessages) {
    OnlineMatchView& v = h.gm.view;
    CarromGameManager& gm = h.gm;
    GameObject& p = h.Panel("ChatPanel", {5.0f, 4.7f}, true, {0, -0.4f, 0}, 430);
    h.Text("ChatTitle", {0, 1.55f, 0}, "online_chat_title", 0.27f, look::kGold, &p, 435).bold = true;
    for (size_t i = 0; i < quickMessages.size(); ++i) {
        // Two columns, filled row by row: message 3 goes to x = 1.2, y = 1.0 - 0.62 * 1 = 0.38.
        // Three rows end at -0.24; a fourth would land at -0.86, on top of the emoji row at -0.95.
        float x = i % 2 ? 1.2f : -1.2f, y = 1.0f - 0.62f * static_cast<float>(i / 2);
        // The button shows the converted text but sends the FM string as it came. The lambda
        // copies the string, since the vector of messages is gone by the time the button is
        // tapped.
        std::string fm = quickMessages[i];
        WorldButton& b = hud::Button(h.scene, "QuickMessage" + std::to_string(i), {x, y, 0},
                                     engine::text::LegacyFmToUnicode(fm), {2.25f, 0.5f}, &p, 440);
        b.fill = Color::Rgb(242, 232, 205);
        b.onClick = [&gm, fm] { gm.sendChatMessage(fm); };
    }
    for (int i = 0; i < 6; ++i) {
        float x = -2.0f + 0.8f * static_cast<float>(i);
        WorldButton& b = hud::Button(h.scene, "EmojiButton" + std::to_string(i + 1), {x, -0.95f, 0}, "",
                                     {0.7f, 0.7f}, &p, 440);
        // Fully transparent fill: the button only supplies the tap area, and the EmojiFace at
        // order 445 supplies the picture.
        b.fill = Color::Rgb(0, 0, 0, 0);
        // Codes sent run from 1 to 6 while EmojiFace is indexed from 0: the fifth button sends "5"
        // and shows face 4.
        std::string code = std::to_string(i + 1);
        b.onClick = [&gm, code] { gm.sendChatMessageEmoji(code); };
        auto& face = b.gameObject().AddComponent<EmojiFace>();
        face.index = i;
        face.radius = 0.3f;
        face.order = 445;
    }
    GameObject& row = h.At("ChatInputRow", {0, -1.75f, 0}, &p);
    // The box takes the tap that starts typing; the field keeps the draft that Send sends.
    WorldButton& box = hud::Button(h.scene, "ChatInputBox", {-0.75f, -1.75f, 0}, "", {3.2f, 0.5f}, &row, 440);
    box.fill = Color::Rgb(250, 246, 232, 245);
    // The text starts at x = -2.25, 0.1 inside the box's left edge at -2.35, and its limit of 3.0
    // units ends at 0.75, 0.1 short of the right edge.
    v.chatInput =
        &h.Label("ChatInput", {-2.25f, -1.75f, 0}, "", 0.19f, look::kInk, TextAlign::Left, &row, 445);
    v.chatInput->maxWidth = 3.0f;
    // Field, label and ChatTyping must be on one object, because ChatTyping finds the other two
    // with GetComponent.
    auto& field = v.chatInput->gameObject().AddComponent<engine::ui::InputField>();
    v.chatField = &field;
    v.chatInput->gameObject().AddComponent<ChatTyping>().box = &box;
    box.onClick = [&field] { field.ActivateInputField(); };
    h.Button("ChatSend", {1.55f, -1.75f, 0}, "online_send", {1.3f, 0.5f}, &row, 445,
             [&gm] { gm.sendChatMessage(); });
    v.chatInputRow = &row;
    h.Button("BlockButton", {-1.2f, -2.35f, 0}, "online_block", {1.9f, 0.48f}, &p, 440, [&gm] {
         gm.addBlockList();
     }).fill = Color::Rgb(220, 90, 80);
    h.Button("ChatClose", {1.2f, -2.35f, 0}, "common_close", {1.9f, 0.48f}, &p, 440,
             [&gm] { gm.CloseChatWindow(); });
    p.SetActive(false);
    v.chatPanel = &p;
}

// Builds the result screen and, separately, the reward panel. The loop makes the left and right
// avatars alike and keeps their pointers in arrays, index 0 for the left, so they can be handed to
// gm.view after it.
void GameOverPanel(Hud& h) {
    OnlineMatchView& v = h.gm.view;
    CarromGameManager& gm = h.gm;
    GameObject& p = h.Panel("GameOverPanel", {4.9f, 5.0f}, true, {0, 0.3f, 0}, 380);
    v.gameOverTitle =
        &h.Label("GameOverTitle", {0, 2.3f, 0}, "", 0.34f, look::kGold, TextAlign::Center, &p, 390);
    v.gameOverTitle->bold = true;
    v.gameOverTitle->maxWidth = 4.5f;  // "Your opponent left. You win!" stays inside the panel
    // Both faces start on their own sides; at the end the winner slides to the middle-left with its
    // tag and the loser to the lower right, so a loss swaps them over.
    const Vector3 leftAt{-1.25f, 1.2f, 0}, rightAt{1.25f, 1.2f, 0};
    AvatarBadge* badges[2] = {};
    GameOverAnimator* animators[2] = {};
    for (int i = 0; i < 2; ++i) {
        const bool isLeft = i == 0;
        GameObject& o = h.At(isLeft ? "GameOver_avatar_left" : "GameOver_avatar_right", isLeft ? leftAt : rightAt, &p);
        auto& badge = o.AddComponent<AvatarBadge>();
        badge.radius = 0.5f;
        badge.order = 390;
        auto& anim = o.AddComponent<GameOverAnimator>();
        // The animator works in the panel's own space.
        const Vector3 panelAt = p.transform().position();
        // Subtracting the panel's position turns HUD coordinates into offsets from it: (-1.25,
        // 1.2) less (0, 0.3) gives (-1.25, 0.9). This relies on the panel being neither scaled nor
        // rotated.
        anim.AvatarLeftPosition = leftAt - panelAt;
        anim.AvatarrightPosition = rightAt - panelAt;
        anim.winPosition = Vector3{-0.75f, 1.25f, 0} - panelAt;
        anim.looserPosition = Vector3{1.45f, 1.05f, 0} - panelAt;
        GameObject& tag = h.Panel(o.name + "_tag", {1.25f, 0.3f}, false, {0, 0, 0}, 392);
        // Panel put the tag under the HUD root; it moves under the avatar so that it travels along
        // when the avatar slides. The local position is set after this because it counts from the
        // new parent: 0.66 up leaves the tag, 0.3 high, just clear of the badge's radius of 0.5.
        tag.transform().SetParent(&o.transform(), false);
        tag.transform().SetLocalPosition({0, 0.66f, 0});
        tag.GetComponent<WorldPanel>()->fill = look::kGold;
        tag.GetComponent<WorldPanel>()->corner = 0.14f;
        WorldLabel& word = h.Text(o.name + "_tag_text", {0, 0, 0}, "online_winner_tag", 0.17f, look::kInk, &tag, 394);
        word.bold = true;
        word.maxWidth = 1.15f;
        // h.Text placed the word at world zero although the tag has already moved, so it is
        // centred on the tag again here.
        word.transform().SetLocalPosition({0, 0, 0});
        tag.SetActive(false);
        anim.winnerTag = &tag;
        badges[i] = &badge;
        animators[i] = &anim;
    }
    v.winnerAvatar = badges[0];
    v.loserAvatar = badges[1];
    v.leftEndAvatar = animators[0];
    v.rightEndAvatar = animators[1];
    h.Icon("GameOverCoinIcon", {-0.75f, 0.05f, 0}, look::Coin(), 0.42f, 390, &p);
    v.gameOverCoins =
        &h.Label("GameOverCoins", {-0.45f, 0.05f, 0}, "0", 0.36f, look::kGold, TextAlign::Left, &p, 390);
    v.gameOverCoins->bold = true;
    h.Text("MatchCoinsTitle", {-1.1f, -0.55f, 0}, "online_match_coins", 0.15f, kSoft, &p, 390);
    v.permanatCoinCount = &h.Label("PermanatCoinCount", {-1.1f, -0.85f, 0}, "0", 0.22f, look::kGold,
                                   TextAlign::Center, &p, 390);
    h.Text("MatchGemsTitle", {1.1f, -0.55f, 0}, "online_match_gems", 0.15f, kSoft, &p, 390);
    v.permanatGemCount =
        &h.Label("PermanatGemCount", {1.1f, -0.85f, 0}, "0", 0.22f, kCyan, TextAlign::Center, &p, 390);
    v.gameOverCountdown =
        &h.Label("GameOverCountdown", {0, -1.25f, 0}, "", 0.17f, kSoft, TextAlign::Center, &p, 390);
    v.rematchButton =
        &h.Button("RematchButton", {-1.5f, -1.75f, 0}, "online_rematch", {1.35f, 0.52f}, &p, 395, [&gm] {
              gm.Rematch();
          }).gameObject();
    v.shareButton =
        &h.Button("ShareScoreButton", {0, -1.75f, 0}, "online_share", {1.35f, 0.52f}, &p, 395, [&gm] {
              gm.ShareScore();
          }).gameObject();
    v.gameOverHome =
        &h.Button("GameOverHome", {1.5f, -1.75f, 0}, "online_home", {1.35f, 0.52f}, &p, 395, [&gm] {
              gm.LeaveAndGoHome();
          }).gameObject();
    // Share and home are hidden on their own, so showing the panel does not reveal them, whereas
    // the rematch button appears with the panel.
    v.shareButton->SetActive(false);
    v.gameOverHome->SetActive(false);
    p.SetActive(false);
    v.gameOverPanel = &p;

    // The reward, over the game-over screen once the curtain has closed.
    GameObject& reward = h.Panel("RewardPanel", {4.3f, 2.4f}, false, {0, 0.1f, 0}, 400);
    // The reward hangs on the HUD root, not on the result panel, so it can be opened and closed
    // alone; orders from 400 keep it over the result's 380 to 395.
    reward.GetComponent<WorldPanel>()->fill = Color::Rgb(22, 58, 66, 248);
    h.Icon("RewardCoinIcon", {0, 0.88f, 0}, look::Coin(), 0.5f, 405, &reward);
    v.rewardText = &h.Label("RewardText", {0, 0.38f, 0}, "", 0.2f, Color::white(), TextAlign::Center, &reward, 405);
    v.rewardText->maxWidth = 3.9f;
    v.rewardXpText = &h.Label("RewardXp", {0, -0.02f, 0}, "", 0.2f, kCyan, TextAlign::Center, &reward, 405);
    v.rewardXpText->bold = true;
    // The XP amount is read when the button is tapped, and is 0 when there is no
    // LeaderBoardManager at that time.
    v.rewardDoubleButton =
        &h.Button("RewardDouble", {-0.95f, -0.55f, 0}, "online_reward_double", {1.7f, 0.52f}, &reward, 410, [&gm] {
              LeaderBoardManager* board = LeaderBoardManager::instance;
              gm.showDoubledCoins(board ? board->WIN_MATCH_XP : 0);
          }).gameObject();
    h.Button("RewardOk", {0.95f, -0.55f, 0}, "common_ok", {1.7f, 0.52f}, &reward, 410,
             [&gm] { Show(gm.view.rewardPanel, false); });
    reward.SetActive(false);
    v.rewardPanel = &reward;
}

}  // namespace

// gm.view is filled piece by piece, so it is complete only when this returns. The buttons keep
// references to gm, which therefore has to outlive them.
void BuildOnlineHud(Scene& scene, CarromGameManager& gm, GameObject& hudRoot) {
    Hud h{scene, gm, hudRoot};
    OnlineMatchView& v = gm.view;
    Corner(h, true);
    Corner(h, false);
    Banners(h);

    v.homeButton =
        &h.Button("QuitButton", {2.2f, 4.66f, 0}, "online_quit", {1.1f, 0.42f}, nullptr, 250, [&gm] {
              gm.ShowQuitDialog();
          }).gameObject();
    v.chatButton =
        &h.Button("ChatButton", {2.33f, -3.25f, 0}, "online_chat", {0.78f, 0.36f}, nullptr, 250, [&gm] {
              gm.OpenChatWindow();
          }).gameObject();
    v.chatButton->SetActive(false);

    Search(h);

    // Quick messages are written for the legacy FM Sinhala font (the chat shows them converted).
    Chat(h, {"fyd|hs", "iqn me;qua", "blauka lrkak", "ia;Q;shs", "kshuhs", "wdhqfndajka"});
    GameOverPanel(h);

    // Three buttons take the stacked layout, hence a height of 3.5 instead of the default 2.5.
    v.tryAgainPanel = &Dialog(h, "TryAgainPanel", "online_no_opponent", nullptr, nullptr, 400,
                              {{"TryAgainButton", "online_try_again", [&gm] { gm.TryAgainBT(); }},
                               {"PlayOfflineButton", "online_play_offline", [&gm] { gm.PlayOffline(); }},
                               {"TryAgainHome", "online_home", [&gm] { gm.LeaveAndGoHome(); }}},
                              {4.5f, 3.5f});
    v.joinFailedPanel = &Dialog(h, "JoinFailedPanel", "online_join_failed", nullptr, &v.joinFailedText, 400,
                                {{"JoinFailedHome", "online_home", [&gm] { gm.LeaveAndGoHome(); }}});
    v.disconnectedPanel = &Dialog(h, "DisconnectedPanel", "online_disconnected", nullptr, &v.disconnectedText,
                                  405, {{"DisconnectedHome", "online_home", [&gm] { gm.LeaveAndGoHome(); }}});
    // Dialog writes the title label through this pointer before it returns, so the copy to
    // v.quitTitle has to come after the call.
    WorldLabel* quitTitle = nullptr;
    v.quitPanel = &Dialog(h, "QuitPanel", "", &quitTitle, &v.quitSubText, 420,
                          {{"QuitConfirm", "online_quit", [&gm] { gm.LeaveAndGoHome(); }},
                           {"QuitCancel", "online_cancel", [&gm] { gm.HideQuitDialog(); }}});
    v.quitTitle = quitTitle;
    // The lookup goes by name, so "QuitConfirm" must match the name in the list above; on a
    // mismatch quitButton is not set here and the localizer stays on the button.
    if (GameObject* confirm = v.quitPanel->FindChild("QuitConfirm")) {
        v.quitButton = confirm->GetComponent<WorldButton>();
        // The label follows the state of the match (ShowQuitDialog), not the language file.
        if (auto* loc = confirm->GetComponent<TextLocalizer>()) GameObject::Destroy(loc);
    }
    v.blockPanel = &Dialog(h, "BlockPanel", "online_blocked_title", nullptr, nullptr, 410,
                           {{"BlockOk", "common_ok", [&gm] { gm.leveInBlockOkBT(); }}});
    WorldLabel* rematchText = nullptr;
    // gm.rematchRequester is read when accept is tapped, not while building, so the handler passes
    // the value current at that moment. Order 450 puts the request over an open chat at 430.
    v.rematchPanel =
        &Dialog(h, "RematchPanel", "online_rematch_title", nullptr, &rematchText, 450,
                {{"RematchAccept", "online_accept", [&gm] { gm.AcceptRematch(gm.rematchRequester); }},
                 {"RematchReject", "online_reject", [&gm] { gm.RejectRematch(); }}});
    v.rematchText = rematchText;
    // v refers to a member of gm, not to a local, so the captured reference lasts as long as gm
    // does. The handler reads the panel pointer on tap, because it is assigned only after Dialog
    // has returned.
    v.notEnoughCoinsPanel =
        &Dialog(h, "NotEnoughCoinsPanel", "online_not_enough_coins", nullptr, nullptr, 450,
                {{"NotEnoughOk", "common_ok", [&v] { Show(v.notEnoughCoinsPanel, false); }}});
}

}  // namespace game
