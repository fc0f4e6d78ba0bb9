/*
 * Builds the game's widgets out of engine UI objects. Small helpers make a child node and put an
 * image, text or button on it; pills, dialogs, pages, chips and scroll areas are assembled from
 * those helpers. Each function attaches what it makes to the object it is given and returns the
 * part a caller is likely to change. Many backgrounds are painted by draw callbacks, while small
 * private components move pressed faces, pop panels in and turn spinners. Dialogs and pages come
 * back inactive, and activating their root shows them.
 */
#include "game/presentation/UiKit.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextFit.h"
#include "game/text/TextLocalizer.h"

namespace game::kit {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Renderer;
using engine::Vector2;
using namespace engine::ui;
namespace p = palette;

namespace {

// `face` is the raised front, `shade` the base that shows below it, and `text` colours both
// caption and icon.
struct Colors {
    Color face, shade, text;
};

Colors ColorsOf(Style style) {
    switch (style) {
        case Style::Gold:
            return {p::kGold, p::kGoldDark, p::kInk};
        case Style::Green:
            return {p::kGreen, Color::Rgb(30, 120, 60), Color::Rgb(12, 46, 24)};
        case Style::Teal:
            return {p::kCardLight, Color::Rgb(12, 52, 60), p::kCream};
        case Style::Red:
            return {p::kRed, Color::Rgb(140, 34, 28), p::kCream};
        case Style::Cream:
            return {p::kCream, Color::Rgb(170, 150, 116), p::kInk};
    }
    // For a value outside the enum, the gold look.
    return {p::kGold, p::kGoldDark, p::kInk};
}

constexpr float kLift = 10;  // canvas units the face stands above its base

// Keeps a button's face (its label and icon) sunk while the button is held.
class PressLift : public engine::Component {
  public:
    Button* button = nullptr;
    RectTransform* face = nullptr;
    float up = 0, down = -kLift;  // the face's offset at rest and while held
    // Writes the face's y every frame, so a position set on the face elsewhere does not last;
    // change `up` and `down` instead.
    void LateUpdate() override {
        if (button && face) face->anchoredPosition.y = button->isPressed() ? down : up;
    }
};

// Shrinks its object a little while its button is held and springs back when let go, so a big
// card answers the finger the way a pressed pill does.
class PressScale : public engine::Component {
  public:
    Button* button = nullptr;
    float pressed = 0.96f;
    void LateUpdate() override {
        if (!button) return;
        // The speed below grows with the depth of the press, so any depth takes the same time: for
        // 0.96 the distance is 0.04 at 0.48 per second, a twelfth of a second.
        float target = button->isPressed() ? pressed : 1.0f;
        float now = transform().localScale().x;
        // About a tenth of a second from one to the other.
        now = engine::MoveTowards(now, target, (1.0f - pressed) * 12.0f * engine::Time::deltaTime());
        // Sets x and y alike, from x, and heads for 1 at rest, so the object cannot keep another
        // resting scale.
        transform().SetLocalScale({now, now, 1});
    }
};

// Plays the pop-in clip every time its panel is shown.
class PopIn : public engine::Component {
  public:
    void OnEnable() override {
        // The name must match the clip added by MakeModal and PopInOnShow. A panel without an
        // Animator simply appears.
        if (auto* anim = GetComponent<Animator>()) anim->Play("Popup");
    }
};

// Turns its object while shown.
class Spin : public engine::Component {
  public:
    // Scaled by the frame time, so the turning speed does not depend on the frame rate.
    void Update() override { transform().Rotate(-300 * engine::Time::deltaTime()); }
};

// The button on `obj` and the face child its label sits on; the face sinks while it is held.
RectTransform& PressableFace(GameObject& obj, std::function<void()> onClick, float bottom, float up,
                             float down) {
    // The button goes on `obj` itself, while the label and icon go on the returned face, so only
    // they move and the area that takes the press stays put.
    auto& button = MakeButton(obj, std::move(onClick));
    button.pressedColor = Color::white();  // the face sinks instead of darkening
    GameObject& face = Fill(obj, "Face", 0, bottom, 0, 0);
    auto& lift = obj.AddComponent<PressLift>();
    lift.button = &button;
    lift.face = face.GetComponent<RectTransform>();
    lift.up = up;
    lift.down = down;
    return *lift.face;
}

}  // namespace

void LocalizeLabel(Text& label, const std::string& id) {
    // An id that is empty or starts with '#' marks text that is not translated. A label without
    // text gets no localizer either, so the text has to be set before this call.
    if (id.empty() || id[0] == '#' || label.text.empty()) return;
    label.gameObject().AddComponent<TextLocalizer>(id);
}

GameObject& Node(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                 Vector2 size) {
    GameObject& obj = CreateUIObject(name, parent);
    auto* rt = obj.GetComponent<RectTransform>();
    rt->Place(anchor, position, size);
    // With the pivot in the middle, `position` runs from the anchor to the node's centre. A title
    // band 130 high, anchored to the top at y -65, therefore lies flush with the top edge.
    rt->pivot = {0.5f, 0.5f};
    return obj;
}

GameObject& Fill(GameObject& parent, const std::string& name, float left, float bottom, float right,
                 float top) {
    GameObject& obj = CreateUIObject(name, parent);
    // The four numbers are insets from the parent's edges, so the child follows the parent's size.
    obj.GetComponent<RectTransform>()->Stretch(left, bottom, right, top);
    return obj;
}

Image& RoundRect(GameObject& obj, Color color, float corner) {
    auto& img = obj.AddComponent<Image>();
    img.shape = corner > 0 ? Image::Shape::RoundedRect : Image::Shape::Rect;
    img.cornerRadius = corner;
    img.SetColor(color);
    return img;
}

Image& Card(GameObject& obj, Color body, float corner, Color outline) {
    auto& img = obj.AddComponent<Image>();
    img.shape = Image::Shape::Custom;
    // The colours and corner are captured by value because the callback runs at draw time, long
    // after this call has returned.
    img.customDraw = [body, corner, outline](Renderer& r, const Rect& rect) {
        // The shadow is shifted 4 right and 12 down, outside the card's own rectangle, so a mask
        // set tightly around the card would cut it off.
        r.FillRoundedRect({rect.x + 4, rect.y - 12, rect.width, rect.height}, corner,
                          Color::Rgb(0, 0, 0, 70));
        // A darker base under a lighter face: the card's thickness shows along its bottom edge.
        r.FillRoundedRect(rect, corner, Color::Lerp(body, Color::black(), 0.3f));
        r.FillRoundedRect({rect.x, rect.y + 8, rect.width, rect.height - 8}, corner, body);
        // A fully transparent outline means no border.
        if (outline.a > 0)
            r.StrokeRoundedRect({rect.x, rect.y + 8, rect.width, rect.height - 8}, corner, 3, outline);
    };
    return img;
}

Text& Label(GameObject& obj, const std::string& id, const std::string& english, LabelStyle style) {
    auto& t = obj.AddComponent<Text>();
    t.text = english;
    t.fontSize = style.size;
    t.SetColor(style.color);
    t.alignment = style.align;
    t.bold = style.bold;
    // Comes after the text is set, because LocalizeLabel skips a label that has none.
    LocalizeLabel(t, id);
    return t;
}

Text& LabelAt(GameObject& parent, const std::string& id, const std::string& english, Vector2 anchor,
              Vector2 position, Vector2 size, LabelStyle style) {
    // The '#' is left out of the object's name: "#score" gives "Label score".
    const std::string name = !id.empty() && id[0] == '#' ? id.substr(1) : id;
    return Label(Node(parent, "Label " + name, anchor, position, size), id, english, style);
}

Image& IconAt(GameObject& parent, Icon icon, Vector2 anchor, Vector2 position, float side, Color color) {
    GameObject& obj = Node(parent, "Icon", anchor, position, {side, side});
    auto& img = obj.AddComponent<Image>();
    img.SetSprite(IconSprite(icon, color));
    // Lets a press through to the button the icon is drawn on.
    img.raycastTarget = false;
    return img;
}

Image& PictureAt(GameObject& parent, const std::string& name, const engine::Sprite& picture, Vector2 anchor,
                 Vector2 position, Vector2 size) {
    GameObject& obj = Node(parent, name, anchor, position, size);
    auto& img = obj.AddComponent<Image>();
    img.SetSprite(picture);
    img.raycastTarget = false;
    return img;
}

Button& MakeButton(GameObject& obj, std::function<void()> onClick) {
    auto& b = obj.AddComponent<Button>();
    b.pressedColor = Color::Rgb(215, 215, 215);
    // Without a callback the button still shows presses but has no listener; one can be added
    // later through the returned reference.
    if (onClick) b.onClick.AddListener(std::move(onClick));
    return b;
}

// Call this after the card has its Button: it is looked up once here, and without one the scaling
// does nothing.
void PressScaleOf(GameObject& card, float pressed) {
    auto& scale = card.AddComponent<PressScale>();
    scale.button = card.GetComponent<Button>();
    scale.pressed = pressed;
}

Button& PillButton(GameObject& parent, const std::string& name, const std::string& id,
                   const std::string& english, Vector2 anchor, Vector2 position, Vector2 size, Style style,
                   std::function<void()> onClick, std::optional<Icon> icon) {
    GameObject& obj = Node(parent, name, anchor, position, size);
    const Colors c = ColorsOf(style);
    auto& img = obj.AddComponent<Image>();
    img.shape = Image::Shape::Custom;
    GameObject* self = &obj;
    // The button is looked up at draw time because PressableFace adds it further down. `self`
    // stays valid, as the image holding this callback belongs to that same object.
    img.customDraw = [c, self](Renderer& r, const Rect& rect) {
        auto* b = self->GetComponent<Button>();
        const bool down = b && b->isPressed();
        // Ends are fully round up to a height of 88; taller pills keep a radius of 44.
        const float radius = std::min(rect.height / 2, 44.0f);
        // At rest the face stands 10 above the bottom of the rectangle and the base shows below
        // it. Held, it drops to 0 and leaves just a 2 unit strip of the base.
        const float lift = down ? 0 : kLift;
        r.FillRoundedRect({rect.x, rect.y - 2, rect.width, rect.height - kLift}, radius, c.shade);
        Rect face{rect.x, rect.y + lift, rect.width, rect.height - kLift};
        r.FillRoundedRect(face, radius, c.face);
        // A faint highlight on the upper half of the face; the floor of 4 keeps its corner radius
        // positive on small pills.
        Rect shine{face.x + 10, face.y + face.height * 0.52f, face.width - 20, face.height * 0.4f};
        r.FillRoundedRect(shine, std::max(radius - 10, 4.0f), Color::white().WithAlpha(0.16f));
    };
    GameObject& face = PressableFace(obj, std::move(onClick), kLift, 0, -kLift).gameObject();
    // Text is 0.42 of the height, so 42 for a pill 100 high, and stops growing at 50.
    LabelStyle ls{std::min(size.y * 0.42f, 50.0f), c.text, TextAnchor::MiddleCenter, true};
    if (icon) {
        // The icon near the left end, the label centred in the rest and shrunk to fit it.
        const float side = size.y * 0.5f, inset = std::min(size.x * 0.12f, 60.0f);
        // For a 400 by 100 pill the side is 50 and the inset 48: the icon covers 48 to 98 from the
        // left, and the caption runs from 108 to 28.8 short of the right end.
        IconAt(face, *icon, {0, 0.5f}, {inset + side / 2, 0}, side, c.text);
        const float left = inset + side + 10;
        auto& label = Label(Fill(face, "Caption", left, 0, inset * 0.6f, 0), id, english, ls);
        label.wrap = false;
        label.gameObject().AddComponent<TextFit>().padding = 4;
    } else {
        auto& label = Label(Fill(face, "Caption", 20, 0, 20, 0), id, english, ls);
        // Kept on one line, so a long translation is shrunk rather than broken into two.
        label.wrap = false;
        label.gameObject().AddComponent<TextFit>();
    }
    // PressableFace has added the button by now, so the lookup finds it.
    return *obj.GetComponent<Button>();
}

Button& IconButton(GameObject& parent, const std::string& name, Icon icon, Vector2 anchor, Vector2 position,
                   float side, Style style, std::function<void()> onClick) {
    GameObject& obj = Node(parent, name, anchor, position, {side, side});
    const Colors c = ColorsOf(style);
    auto& img = obj.AddComponent<Image>();
    img.shape = Image::Shape::Custom;
    GameObject* self = &obj;
    img.customDraw = [c, self](Renderer& r, const Rect& rect) {
        auto* b = self->GetComponent<Button>();
        // The face is drawn at lift - 2 from the centre: 4 above it at rest and 2 below it while
        // held.
        const float lift = b && b->isPressed() ? 0 : 6;
        const Vector2 centre = rect.center();
        const float radius = std::min(rect.width, rect.height) / 2 - 3;
        r.FillCircle({centre.x, centre.y - 4}, radius, c.shade);
        r.FillCircle({centre.x, centre.y + lift - 2}, radius - 2, c.face);
        r.FillArc({centre.x, centre.y + lift - 2}, radius * 0.55f, radius - 6, 40, 100,
                  Color::white().WithAlpha(0.18f));
    };
    // The 4 and -2 are the same offsets the callback above draws the face at, so the icon moves
    // together with the circle. Change both places together.
    GameObject& face = PressableFace(obj, std::move(onClick), 0, 4, -2).gameObject();
    IconAt(face, icon, {0.5f, 0.5f}, {0, 0}, side * 0.5f, c.text);
    return *obj.GetComponent<Button>();
}

// The root covers the parent with the dimming image, and the card sits in its middle. Callers put
// their content on `card`, and show or hide the dialog through `root`.
Modal MakeModal(GameObject& parent, const std::string& name, Vector2 size, const std::string& titleId,
                const std::string& title, std::function<void()> onClose) {
    Modal m;
    GameObject& root = Fill(parent, name);
    auto& dim = root.AddComponent<Image>();
    dim.SetColor(Color::Rgb(0, 12, 16, 190));  // takes every touch behind the dialog
    GameObject& card = Node(root, "Card", {0.5f, 0.5f}, {0, 0}, size);
    Card(card, p::kPanel, 44, p::kGold);
    // The title band.
    GameObject& band = Node(card, "TitleBand", {0.5f, 1}, {0, -65}, {size.x, 130});
    auto& bandImg = band.AddComponent<Image>();
    bandImg.shape = Image::Shape::Custom;
    bandImg.raycastTarget = false;
    bandImg.customDraw = [](Renderer& r, const Rect& rect) {
        // Corner 41 and the 3 unit margins fit the band inside the card's corner of 44 and its
        // outline of 3.
        r.FillRoundedRect({rect.x + 3, rect.y, rect.width - 6, rect.height - 3}, 41, Color::Rgb(22, 84, 94));
        // Squares off the band's lower corners, which the rounded shape above would leave open.
        r.FillRect({rect.x + 3, rect.y, rect.width - 6, 40}, Color::Rgb(22, 84, 94));
        r.FillRect({rect.x + 30, rect.y, rect.width - 60, 3}, Color::Rgb(246, 192, 58, 160));
    };
    // The Close button reaches 98 units in from the right edge (50 + 48), so an inset of 110 keeps
    // the title clear of it. The same inset on the left keeps the title centred.
    m.title = &Label(Fill(band, "Title", 110, 0, 110, 0), titleId, title,
                     {56, p::kGold, TextAnchor::MiddleCenter, true});
    m.title->wrap = false;
    m.title->gameObject().AddComponent<TextFit>();
    // Without `onClose` no Close button is made, and the dialog needs another way out.
    if (onClose)
        IconButton(card, "Close", Icon::Close, {1, 1}, {-50, -50}, 96, Style::Red, std::move(onClose));
    auto* anim =
        card.GetComponent<Animator>() ? card.GetComponent<Animator>() : &card.AddComponent<Animator>();
    AnimationClip pop;
    // Grows from 0.86 to full size; OutBack goes slightly past 1 before it settles.
    pop.tweens = {Tween::Scale(0.86f, 1, 0.24f, 0, Ease::OutBack)};
    anim->AddClip("Popup", pop);
    // On the card, not the root, so the dimming layer does not scale with it.
    card.AddComponent<PopIn>();
    // Hidden once everything is built; activating the root later enables the card too and so plays
    // the pop.
    root.SetActive(false);
    m.root = &root;
    m.card = &card;
    return m;
}

// A screen-filling counterpart of MakeModal, with a gradient background, a title bar and no
// pop-in. `card` is here the body area under the bar.
Modal MakePage(GameObject& parent, const std::string& name, const std::string& titleId,
               const std::string& title, std::function<void()> onBack) {
    Modal m;
    GameObject& root = Fill(parent, name);
    auto& bg = root.AddComponent<Image>();
    bg.shape = Image::Shape::Custom;
    bg.customDraw = [](Renderer& r, const Rect& rect) {
        r.FillRectGradient(rect, p::kNight, p::kTeal);
        r.FillSoftCircle({rect.center().x, rect.yMax() - 300}, rect.width, Color::Rgb(40, 130, 140, 60));
    };
    GameObject& bar = CreateUIObject("TitleBar", root);
    // Anchored along the whole top edge with the pivot at its top, so the bar is as wide as the
    // page and hangs 190 units down.
    bar.GetComponent<RectTransform>()->anchorMin = {0, 1};
    bar.GetComponent<RectTransform>()->anchorMax = {1, 1};
    bar.GetComponent<RectTransform>()->pivot = {0.5f, 1};
    bar.GetComponent<RectTransform>()->sizeDelta = {0, 190};
    auto& barImg = bar.AddComponent<Image>();
    barImg.shape = Image::Shape::Custom;
    barImg.customDraw = [](Renderer& r, const Rect& rect) {
        r.FillRect(rect, Color::Rgb(8, 40, 46, 235));
        r.FillRect({rect.x, rect.y, rect.width, 4}, Color::Rgb(246, 192, 58, 170));
    };
    m.title = &LabelAt(bar, titleId, title, {0.5f, 0.5f}, {0, 0}, {700, 120},
                       {64, p::kGold, TextAnchor::MiddleCenter, true});
    m.title->wrap = false;
    m.title->gameObject().AddComponent<TextFit>();
    if (onBack) IconButton(bar, "Back", Icon::Back, {0, 0.5f}, {80, 0}, 110, Style::Teal, std::move(onBack));
    // The top inset equals the bar's height of 190; the two must change together or the body
    // slides under the bar or leaves a gap.
    m.card = &Fill(root, "Body", 0, 0, 0, 190);
    root.SetActive(false);
    m.root = &root;
    return m;
}

// Returns the amount label, which starts empty and is for the caller to fill.
Text& CurrencyChip(GameObject& parent, const std::string& name, Icon icon, Vector2 anchor, Vector2 position,
                   Vector2 size, std::function<void()> onPlus) {
    GameObject& chip = Node(parent, name, anchor, position, size);
    auto& img = chip.AddComponent<Image>();
    img.shape = Image::Shape::Custom;
    img.customDraw = [](Renderer& r, const Rect& rect) {
        r.FillRoundedRect(rect, rect.height / 2, Color::Rgb(0, 0, 0, 110));
        r.StrokeRoundedRect(rect, rect.height / 2, 3, Color::Rgb(255, 255, 255, 40));
    };
    const float h = size.y;
    IconAt(chip, icon, {0, 0.5f}, {h * 0.5f, 0}, h * 1.05f, Color::white());
    // The empty text keeps LocalizeLabel from attaching a localizer, so the id merely names the
    // node. For a 300 by 80 chip the label covers 80 to 228 and the plus button about 230 to 298,
    // so they do not meet.
    auto& label = LabelAt(chip, name + "Amount", "", {0, 0.5f}, {h * 1.0f + (size.x - h * 1.9f) / 2, 0},
                          {size.x - h * 1.9f, h}, {h * 0.47f, p::kCream, TextAnchor::MiddleCenter, true});
    label.wrap = false;
    if (onPlus)
        IconButton(chip, "Plus", Icon::Plus, {1, 0.5f}, {-h * 0.45f, 0}, h * 0.86f, Style::Green,
                   std::move(onPlus));
    return label;
}

// Returns the content, not the view: rows go in there. `height` is the content's full height, so
// it has to cover the rows or the last ones cannot be scrolled to.
GameObject& ScrollArea(GameObject& parent, const std::string& name, float left, float bottom, float right,
                       float top, float height) {
    GameObject& view = Fill(parent, name, left, bottom, right, top);
    // Cuts off rows that stick out of the view.
    view.AddComponent<RectMask>();
    view.AddComponent<Image>().SetColor(Color::Rgb(0, 0, 0, 1));  // catches the finger between rows
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = CreateUIObject("Content", view);
    auto* crt = content.GetComponent<RectTransform>();
    // Pinned to the view's top edge with the pivot at its top, so the list starts at its first row
    // and a greater height extends it downwards.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, height};
    scroll.content = crt;
    return content;
}

namespace {
// Drawn in its own small units, with the pill 1 wide and 0.5 high, so the image showing it sets
// the real size.
engine::Sprite SwitchPicture(bool on) {
    engine::Sprite s = engine::Sprite::Custom(on ? "switchOn" : "switchOff", [on](Renderer& r) {
        const Rect pill = Rect::FromCenter({0, 0}, {1.0f, 0.5f});
        r.FillRoundedRect({pill.x, pill.y - 0.03f, pill.width, pill.height}, 0.25f, Color::Rgb(0, 0, 0, 90));
        r.FillRoundedRect(pill, 0.25f, on ? p::kGreen : Color::Rgb(70, 92, 96));
        // The knob's centre is a quarter off the middle; with radius 0.2 it keeps a margin of 0.05
        // to the pill's end.
        const float x = on ? 0.25f : -0.25f;
        r.FillCircle({x, -0.02f}, 0.21f, Color::Rgb(0, 0, 0, 60));
        r.FillCircle({x, 0}, 0.2f, p::kCream);
    });
    // A little larger than the pill to make room for the shadow, which reaches 0.28 below the
    // centre, half of 0.56.
    s.size = {1.05f, 0.56f};
    return s;
}
}  // namespace

engine::Sprite SwitchOn() {
    return SwitchPicture(true);
}
engine::Sprite SwitchOff() {
    return SwitchPicture(false);
}

// Returns the turning object, so a caller can hide it when the wait is over.
GameObject& Spinner(GameObject& parent, Vector2 anchor, Vector2 position, float side) {
    auto& img = IconAt(parent, Icon::Spinner, anchor, position, side, p::kGold);
    img.gameObject().AddComponent<Spin>();
    return img.gameObject();
}

// Call once per panel, since each call adds another PopIn. A card from MakeModal already has its
// own.
void PopInOnShow(GameObject& panel) {
    // An Animator already on the panel is reused, so the new clip joins the ones it has.
    auto* anim =
        panel.GetComponent<Animator>() ? panel.GetComponent<Animator>() : &panel.AddComponent<Animator>();
    AnimationClip pop;
    pop.tweens = {Tween::Scale(0.9f, 1, 0.22f, 0, Ease::OutBack)};
    anim->AddClip("Popup", pop);
    panel.AddComponent<PopIn>();
}

}  // namespace game::kit
