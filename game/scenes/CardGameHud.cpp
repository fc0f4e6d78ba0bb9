// The card game's screen on the 1080×1920 canvas: the computer's bar at the top, the player's
// badge and the DEAL button beside the trick, the note line, the help panels of a first game, the
// message and quit dialogs, the win banner and the game-over panel. Panels sit over a dimmed
// screen that also keeps the finger off the cards behind them.
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "game/cardgame/CardTexts.h"
#include "game/cardgame/GameManager.h"
#include "game/menu/LevelManager.h"
#include "game/scenes/BoardLook.h"
#include "game/scenes/CardGameScene.h"
#include "game/scenes/CardLook.h"
#include "game/text/TextLocalizer.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Renderer;
using engine::Vector2;
namespace ui = engine::ui;

namespace {
// Alpha 245 leaves the panel almost opaque, so text stays readable over the dimmed table.
constexpr Color kPanelFill = Color::Rgb(16, 40, 48, 245);
// Alpha 150 of 255 covers the screen by about 59 percent. BuildHelp swaps in a lighter dim for
// three of its panels.
constexpr Color kDim = Color::Rgb(0, 0, 0, 150);
constexpr Color kButtonText = Color::Rgb(40, 28, 22);
// Shared by the star picture and the XP number beside it, so the two read as one item.
constexpr Color kTeal = Color::Rgb(90, 200, 190);
// One world unit in canvas units (the camera keeps the table's width; see the scene).
constexpr float kUnit = 192;
// The symbols need a font that has them.
constexpr const char* kSymbolFont = "DejaVu Sans";

// Anchors are fractions of the parent with y pointing up, so {0, 1} is the top-left corner.
// Offsets from a top anchor are therefore negative to move down into the parent.
const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1};
const Vector2 kTopLeft{0, 1};
const Vector2 kTopRight{1, 1};

// The result is an offset from the canvas centre, so it belongs with kCentre and a parent that
// shares that centre. For example {-1.95, 1.75} becomes {-374.4, 336}.
Vector2 FromWorld(Vector2 world) {
    return world * kUnit;
}

// Every placed element goes through here or calls Place itself. The numbers used with it measure
// from the anchored edge: an element of height 110 at offset {0, 100} from the bottom covers 100
// to 210.
GameObject& Node(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject& o = ui::CreateUIObject(name, parent);
    o.GetComponent<ui::RectTransform>()->Place(anchor, pos, size);
    return o;
}

// A corner of 0 selects the plain rectangle, and any positive corner the rounded one. The image is
// returned so that a caller can go on to change it, as the bars do when they turn raycastTarget
// off.
ui::Image& Box(GameObject& o, Color fill, float corner, Color outline = Color::clear(),
               float outlineWidth = 0) {
    auto& img = o.AddComponent<ui::Image>();
    img.shape = corner > 0 ? ui::Image::Shape::RoundedRect : ui::Image::Shape::Rect;
    img.cornerRadius = corner;
    img.SetColor(fill);
    img.outlineColor = outline;
    img.outlineWidth = outlineWidth;
    return img;
}

// Passing an empty text is normal: either Localized fills it in, or GameManager does through a
// pointer kept from the returned reference.
ui::Text& Label(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                const std::string& text, float fontSize, Color color = Color::white(), bool bold = false,
                ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
    GameObject& o = Node(parent, name, anchor, pos, size);
    auto& t = o.AddComponent<ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.SetColor(color);
    t.bold = bold;
    t.alignment = align;
    return t;
}

// The label takes the text of `id` in the current language (and again when the language changes).
ui::Text& Localized(ui::Text& label, std::string_view id) {
    // The id is copied into a std::string, so the localizer does not depend on the storage behind
    // the string_view. Do not use this on a label whose text the game sets itself, because a
    // language change would write over it.
    label.gameObject().AddComponent<TextLocalizer>(std::string(id));
    return label;
}

// Builds the button node with a pill-shaped box and a child label called "Text". Corner, caption
// size and padding all follow the height: at 110 high they are 55, 48.4 and 33, so buttons of
// different sizes keep the same proportions.
ui::Button& MakeButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                       std::string_view textId, std::function<void()> onClick, Color fill = look::kGold,
                       Color textColor = kButtonText, bool setByCode = false) {
    GameObject& o = Node(parent, name, anchor, pos, size);
    Box(o, fill, size.y / 2, Color::Lerp(fill, Color::black(), 0.45f), 5);
    auto& b = o.AddComponent<ui::Button>();
    b.pressedColor = Color::Rgb(190, 190, 190);
    b.onClick.AddListener(std::move(onClick));
    // A caption the controller changes keeps the text it is given.
    auto& caption = Label(o, "Text", kCentre, {0, 2}, size, setByCode ? cardtext::Get(textId) : "",
                          size.y * 0.44f, textColor, true);
    // With setByCode the caption gets its words once from cardtext and no localizer, so later text
    // from the controller is not replaced.
    if (!setByCode) Localized(caption, textId);
    caption.gameObject().AddComponent<ui::TextFit>().padding = size.y * 0.3f;
    caption.wrap = false;
    return b;
}

// A dimmed screen holding a centred box; returns the box. The dim catches the finger.
GameObject& PanelBox(GameObject& canvas, const std::string& name, Vector2 pos, Vector2 size,
                     Color dim = kDim) {
    // The root fills the canvas and carries the dim, with the box as its child. Showing or hiding
    // the panel means switching the root, which callers reach as the parent of the returned box.
    // Switching only the box would leave the dim behind.
    GameObject& root = ui::CreateUIObject(name, canvas);
    root.GetComponent<ui::RectTransform>()->Stretch();
    root.AddComponent<ui::Image>().SetColor(dim);
    GameObject& box = Node(root, "Box", kCentre, pos, size);
    Box(box, kPanelFill, 40, look::kGold, 5);
    // Panels start hidden, and the children that callers add to the box afterwards stay hidden
    // with it.
    root.SetActive(false);
    return box;
}

// A help panel: title, text and one button.
GameManager::Panel HelpPanel(GameObject& canvas, const std::string& name, std::string_view titleId,
                             std::string_view bodyId, std::string_view buttonId,
                             std::function<void()> onClick, Vector2 pos = {0, 60},
                             Vector2 size = {920, 620}) {
    // The layout is fixed from both ends of the box, and only the body stretches. The title takes
    // 75 to 165 below the top, the body starts at 175 and ends 230 above the bottom, and the
    // button tops out at 210. A 620 high box leaves 215 for the text, a 900 high one leaves 495.
    GameObject& box = PanelBox(canvas, name, pos, size);
    Localized(Label(box, "Title", kTop, {0, -75}, {size.x - 80, 90}, "", 58, look::kGold, true), titleId);
    // The text runs down from under the title and stops above the button.
    auto& body = Localized(Label(box, "Body", kTop, {0, -175}, {size.x - 110, size.y - 175 - 230}, "", 40,
                                 Color::white(), false, ui::TextAnchor::UpperCenter),
                           bodyId);
    body.lineSpacing = 1.1f;
    ui::Button& b = MakeButton(box, "Button", {0.5f, 0}, {0, 100}, {320, 110}, buttonId, std::move(onClick));
    // The panel handed back is the dimmed root, not the box, so that activating it shows the dim
    // and the box together. The box itself is only a fallback for a missing parent.
    return {box.transform().parent() ? &box.transform().parent()->gameObject() : &box, &b};
}

// A disc with a face: the computer's badge.
void DrawComputerBadge(Renderer& r, const Rect& rect) {
    // Everything is measured from the centre with y up, so the antenna uses positive offsets and
    // the mouth negative ones. The radius comes from the width alone, so the rect is expected to
    // be square.
    Vector2 c = rect.center();
    float R = rect.width / 2;
    r.FillCircle(c, R, look::kGold);
    r.FillCircle(c, R - 6, Color::Rgb(60, 90, 160));
    r.FillRoundedRect(Rect::FromCenter({c.x, c.y - 4}, {R * 1.1f, R * 0.8f}), 14, Color::Rgb(220, 232, 240));
    r.FillCircle({c.x - R * 0.22f, c.y + 2}, R * 0.1f, Color::Rgb(40, 60, 110));
    r.FillCircle({c.x + R * 0.22f, c.y + 2}, R * 0.1f, Color::Rgb(40, 60, 110));
    r.FillRect(Rect::FromCenter({c.x, c.y - R * 0.2f}, {R * 0.4f, 5}), Color::Rgb(40, 60, 110));
    r.DrawLine({c.x, c.y + R * 0.36f}, {c.x, c.y + R * 0.6f}, 5, Color::Rgb(220, 232, 240));
    r.FillCircle({c.x, c.y + R * 0.62f}, 8, Color::Rgb(240, 90, 80));
}

// The player's picture: the profile's when the menu handed one over, else a disc in the colour
// of the stored avatar with the name's first letter.
void DrawPlayerBadge(Renderer& r, const Rect& rect) {
    // The stored avatar number picks one of these by remainder, so entries can be added or removed
    // without touching the code below. Doing so changes the colour that some stored numbers map
    // to.
    static constexpr Color kAvatarColors[] = {Color::Rgb(60, 140, 200), Color::Rgb(200, 90, 120),
                                              Color::Rgb(80, 170, 110), Color::Rgb(170, 110, 200),
                                              Color::Rgb(220, 140, 60), Color::Rgb(70, 170, 180)};
    Vector2 c = rect.center();
    float R = rect.width / 2;
    r.FillCircle(c, R, look::kGold);
    // LevelManager may be absent, so the pointer is tested before its picture is read. The
    // preferences below are read on each draw, so a changed name or avatar shows without
    // rebuilding the badge.
    LevelManager* levels = LevelManager::instance;
    if (levels && levels->playerAvatar) {
        // The scale makes a sprite one unit across fill the disc inside the 6 unit gold rim: a 150
        // wide badge has R = 75 and a picture 138 across.
        Renderer::TransformScope s(r, r.transform() * engine::Affine2::TRS(c, 0, {2 * (R - 6), 2 * (R - 6)}));
        engine::DrawSprite(r, *levels->playerAvatar);
        return;
    }
    int index = platform::PlayerPrefs::GetInt("avatar", 0);
    int n = static_cast<int>(std::size(kAvatarColors));
    // Adding n before the second remainder keeps the index in range for negative values too: with
    // six colours, -1 gives 5 and 7 gives 1.
    r.FillCircle(c, R - 6, kAvatarColors[((index % n) + n) % n]);
    std::string name = platform::PlayerPrefs::GetString("name");
    // Only a single-byte first character can be cut off with substr. In UTF-8 a byte of 0x80 or
    // more belongs to a longer character, and taking it alone would give broken text. The cast
    // matters because plain char may be signed, which would make such bytes negative and let them
    // pass.
    if (!name.empty() && static_cast<unsigned char>(name[0]) < 0x80) {
        r.DrawText(name.substr(0, 1), c, R * 0.95f, Color::white(), engine::TextAlign::Center, true);
        return;
    }
    // No name (or one that does not start with a plain letter): a head and shoulders.
    constexpr Color kFigure = Color::Rgb(236, 244, 248);
    // The head reaches down to 0.11 R below the centre and the shoulders rise to 0.1 R below it,
    // so the two shapes just touch.
    r.FillCircle({c.x, c.y + R * 0.22f}, R * 0.33f, kFigure);
    r.FillPie({c.x, c.y - R * 0.7f}, R * 0.6f, 0, 180, kFigure);
}

// The figure is laid out for a rect 200 high and scaled by s, so the 230 high slot on the
// game-over panel gives 1.15. Handles are drawn first so that the cup covers their inner halves.
void DrawTrophy(Renderer& r, const Rect& rect) {
    Vector2 c = rect.center();
    float s = rect.height / 200;
    Color gold = look::kGold, dark = Color::Rgb(190, 130, 30);
    r.FillSoftCircle(c, 120 * s, Color::Rgb(255, 220, 120, 110));
    r.StrokeCircle({c.x - 52 * s, c.y + 38 * s}, 26 * s, 10 * s, dark);
    r.StrokeCircle({c.x + 52 * s, c.y + 38 * s}, 26 * s, 10 * s, dark);
    r.FillConvexPolygon({{c.x - 60 * s, c.y + 80 * s},
                         {c.x + 60 * s, c.y + 80 * s},
                         {c.x + 40 * s, c.y},
                         {c.x - 40 * s, c.y}},
                        gold);
    r.FillCircle({c.x, c.y}, 40 * s, gold);
    r.FillRect(Rect::FromCenter({c.x, c.y - 46 * s}, {18 * s, 40 * s}), dark);
    r.FillRoundedRect(Rect::FromCenter({c.x, c.y - 74 * s}, {84 * s, 22 * s}), 6 * s, gold);
    look::DrawSuit(r, Suit::SPADE, {c.x, c.y + 34 * s}, 44 * s, Color::Rgb(150, 96, 20));
}

void DrawCoin(Renderer& r, const Rect& rect) {
    Vector2 c = rect.center();
    float R = rect.height / 2;
    r.FillCircle(c, R, Color::Rgb(190, 130, 30));
    r.FillCircle(c, R * 0.82f, look::kGold);
    r.StrokeCircle(c, R * 0.56f, R * 0.1f, Color::Rgb(190, 130, 30));
}

// Ten points, 36 degrees apart, start at the top and alternate between R and 0.45 R: i = 0 is a
// tip at 90 degrees, i = 1 a notch at 126. The outline is concave, so it needs FillPolygon rather
// than the convex fill.
void DrawStar(Renderer& r, const Rect& rect) {
    Vector2 c = rect.center();
    float R = rect.height / 2;
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = (90 + 36 * i) * engine::kDeg2Rad, rr = i % 2 ? R * 0.45f : R;
        pts.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
    }
    r.FillPolygon(pts, kTeal);
}

// For decoration only: the image takes no touches, so it cannot block a button or card under it.
// The draw function gets the element's rect and must derive its sizes from that.
ui::Image& Picture(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                   std::function<void(Renderer&, const Rect&)> draw) {
    GameObject& o = Node(parent, name, anchor, pos, size);
    auto& img = o.AddComponent<ui::Image>();
    img.shape = ui::Image::Shape::Custom;
    img.customDraw = std::move(draw);
    img.raycastTarget = false;
    return img;
}

// Click handlers here and in the other builders hold gm by reference, so the GameManager has to
// outlive the canvas.
void BuildTopBar(GameObject& canvas, GameManager& gm) {
    GameObject& bar = ui::CreateUIObject("TopBar", canvas);
    bar.GetComponent<ui::RectTransform>()->Place(kTop, {0, 0}, {1080, 150});
    Box(bar, Color::Rgb(4, 34, 40, 210), 0).raycastTarget = false;
    Picture(bar, "ComputerAvatar", kTopLeft, {30, -20}, {110, 110}, DrawComputerBadge);
    Localized(Label(bar, "ComputerName", kTopLeft, {160, -22}, {400, 60}, "", 44, Color::white(), true,
                    ui::TextAnchor::MiddleLeft),
              "cards_computer");
    // Left empty here; GameManager writes the count through this pointer.
    gm.computerCardsText = &Label(bar, "ComputerCards", kTopLeft, {160, -80}, {400, 50}, "", 36, look::kGold,
                                  false, ui::TextAnchor::MiddleLeft);
    MakeButton(
        bar, "QuitButton", kTopRight, {-30, -32}, {210, 86}, cardtext::kQuit, [&gm] { gm.showQuitDialog(); },
        Color::Rgb(230, 236, 236));
}

void BuildTrickSide(GameObject& canvas, GameManager& gm) {
    // The player's badge left of the trick, the DEAL button right of it.
    Vector2 badge = FromWorld({-1.95f, 1.75f});
    // The badge is placed from table coordinates, so it keeps its position beside the trick if
    // kUnit follows a change of the camera.
    Picture(canvas, "PlayerAvatar", kCentre, badge, {150, 150}, DrawPlayerBadge);
    // The name is read once, when the HUD is built. The label gets no localizer, since that would
    // replace the player's own name with a fixed text.
    std::string name = platform::PlayerPrefs::GetString("name");
    auto& you = Label(canvas, "PlayerName", kCentre, badge + Vector2{0, -115}, {300, 56},
                      name.empty() ? cardtext::Get(cardtext::kYou) : name, 38, Color::white(), true);
    you.wrap = false;
    you.gameObject().AddComponent<ui::TextFit>().padding = 0;
    // The button spans 249.2 to 365.2 above the canvas centre. The deal help and its pointer are
    // positioned around these numbers, so move them together.
    gm.dealButton = &MakeButton(canvas, "DealButton", kCentre, FromWorld({1.95f, 1.6f}), {250, 116},
                                "cards_deal", [&gm] { gm.pushUserCard(); });

    GameObject& note = Node(canvas, "NotePanel", kCentre, FromWorld({0, 0.42f}), {960, 150});
    // The note lies over the table during play, so its box must let touches through to the cards.
    Box(note, Color::Rgb(4, 30, 36, 225), 40, Color::Rgb(242, 190, 60, 160), 3).raycastTarget = false;
    gm.noteText = &Label(note, "Text", kCentre, {0, 0}, {920, 140}, "", 40, Color::white());
    note.SetActive(false);
    // GameManager needs both pointers: the text to change the words and the panel to show or hide
    // them.
    gm.notePanel = &note;
}

void BuildHelp(GameObject& canvas, GameManager& gm) {
    // The introduction is two separate panels, not one with changing text. The first button leads
    // on through NextButtonHelpClicked and the second ends with BeginClicked.
    gm.introPanel = HelpPanel(canvas, "IntroHelp", "cards_help_intro_title", "cards_help_intro_1",
                              "cards_next", [&gm] { gm.NextButtonHelpClicked(); }, {0, 80}, {940, 900});
    gm.introPanelPage2 = HelpPanel(canvas, "IntroHelp2", "cards_help_intro_title", "cards_help_intro_2",
                                   "cards_begin", [&gm] { gm.BeginClicked(); }, {0, 80}, {940, 900});
    // The hand help leaves the columns in view below it.
    gm.cardHelpPanel = HelpPanel(canvas, "CardHelp", "cards_help_cards_title", "cards_help_cards",
                                 "common_ok", [&gm] { gm.OKCardHelpClick(); }, {0, 420}, {920, 580});
    // At 420 up and 580 high the box covers 130 to 710 above the centre, leaving the lower half of
    // the screen uncovered.
    gm.aceHelpPanel = HelpPanel(canvas, "AceHelp", "cards_help_ace_title", "cards_help_ace", "common_ok",
                                [&gm] { gm.OKCardAceHelpClick(); }, {0, 420}, {920, 580});
    // With its centre at -80 and a height of 600, the box tops out at 220, which is 29 units below
    // the DEAL button. A taller box or a higher position would cover the button being explained.
    gm.dealButtonHelpPanel =
        HelpPanel(canvas, "DealButtonHelp", "cards_help_deal_title", "cards_help_deal", "common_ok",
                  [&gm] { gm.OKDealButtonHelpClicked(); }, {0, -80}, {920, 600});
    // Points up at the DEAL button from the help below it.
    Picture(*gm.dealButtonHelpPanel.panel, "Pointer", kCentre, FromWorld({1.95f, 1.6f}), {330, 200},
            [](Renderer& r, const Rect& rect) {
                // The frame is 290 by 150 around a 250 by 116 button, and the triangle's tip sits
                // just under it. The picture is a child of the dimmed root, so it shows and hides
                // with this help and shares the canvas centre.
                Vector2 c = rect.center();
                r.StrokeRoundedRect(Rect::FromCenter(c, {290, 150}), 70, 8, look::kGold);
                r.FillTriangle({c.x - 30, c.y - 122}, {c.x + 30, c.y - 122}, {c.x, c.y - 84}, look::kGold);
            });
    gm.userTurnHelpPanel =
        HelpPanel(canvas, "UserTurnHelp", "cards_help_user_turn_title", "cards_help_user_turn", "common_ok",
                  [&gm] { gm.UserTurnOkClicked(); }, {0, -60}, {920, 580});
    gm.hitHelpPanel = HelpPanel(canvas, "HitHelp", "cards_help_hit_title", "cards_help_hit", "common_ok",
                                [&gm] { gm.HitHelpOkClicked(); }, {0, -60}, {920, 620});
    gm.opponentHitHelpPanel =
        HelpPanel(canvas, "OpponentHitHelp", "cards_help_opponent_hit_title", "cards_help_opponent_hit",
                  "common_ok", [&gm] { gm.OpponentHitClicked(); }, {0, -60}, {920, 580});
    // These three explain things that are visible behind them, so their dim drops from alpha 150
    // to 90. Only the colour changes, and the root still catches touches.
    for (GameManager::Panel* p : {&gm.cardHelpPanel, &gm.aceHelpPanel, &gm.dealButtonHelpPanel})
        p->panel->GetComponent<ui::Image>()->SetColor(Color::Rgb(0, 0, 0, 90));
}

void BuildDialogs(GameObject& canvas, GameManager& gm) {
    GameObject& dialog = PanelBox(canvas, "DealDialog", {0, 0}, {940, 440});
    // The message is written by GameManager before each use, so there is no text id here.
    gm.dealDialogText = &Label(dialog, "Text", kTop, {0, -50}, {860, 190}, "", 42, Color::white());
    gm.dealDialogText->fontFamily = kSymbolFont;
    // The pair holds the dimmed root to switch on and the button that answers the message, in the
    // same form HelpPanel returns.
    gm.dealDialog = {&dialog.transform().parent()->gameObject(),
                     &MakeButton(dialog, "Button", {0.5f, 0}, {0, 85}, {300, 104}, "common_ok",
                                 [&gm] { gm.OKDealDialogClick(); })};

    GameObject& quit = PanelBox(canvas, "QuitDialog", {0, 0}, {860, 500});
    gm.quitText = &Label(quit, "Text", kCentre, {0, 80}, {800, 220}, "", 50, Color::white(), true);
    // The last argument marks the caption as set by code, which lets GameManager reword it through
    // quitButtonText. The cancel button below keeps a localized caption.
    ui::Button& leave = MakeButton(
        quit, "QuitYes", {0.5f, 0}, {-200, 100}, {320, 110}, cardtext::kQuit, [&gm] { gm.GoBackToMenu(); },
        Color::Rgb(220, 80, 70), Color::white(), true);
    // MakeButton returns only the button, so its caption has to be looked up among the children.
    gm.quitButtonText = leave.gameObject().GetComponentInChildren<ui::Text>(true);
    MakeButton(quit, "QuitNo", {0.5f, 0}, {200, 100}, {320, 110}, "cards_cancel", [&gm] { gm.CancelQuit(); });
    gm.quitDialog = {&quit.transform().parent()->gameObject(), &leave};
}

void BuildEnd(GameObject& canvas, GameManager& gm) {
    // This is a plain node rather than a PanelBox: the win banner has no dim, and its glow picture
    // takes no touches.
    GameObject& win = Node(canvas, "WinPanel", kCentre, FromWorld({0, 0.5f}), {900, 260});
    Picture(win, "Glow", kCentre, {0, 0}, {900, 260}, [](Renderer& r, const Rect& rect) {
        r.FillSoftCircle(rect.center(), 420, Color::Rgb(255, 210, 90, 120));
        r.FillRoundedRect(Rect::FromCenter(rect.center(), {820, 200}), 100, Color::Rgb(16, 40, 48, 230));
        r.StrokeRoundedRect(Rect::FromCenter(rect.center(), {820, 200}), 100, 6, look::kGold);
    });
    Localized(Label(win, "Text", kCentre, {0, 0}, {800, 180}, "", 104, look::kGold, true), "cards_you_win");
    win.SetActive(false);
    gm.winPanel = &win;

    // From the top of the 1240 high box the rows are: title 100 to 210, trophy 225 to 455, avatar
    // 525 to 695, rewards 735 to 905, buttons 1010 to 1130. Check the neighbours before changing
    // any one of them.
    GameObject& box = PanelBox(canvas, "GameOverPanel", {0, 40}, {920, 1240});
    gm.gameOverPanel = &box.transform().parent()->gameObject();
    gm.gameOverTitle = &Label(box, "Title", kTop, {0, -100}, {840, 110}, "", 80, look::kGold, true);
    // The trophy shares its anchor, offset and size with LostCards below. GameManager gets a
    // pointer to the trophy, while the cards test playerWon themselves on each draw.
    GameObject& trophy = Node(box, "Trophy", kTop, {0, -225}, {230, 230});
    trophy.AddComponent<ui::Image>().shape = ui::Image::Shape::Custom;
    trophy.GetComponent<ui::Image>()->customDraw = DrawTrophy;
    trophy.GetComponent<ui::Image>()->raycastTarget = false;
    gm.trophy = &trophy;
    // Without a trophy the slot shows the computer's fanned cards.
    Picture(box, "LostCards", kTop, {0, -225}, {230, 230}, [&gm](Renderer& r, const Rect& rect) {
        if (gm.playerWon) return;
        // The sprite is made once, on the first draw that needs it, and then reused.
        static const engine::Sprite back = look::CardBack();
        // The middle card stays upright at the centre. The outer two move 42 units sideways, drop
        // 8 and turn 14 degrees in opposite directions, which spreads them into a fan.
        for (int i = -1; i <= 1; ++i) {
            Vector2 at = rect.center() + Vector2{i * 42.0f, -8.0f * std::abs(i)};
            Renderer::TransformScope s(r, r.transform() * engine::Affine2::TRS(at, -14.0f * i, {104, 104}));
            engine::DrawSprite(r, back);
        }
    });
    Picture(box, "Avatar", kCentre, {-250, 10}, {170, 170}, DrawPlayerBadge);
    gm.playerNameText = &Label(box, "Name", kCentre, {90, 10}, {460, 90}, "", 54, Color::white(), true,
                               ui::TextAnchor::MiddleLeft);
    gm.playerNameText->wrap = false;
    gm.playerNameText->gameObject().AddComponent<ui::TextFit>().padding = 0;
    GameObject& rewards = Node(box, "Rewards", kCentre, {0, -200}, {760, 170});
    Box(rewards, Color::Rgb(6, 28, 34, 230), 30).raycastTarget = false;
    // The row is measured from the left edge of the 760 wide strip: coin 90 to 166, amount from
    // 185, star 440 to 516, XP 535 to 740.
    Picture(rewards, "Coin", {0, 0.5f}, {90, 0}, {76, 76}, DrawCoin);
    gm.coinsText = &Label(rewards, "Coins", {0, 0.5f}, {185, 0}, {260, 80}, "", 48, look::kGold, true,
                          ui::TextAnchor::MiddleLeft);
    Picture(rewards, "Star", {0, 0.5f}, {440, 0}, {76, 76}, DrawStar);
    gm.xpText = &Label(rewards, "Xp", {0, 0.5f}, {535, 0}, {205, 80}, "", 48, kTeal, true,
                       ui::TextAnchor::MiddleLeft);
    // Amounts can grow long, so they stay on one line and TextFit handles the width. Wrapping
    // would push digits out of the row.
    for (ui::Text* amount : {gm.coinsText, gm.xpText}) {
        amount->wrap = false;
        amount->gameObject().AddComponent<ui::TextFit>().padding = 0;
    }
    // Runs the same GoBackToMenu as the quit dialog, but without asking first.
    gm.homeButton = &MakeButton(
        box, "HomeButton", {0.5f, 0}, {-210, 110}, {340, 120}, "cards_home", [&gm] { gm.GoBackToMenu(); },
        Color::Rgb(230, 236, 236));
    gm.replayButton = &MakeButton(box, "ReplayButton", {0.5f, 0}, {210, 110}, {340, 120}, "cards_replay",
                                  [&gm] { gm.ReplayClicked(); });
}
}  // namespace

// Call this before GameManager uses its HUD fields: the builders fill its panel, text and button
// pointers. All of them hang their objects under one canvas. Afterwards the dialogs, help panels,
// note and win banner exist but are inactive, and it is up to GameManager to show them.
void BuildCardGameHud(engine::Scene& /*scene*/, GameManager& gm) {
    GameObject& canvas = ui::CreateCanvas("Canvas");
    BuildTopBar(canvas, gm);
    BuildTrickSide(canvas, gm);
    BuildHelp(canvas, gm);
    BuildDialogs(canvas, gm);
    BuildEnd(canvas, gm);
}

}  // namespace game
