// The settings page: the five switches, the language, links, reporting, and deleting the profile.
#include <array>

#include "engine/ui/Canvas.h"
#include "game/presentation/OpenHyperlink.h"
#include "platform/device/AppInfo.h"
#include "game/scenes/menu/MenuParts.h"

namespace game::menu_scene {

namespace {

// Plays the click first, so the tap is heard even when no panel has this name. The lookup includes
// inactive objects because a hidden panel would otherwise not be found and could not be shown
// again.
void Open(const char* name) {
    ClickSound();
    if (auto* panel = engine::Scene::Current().FindIncludingInactive(name)) panel->SetActive(true);
}
// The counterpart of Open, used for both ways out of the delete dialog: its own close action and
// the KEEP button. A name that is not found changes nothing.
void Close(const char* name) {
    ClickSound();
    if (auto* panel = engine::Scene::Current().FindIncludingInactive(name)) panel->SetActive(false);
}

}  // namespace

void BuildSettings(MenuContext& c) {
    // The handlers below run after this function has returned, so they capture this pointer by
    // value instead of referring to the parameter c.
    MenuManager* menu = &c.menu;
    kit::Modal page = kit::MakePage(c.canvas, "SettingsPanel", "settings_title", "SETTINGS",
                                    [menu] { menu->CloseSettings(); });
    GameObject& body = *page.card;
    // The on and off pictures are handed to the manager here, while the switch images made below
    // are created without one.
    c.menu.enabledAudio = kit::SwitchOn();
    c.menu.diabledAudio = kit::SwitchOff();
    // One line of the switch list. The image member is the address of a pointer field in the
    // manager, so the loop can store each newly made Image there without knowing which switch it
    // is building.
    struct Row {
        Icon icon;
        const char* id;
        const char* label;
        Image** image;
        std::function<void()> toggle;
    };
    const std::array<Row, 5> rows{{
        {Icon::Sound, "settings_sound", "Sound effects", &c.menu.audioToggle,
         [menu] { menu->ToggleAudio(); }},
        {Icon::Music, "settings_music", "Music", &c.menu.audioToggleBG, [menu] { menu->ToggleAudioBG(); }},
        {Icon::Chat, "settings_chat", "In‑match chat", &c.menu.ChatStatusToggleBG,
         [menu] { menu->ToggleChatStatus(); }},
        {Icon::Vibrate, "settings_vibration", "Vibration", &c.menu.vibrationToggle,
         [menu] { menu->ToggleVibration(); }},
        {Icon::Message, "settings_custom", "Custom chat messages", &c.menu.messageToggle,
         [menu] { menu->ToggleCustomMessage(); }},
    }};
    // The height of 720 is five rows of 144. A sixth entry in the array needs a taller list, and
    // the language card at -855 and everything under it would have to move down too.
    GameObject& list = kit::Node(body, "Switches", {0.5f, 1}, {0, -400}, {1000, 720});
    kit::Card(list, p::kPanel, 40, p::kLine).raycastTarget = false;
    // Row centres start half a step down and go on by 144: row 0 sits at -72, row 1 at -216 and
    // row 4 at -648. Rows are 136 high, which leaves 8 between neighbours.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        GameObject& row =
            kit::Node(list, std::string("Row ") + r.id, {0.5f, 1}, {0, -72.0f - 144 * i}, {960, 136});
        // A nearly invisible image (alpha 1) covers the full 960 by 136, so the row has a graphic
        // of its own under the button while the card still shows through.
        row.AddComponent<Image>().SetColor(Color::Rgb(0, 0, 0, 1));
        kit::MakeButton(row, r.toggle);
        kit::IconAt(row, r.icon, {0, 0.5f}, {70, 0}, 74, p::kCyan);
        kit::LabelAt(row, r.id, r.label, {0, 0.5f}, {420, 0}, {560, 80},
                     {44, p::kCream, TextAnchor::MiddleLeft, true});
        GameObject& sw = kit::Node(row, "Switch", {1, 0.5f}, {-110, 0}, {160, 86});
        auto& img = sw.AddComponent<Image>();
        // The switch picture takes no touches itself; the whole row is the button, so a tap on the
        // switch has to reach the row.
        img.raycastTarget = false;
        *r.image = &img;
        // A divider goes under each row but the last: with five rows, i = 4 gives 5 < 5 and no
        // line is drawn against the card's edge.
        if (i + 1 < rows.size()) {
            GameObject& line = kit::Node(row, "Line", {0.5f, 0}, {0, 0}, {900, 2});
            kit::RoundRect(line, Color::Rgb(255, 255, 255, 30), 0).raycastTarget = false;
        }
    }
    // The language.
    GameObject& lang = kit::Node(body, "Language", {0.5f, 1}, {0, -855}, {1000, 140});
    // Unlike the card behind the switches, this one keeps its raycast setting, since the card is
    // itself the button that opens the language choice.
    kit::Card(lang, p::kPanel, 40, p::kLine);
    kit::MakeButton(lang, [menu] {
        ClickSound();
        menu->Selectlangue();
    });
    kit::IconAt(lang, Icon::Globe, {0, 0.5f}, {90, 0}, 74, p::kCyan);
    kit::LabelAt(lang, "language_button", "Language", {0, 0.5f}, {440, 0}, {560, 80},
                 {44, p::kCream, TextAnchor::MiddleLeft, true});
    kit::LabelAt(lang, "#settings_language_name", "English / සිංහල", {1, 0.5f}, {-230, 0}, {400, 80},
                 {38, p::kGold, TextAnchor::MiddleRight, true});

    // Links and the rest, two to a row.
    struct Action {
        Icon icon;
        const char* id;
        const char* label;
        kit::Style style;
        std::function<void()> run;
    };
    // The first four actions go through the manager. The last two need nothing from it and open a
    // panel by name, so those strings must match the names the panels are created with.
    const std::array<Action, 6> actions{{
        {Icon::Heart, "settings_rate", "RATE US", kit::Style::Gold, [menu] { menu->RateUs(); }},
        {Icon::Share, "settings_share", "SHARE", kit::Style::Gold, [menu] { menu->ShareApp(); }},
        {Icon::Star, "settings_like", "LIKE US", kit::Style::Teal, [menu] { menu->LikeUs(); }},
        {Icon::Friends, "settings_follow", "FOLLOW US", kit::Style::Teal, [menu] { menu->FollowUs(); }},
        {Icon::Flag, "settings_report", "REPORT", kit::Style::Teal, [] { Open("ReportPanel"); }},
        {Icon::Trash, "settings_delete", "DELETE", kit::Style::Red, [] { Open("DeleteProfilePanel"); }},
    }};
    // Fills two columns row by row. For i = 3 the remainder is 1 and the quotient 1, giving x =
    // 252 and y = -1190; for i = 5 it is x = 252 and y = -1350.
    for (size_t i = 0; i < actions.size(); ++i) {
        const Action& a = actions[i];
        const float x = i % 2 ? 252.0f : -252.0f;
        // The division is done on whole numbers before the cast, so both buttons of a pair get the
        // same y. Dividing as floats would put the right one 80 lower.
        const float y = -1030.0f - 160.0f * static_cast<float>(i / 2);
        kit::PillButton(body, a.id, a.id, a.label, {0.5f, 1}, {x, y}, {480, 136}, a.style, a.run, a.icon);
    }
    // The agreement links, and the version.
    const std::array<const char*, 3> links{"Priveciy", "Terms", "Contact"};
    // The three links stand at x = -340, 0 and 340, measured from the bottom centre of the page.
    for (size_t i = 0; i < links.size(); ++i) {
        // Room for two lines: the Sinhala names of the pages are long.
        GameObject& link = kit::Node(body, links[i], {0.5f, 0}, {-340.0f + 340 * i, 150}, {320, 104});
        // Only the look is set here. Apart from its position, the object's name, such as "Terms",
        // is what tells one link from another, so renaming an entry is more than a cosmetic
        // change.
        auto& text = link.AddComponent<Text>();
        text.fontSize = 34;
        text.SetColor(p::kCyan);
        // The link has neither an image nor a button, so the text must take the touches itself.
        text.raycastTarget = true;
        link.AddComponent<OpenHyperlink>();
    }
    kit::LabelAt(body, "#settings_version", "Carrom " + platform::AppInfo::Version(), {0.5f, 0}, {0, 70}, {800, 50},
                 {30, p::kMuted, TextAnchor::MiddleCenter});
    // Both managers get the same root object, so showing or hiding the page through one is seen by
    // the other.
    c.menu.settingsPanel = page.root;
    c.login.settingsPanel = page.root;
    c.menu.settingsButton = nullptr;

    // Deleting the profile asks first.
    kit::Modal confirm = kit::MakeModal(c.canvas, "DeleteProfilePanel", {900, 860}, "delete_title",
                                        "DELETE PROFILE?", [] { Close("DeleteProfilePanel"); });
    kit::IconAt(*confirm.card, Icon::Trash, {0.5f, 1}, {0, -290}, 170, p::kRed);
    kit::LabelAt(*confirm.card, "delete_line",
                 "Your name, coins, gems and strikers on this device will be gone.", {0.5f, 1}, {0, -490},
                 {820, 130}, {38, p::kCream, TextAnchor::MiddleCenter});
    // The only button here that reaches delatProfile. Its handler does not call Close, unlike KEEP
    // and the dialog's own close action.
    kit::PillButton(*confirm.card, "Delete", "delete_yes", "DELETE", {0.5f, 0}, {-205, 110}, {370, 140},
                    kit::Style::Red, [menu] { menu->delatProfile(); });
    kit::PillButton(*confirm.card, "Keep", "delete_no", "KEEP", {0.5f, 0}, {205, 110}, {370, 140},
                    kit::Style::Green, [] { Close("DeleteProfilePanel"); });
}

}  // namespace game::menu_scene
