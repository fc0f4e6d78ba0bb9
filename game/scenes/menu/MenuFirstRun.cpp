// The first-run cover (intro pages and the name page), the profile editor and the
// existing-player reward.
#include <array>

#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextFit.h"
#include "game/menu/CreateProfile.h"
#include "game/presentation/AvatarArt.h"
#include "game/presentation/OpenHyperlink.h"
#include "game/text/InputFieldManager.h"
#include "game/text/LocalizationManager.h"
#include "game/text/KeyboardLanguageDetector.h"
#include "game/scenes/menu/MenuArt.h"
#include "game/scenes/menu/MenuParts.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game::menu_scene {

namespace {

// A name field: a dark rounded box, the typed text and a placeholder. Only letters and digits get
// in, and `lifted` (the panel behind it) rises while the on-screen keyboard is open.
InputField& Field(GameObject& parent, const std::string& name, const std::string& placeholderId,
                  const std::string& placeholder, Vector2 anchor, Vector2 centre, Vector2 size,
                  GameObject& lifted) {
    GameObject& box = kit::Node(parent, name, anchor, centre, size);
    auto& img = box.AddComponent<Image>();
    img.shape = Image::Shape::Custom;
    img.customDraw = [](Renderer& r, const Rect& rect) {
        r.FillRoundedRect(rect, 30, Color::Rgb(4, 24, 28));
        r.StrokeRoundedRect(rect, 30, 4, p::kLine);
    };
    auto& field = box.AddComponent<InputField>();
    // The text and the hint have the same 36-unit side margins, so typing starts where the
    // placeholder stood.
    auto& text = kit::Label(kit::Fill(box, "Text", 36, 0, 36, 0), name + "_text", "",
                            {52, p::kCream, TextAnchor::MiddleLeft, true});
    // A name stays on one line; wrapped text would not fit the height of the box.
    text.wrap = false;
    auto& hint = kit::Label(kit::Fill(box, "Placeholder", 36, 0, 36, 0), placeholderId, placeholder,
                            {46, Color::Rgb(120, 160, 160), TextAnchor::MiddleLeft});
    field.textComponent = &text;
    field.placeholder = &hint;
    // Both the first-run page and the profile editor build their field here, so the same limit of
    // 16 characters holds in both.
    field.characterLimit = 16;
    // The component sits on the same object as the InputField and is given only the panel to lift.
    // The caller must pass an object with a RectTransform that contains this box, or the field
    // would not rise with it.
    box.AddComponent<InputFieldManager>().rectBG = lifted.GetComponent<RectTransform>();
    box.AddComponent<KeyboardLanguageDetector>().inputField = &field;
    return field;
}

}  // namespace

// Builds one full-screen cover with two parts: the swipeable intro and the name page, which starts
// hidden. The login side gets pointers to the cover, the name page, the field and the status line
// and controls what shows. The pager gets the pages and dots.
void BuildFirstRun(MenuContext& c) {
    GameObject& cover = kit::Fill(c.canvas, "LoginPanel");
    auto& bg = cover.AddComponent<Image>();
    bg.shape = Image::Shape::Custom;
    bg.customDraw = [](Renderer& r, const Rect& rect) {
        r.FillRectGradient(rect, p::kNight, Color::Rgb(16, 84, 92));
        r.FillSoftCircle({rect.center().x, rect.yMax() - 700}, 900, Color::Rgb(60, 170, 170, 60));
    };
    c.login.loginPanel = &cover;

    GameObject& title = kit::Node(cover, "Title", {0.5f, 1}, {0, -190}, {1000, 200});
    // The shadow is created first and set off by 6 right and 8 down, so the gold title drawn after
    // it covers all but the edge.
    kit::LabelAt(title, "#first_run_title_shadow", "CARROM", {0.5f, 0.5f}, {6, -8}, {1000, 170},
                 {150, Color::Rgb(60, 30, 10, 200), TextAnchor::MiddleCenter, true});
    kit::LabelAt(title, "#first_run_title", "CARROM", {0.5f, 0.5f}, {0, 0}, {1000, 170},
                 {150, p::kGold, TextAnchor::MiddleCenter, true});
    kit::LabelAt(cover, "first_run_tagline", "The family board game, online", {0.5f, 1}, {0, -320},
                 {1000, 60}, {40, p::kMuted, TextAnchor::MiddleCenter});

    // Intro pages, one per swipe.
    GameObject& window = kit::Node(cover, "CartoonWindow", {0.5f, 1}, {0, -760}, {1080, 760});
    // Clips the pages to the window, so the neighbours show only as far as its edges while they
    // slide.
    window.AddComponent<RectMask>();
    auto& pager = window.AddComponent<CreateProfile>();
    pager.cartoonWindow = window.GetComponent<RectTransform>();
    struct Page {
        const char* id;
        const char* title;
        const char* line;
    };
    const std::array<Page, 3> pages{
        {{"first_run_page1", "Flick the striker", "Pull back, aim, and let go."},
         {"first_run_page2", "Pocket your pieces", "Cover the queen and score them all."},
         {"first_run_page3", "Win coins and strikers", "Beat players at six city tables."}}};
    // The page number picks three things at once: the texts, the drawing made by DrawIntro, and
    // the place in introImages. All pages start at the window's centre, and their spacing is left
    // to the pager.
    for (int i = 0; i < 3; ++i) {
        GameObject& page =
            kit::Node(window, std::string("Page ") + pages[i].id, {0.5f, 0.5f}, {0, 0}, {560, 620});
        kit::Card(page, Color::Rgb(18, 70, 80), 44, Color::Rgb(80, 160, 160)).raycastTarget = false;
        GameObject& art = kit::Node(page, "Art", {0.5f, 1}, {0, -220}, {400, 400});
        auto& img = art.AddComponent<Image>();
        img.shape = Image::Shape::Custom;
        img.raycastTarget = false;
        // The number is captured by value, since the drawing runs after the loop has ended.
        img.customDraw = [i](Renderer& r, const Rect& rect) { menu_art::DrawIntro(r, rect, i); };
        // This title is the page's own label and hides the cover's Title node of the same name
        // until the end of the loop body.
        auto& title = kit::LabelAt(page, pages[i].id, pages[i].title, {0.5f, 0}, {0, 150}, {540, 60},
                                   {44, p::kGold, TextAnchor::MiddleCenter, true});
        title.wrap = false;  // one line, smaller where a language needs the room
        title.gameObject().AddComponent<TextFit>().padding = 4;
        kit::LabelAt(page, std::string(pages[i].id) + "_sub", pages[i].line, {0.5f, 0}, {0, 75}, {500, 90},
                     {30, p::kCream, TextAnchor::MiddleCenter});
        pager.introImages.push_back(page.GetComponent<RectTransform>());
    }
    pager.spaceBetweenProfileImages = -440;  // pages overlap so the neighbours peek in
    GameObject& dots = kit::Node(cover, "PageDots", {0.5f, 1}, {0, -1165}, {160, 24});
    // One dot for each page, at x -40, 0 and 40, pushed in page order so that pageDots and
    // introImages share their indexes. All are built alike; showing the current page is up to the
    // pager.
    for (int i = 0; i < 3; ++i) {
        GameObject& d = kit::Node(dots, "Dot", {0.5f, 0.5f}, {-40.0f + 40 * i, 0}, {22, 22});
        auto& img = d.AddComponent<Image>();
        img.shape = Image::Shape::Circle;
        img.SetColor(p::kGold);
        img.raycastTarget = false;
        pager.pageDots.push_back(&img);
    }

    // The name page.
    GameObject& namePage = kit::Node(cover, "JsonFulsePannel", {0.5f, 0}, {0, 400}, {960, 560});
    kit::Card(namePage, p::kPanel, 44, p::kGold);
    kit::LabelAt(namePage, "first_run_ask_name", "What should we call you?", {0.5f, 1}, {0, -75}, {880, 70},
                 {46, p::kCream, TextAnchor::MiddleCenter, true});
    // The name page is both the parent and the panel to lift, so the whole card rises with the
    // keyboard and the button stays next to the field.
    auto& field = Field(namePage, "JsonName", "first_run_name_placeholder", "Your name", {0.5f, 1}, {0, -200},
                        {820, 120}, namePage);
    c.login.JsonName = &field;
    // Blank until the login side has something to report about the name.
    c.login.statusText = &kit::LabelAt(namePage, "first_run_status", "", {0.5f, 1}, {0, -295}, {820, 50},
                                       {32, Color::Rgb(255, 130, 110), TextAnchor::MiddleCenter, true});
    FacebookLogin* login = &c.login;
    kit::PillButton(
        namePage, "Confirm", "first_run_start", "LET'S PLAY", {0.5f, 0}, {0, 110}, {620, 140},
        kit::Style::Green, [login] { login->JsonGestLogButton(); }, Icon::Play);
    // What playing agrees to, with its links.
    // Room for three lines: the Sinhala text needs them.
    GameObject& agreement = kit::Node(cover, "AggrementText", {0.5f, 0}, {0, 60}, {980, 110});
    // No wording is set here. The text hangs on the cover and not on the name page, so it is there
    // during the intro too. It reaches up to 115 from the bottom and the name page starts at 120,
    // so neither can grow without moving the other.
    auto& terms = agreement.AddComponent<Text>();
    terms.fontSize = 28;
    terms.SetColor(p::kMuted);
    // The links need this: without raycasts the text would get no taps for OpenHyperlink to act
    // on.
    terms.raycastTarget = true;
    agreement.AddComponent<OpenHyperlink>();
    c.login.JsonFulsePannel = &namePage;
    // Hidden only once it is fully built and its pointers are stored. The login side brings it up
    // through JsonFulsePannel.
    namePage.SetActive(false);
}

void BuildProfileEditor(MenuContext& c) {
    FacebookLogin* login = &c.login;
    kit::Modal m = kit::MakeModal(c.canvas, "EditProfilePanel", {980, 1400}, "profile_title", "YOUR PROFILE",
                                  [login] { login->closeEditProfilePanel(); });
    GameObject& card = *m.card;
    kit::LabelAt(card, "profile_name_label", "Name", {0.5f, 1}, {-300, -176}, {300, 50},
                 {34, p::kMuted, TextAnchor::MiddleLeft, true});
    c.login.playerNameInput = &Field(card, "PlayerNameInput", "profile_name_placeholder", "Your name",
                                     {0.5f, 1}, {0, -280}, {860, 120}, card);
    kit::LabelAt(card, "profile_avatar_label", "Pick your avatar", {0.5f, 1}, {-250, -390}, {400, 50},
                 {34, p::kMuted, TextAnchor::MiddleLeft, true});
    // The avatar grid: four a row; each button's picture is on its first child's first child.
    const int count = AvatarCount();
    // Avatar 5 is in column 1, row 1, at x -105 and y -760. Three rows end 1070 below the card's
    // top, and SAVE begins at 1130, so a fourth row, from the thirteenth avatar on, needs a taller
    // card.
    for (int i = 0; i < count; ++i) {
        const int col = i % 4, row = i / 4;
        GameObject& button = kit::Node(card, "Avatar " + std::to_string(i), {0.5f, 1},
                                       {-315.0f + 210 * col, -545.0f - 215 * row}, {190, 190});
        // The ring is the button's own 190 circle; the 166 picture on top leaves 12 units of it
        // visible all round. It starts in the unselected colour.
        auto& ring = button.AddComponent<Image>();
        ring.shape = Image::Shape::Circle;
        ring.SetColor(c.login.avatarUnSelectedColor);
        auto& b = kit::MakeButton(button, {});
        // Added after MakeButton because the handler needs the button's address, which exists only
        // now. b refers to the component itself, so the capture stays good after the loop for as
        // long as the button exists.
        b.onClick.AddListener([login, &b] { login->OnAvatarClicked(&b); });
        GameObject& frame = kit::Node(button, "Frame", {0.5f, 0.5f}, {0, 0}, {166, 166});
        kit::PictureAt(frame, "Picture", AvatarPicture(i), {0.5f, 0.5f}, {0, 0}, {166, 166});
        // Pushed in picture order, so avatars[i] is the button that shows AvatarPicture(i). The
        // click passes the button and not its number, which makes this order the link between the
        // two.
        c.login.avatars.push_back(&b);
    }
    kit::PillButton(
        card, "Save", "profile_save", "SAVE", {0.5f, 0}, {0, 200}, {560, 140}, kit::Style::Green,
        [login] { login->savePlayerName(); }, Icon::Check);
    auto& number = kit::LabelAt(card, "profile_number", "", {0.5f, 0}, {0, 80}, {860, 50},
                                {30, p::kMuted, TextAnchor::MiddleCenter});
    // The player's own number, for support and friends.
    class ShowNumber : public engine::Component {
      public:
        Text* label = nullptr;
        // Runs whenever the card becomes active, so each opening shows the stored number in the
        // current language. The label is assigned only after AddComponent returns, hence the null
        // check. The number is escaped so that it appears as plain characters and is not read as
        // rich text.
        void OnEnable() override {
            if (label)
                label->text = LocalizationManager::Fill(
                    LocalizationManager::TextOr("profile_number_line", "Player number {0}"),
                    engine::text::EscapeRichText(platform::PlayerPrefs::GetString("number")));
        }
    };
    card.AddComponent<ShowNumber>().label = &number;
    c.login.editProfilePanel = m.root;
}

}  // namespace game::menu_scene
