// The scripted player against a small real screen: taps find controls by their shown text (and
// skip disabled or covered ones), waits end with the codes a flow test reads, and bad lines are
// reported by number before anything runs.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/presentation/ShownControls.h"
#include "game/uiscript/UiScriptPlayer.h"
#include "tests/game/SceneTestKit.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

// Records what the screen's callbacks did, so a test can tell a tap that arrived from one that was
// refused. The callbacks hold it by reference, so it has to live as long as the screen can still
// call them.
struct Clicks {
    int go = 0, off = 0, under = 0;
    std::string ended;
};

// "Go" shows "Done"; "Off" is disabled; "Under" sits below a plain panel of a higher canvas; a
// field with the placeholder "Name".
void BuildScreen(engine::Scene&, Clicks& clicks) {
    // Everything except the cover goes on this canvas. The controls are stacked with gaps, so the
    // cover further down hides just one of them.
    GameObject& canvas = ui::CreateCanvas();
    const ui::ButtonLook look{Color::white(), Color::black()};
    // The click looks DoneLabel up by name at that moment, because the label is created later in
    // this function and starts inactive. The label text carries bold tags on purpose: scripts must
    // find the button as plain "Go".
    ui::CreateFillLabel(ui::CreateRoundButton(canvas, "GoButton", {0, 500}, {400, 120}, look, [&clicks] {
                            ++clicks.go;
                            engine::Scene::Current().FindIncludingInactive("DoneLabel")->SetActive(true);
                        }).gameObject(),
                        "Label", 50, Color::black())
        .text = "<b>Go</b>";
    // The disabled button still gets a working callback, so a tap that wrongly got through would
    // show up in the count.
    auto& off = ui::CreateRoundButton(canvas, "OffButton", {0, 300}, {400, 120}, look, [&clicks] { ++clicks.off; });
    off.GetComponent<ui::Button>()->interactable = false;
    ui::CreateFillLabel(off.gameObject(), "Label", 50, Color::black()).text = "Off";
    auto& under =
        ui::CreateRoundButton(canvas, "UnderButton", {0, 100}, {400, 120}, look, [&clicks] { ++clicks.under; });
    ui::CreateFillLabel(under.gameObject(), "Label", 50, Color::black()).text = "Under";
    // The label starts hidden, so an until on "Done" can succeed only after Go was clicked. The
    // chain ends in SetActive and leaves no reference to the label, hence the lookup by name to
    // set its text.
    ui::CreateLabel(canvas, "DoneLabel", {0.5f, 0.5f}, {0, -300}, {600, 100}, 50, Color::white())
        .gameObject()
        .SetActive(false);
    engine::Scene::Current().FindIncludingInactive("DoneLabel")->GetComponent<ui::Text>()->text = "Done";

    GameObject& fieldBox = ui::CreateUIObject("NameField", canvas);
    fieldBox.GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {0, -100}, {600, 120});
    fieldBox.AddComponent<ui::Image>();
    // The field needs both labels: one shows what was typed, the other the hint that a script uses
    // to find the field while it is empty.
    auto& field = fieldBox.AddComponent<ui::InputField>();
    auto& shown = ui::CreateFillLabel(fieldBox, "Text", 40, Color::black());
    auto& hint = ui::CreateFillLabel(fieldBox, "Placeholder", 40, Color::black());
    hint.text = "Name";
    field.textComponent = &shown;
    field.placeholder = &hint;
    field.onEndEdit.AddListener([&clicks](const std::string& text) { clicks.ended = text; });

    // The higher order puts this canvas above the first one. The cover spans 500x200 around the
    // same point as the 400x120 Under button: y 0 to 200 against 40 to 160. It ends short of Off,
    // which starts at 240, and of the name field, which ends at -40.
    GameObject& top = ui::CreateOverlayCanvas(canvas, "Top", 10);
    GameObject& cover = ui::CreateUIObject("Cover", top);
    cover.GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 100}, {500, 200});
    cover.AddComponent<ui::Image>();
}

// Opens a fresh screen for each test. Several Play calls within one test act on the same screen,
// so what one script changed is still there for the next.
class UiScriptTest : public scenetest::SceneFixture {
  protected:
    void SetUp() override {
        Open("UiScriptScreen", [this](engine::Scene& s) { BuildScreen(s, clicks_); }, 1);
    }
    // Plays `script` to its end; the player's exit code (-1 for a script that does not parse).
    int Play(const std::string& script) {
        // Besides the player's own codes, -2 means the script was still running after 5000 frames,
        // so a stuck script fails the test instead of hanging it. The callback given to the player
        // accepts any string and does nothing.
        game::UiScriptError error;
        auto commands = game::ParseUiScript(script, error);
        if (!commands) return -1;
        game::UiScriptPlayer player(*commands, [](const std::string&) { return true; });
        // The player acts first and the engine then steps, so input from a command is handled in
        // the same frame. The loop stops as soon as BeforeFrame returns false.
        for (int frame = 0; frame < 5000 && player.BeforeFrame(*engine_); ++frame) engine_->Step();
        return player.finished() ? player.exitCode() : -2;
    }
    Clicks clicks_;
};

TEST_F(UiScriptTest, TapsAControlByItsShownTextAndWaitsForALabel) {
    EXPECT_EQ(Play("# shown text, markup dropped\ntap \"Go\"\nuntil \"Done\" 30\n"), 0);
    EXPECT_EQ(clicks_.go, 1);
}

TEST_F(UiScriptTest, TapsAPointOfTheReferenceScreen) {
    const game::ShownControl* go = game::FindShownControl(game::LookAtScreen(), "Go");
    ASSERT_NE(go, nullptr);
    // The headless screen is the 540x960 reference itself; scripts count y from the top.
    std::string tap = "tap " + std::to_string(go->at.x) + " " + std::to_string(960 - go->at.y) + "\n";
    EXPECT_EQ(Play(tap + "wait 2\n"), 0);
    EXPECT_EQ(clicks_.go, 1);
}

TEST_F(UiScriptTest, ATapWithNoShownEnabledUncoveredControlEndsWithFour) {
    // Each label fails for its own reason: Off is disabled, Under is covered, Nope does not exist,
    // and Done is a hidden label with no button.
    for (const char* label : {"Off", "Under", "Nope", "Done"}) {
        EXPECT_EQ(Play(std::string("tap \"") + label + "\"\n"), 4) << label;
    }
    EXPECT_EQ(clicks_.off + clicks_.under, 0);
    // What was on the screen tells why: the covered and the disabled control are listed as such.
    game::ShownScreen screen = game::LookAtScreen();
    int disabled = 0, covered = 0;
    for (auto& c : screen.controls) {
        disabled += !c.enabled;
        // A disabled control is left out here even if it is also unreachable, so each control
        // falls under one reason at most.
        covered += c.enabled && !c.reachable;
    }
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(covered, 1);
}

TEST_F(UiScriptTest, AnUntilThatRunsOutEndsWithThree) {
    // Nothing taps Go, so "Done" cannot appear and the 20 frames run out. Code 3 keeps a failed
    // wait apart from a failed tap, which gives 4.
    EXPECT_EQ(Play("until \"Done\" 20\n"), 3);
    EXPECT_FALSE(Shown("DoneLabel"));
}

TEST_F(UiScriptTest, TypesIntoTheFocusedFieldAndPressesEnter) {
    // The tap gives the field focus, typing goes to whatever has focus, and enter ends the edit,
    // which fires onEndEdit with the text.
    EXPECT_EQ(Play("tap \"Name\"\ntype \"Nimal\"\nkey enter\nwait 2\n"), 0);
    EXPECT_EQ(clicks_.ended, "Nimal");
    EXPECT_EQ(Play("until \"Nimal\" 5\n"), 0);  // the typed text is a shown label now
}

TEST(UiScriptParse, ReadsEveryCommand) {
    game::UiScriptError error;
    auto commands = game::ParseUiScript(
        "  # comment\n\ntap \"PLAY \\\"NOW\\\"\"\ntap 10 20.5\ndrag 1 2 3 4\ndrag 1 2 3 4 9\n"
        "type \"නිමල්\"\nkey back\nkey enter\nwait 0\nuntil \"Menu\"\nuntil \"Menu\" 5\nshot out/a.png\n",
        error);
    ASSERT_TRUE(commands) << error.line << ": " << error.message;
    using K = game::UiCommand::Kind;
    ASSERT_EQ(commands->size(), 11u);
    auto& c = *commands;
    EXPECT_EQ(c[0].kind, K::TapLabel);
    EXPECT_EQ(c[0].text, "PLAY \"NOW\"");
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, K::TapPoint);
    EXPECT_FLOAT_EQ(c[1].y1, 20.5f);
    // A drag with four numbers takes 20 frames; a fifth number replaces that. Likewise until waits
    // 600 frames unless a number follows the label.
    EXPECT_EQ(c[2].frames, 20);
    EXPECT_EQ(c[3].frames, 9);
    EXPECT_EQ(c[4].text, "නිමල්");
    EXPECT_EQ(c[5].text, "back");
    EXPECT_EQ(c[8].frames, 600);
    EXPECT_EQ(c[9].frames, 5);
    EXPECT_EQ(c[10].text, "out/a.png");
}

TEST(UiScriptParse, ABadLineIsReportedWithItsNumber) {
    // The messages are matched by fragment, so their other wording may change. A drag over 0
    // frames is refused, although "wait 0" is a valid command.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"tap PLAY", "tap needs a quoted label or two numbers"},
        {"tap \"PLAY", "not closed"},
        {"tap \"A\"\"B\"", "followed by a space"},
        {"tap 1", "tap needs"},
        {"drag 1 2 3", "drag needs"},
        {"drag 1 2 3 4 0", "drag needs"},
        {"type hello", "quoted text"},
        {"key home", "key needs back or enter"},
        {"wait -3", "wait needs a frame count"},
        {"wait", "wait needs"},
        {"until \"A\" x", "whole number"},
        {"shot", "shot needs one path"},
    };
    for (auto& c : cases) {
        game::UiScriptError error;
        // Two good lines come before the bad one and one after it, so the reported number must be
        // 3: the comment line counts, and reading on must not move it.
        EXPECT_FALSE(game::ParseUiScript(std::string("wait 1\n# fine\n") + c.line + "\nwait 1\n", error)) << c.line;
        EXPECT_EQ(error.line, 3) << c.line;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.line << " -> " << error.message;
    }
}

}  // namespace
