// UI layout, pointer routing, radial fill and link hit-testing on the headless engine.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"

namespace {

using engine::Rect;
using engine::Vector2;
using namespace engine::ui;

// Runs an engine without a window for each test. A test places UI objects on canvas_, queues
// pointer events on frontend_ and steps the engine to have them handled. Unless a derived fixture
// chooses otherwise, the screen is 540 x 960, where one canvas unit is half a pixel.
class UiFixture : public ::testing::Test {
  protected:
    // Separate from SetUp() so that a derived fixture can pass its own screen size. The order
    // matters: the engine is built on a reference to the frontend, and the canvas is created once
    // the engine exists.
    void Start(int w = 540, int h = 960) {
        engine::Log::SetPrintLevel(engine::LogLevel::Warning);
        frontend_ = std::make_unique<engine::HeadlessFrontend>(w, h);
        engine_ = std::make_unique<engine::Engine>(*frontend_);
        canvas_ = &CreateCanvas();
    }
    void SetUp() override { Start(); }
    void TearDown() override {
        // The engine goes first because it was given a reference to the frontend, which has to
        // outlive it.
        engine_.reset();
        frontend_.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step();
    }
    // Without a parent the object is placed directly on the canvas.
    engine::GameObject& Child(const std::string& name, engine::GameObject* parent = nullptr) {
        return CreateUIObject(name, parent ? *parent : *canvas_);
    }
    std::unique_ptr<engine::HeadlessFrontend> frontend_;
    std::unique_ptr<engine::Engine> engine_;
    // Plain pointer to what CreateCanvas() returned; the fixture does not own or delete it.
    engine::GameObject* canvas_ = nullptr;
};

void ExpectRect(const Rect& r, const Rect& want) {
    EXPECT_NEAR(r.x, want.x, 0.01f);
    EXPECT_NEAR(r.y, want.y, 0.01f);
    EXPECT_NEAR(r.width, want.width, 0.01f);
    EXPECT_NEAR(r.height, want.height, 0.01f);
}

// ---- layout ----

struct LayoutCase {
    // Screen size in pixels. The scale is pixels per canvas unit, so canvasSize is the screen
    // divided by it: 540 / 0.5 = 1080.
    int screenW, screenH;
    float scale;
    Vector2 canvasSize;
    Canvas::ScaleMode mode = Canvas::ScaleMode::Expand;
    // Weight between matching the width (0) and the height (1); it matters only in
    // MatchWidthOrHeight mode.
    float match = 0.5f;
};

class LayoutAtResolution : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {
  protected:
    void SetUp() override { Start(GetParam().screenW, GetParam().screenH); }
};

TEST_P(LayoutAtResolution, AnchorsPivotAndNesting) {
    const LayoutCase& c = GetParam();
    Canvas* canvas = canvas_->GetComponent<Canvas>();
    // The canvas already exists when its mode changes and no frame runs before the checks, so
    // scale and size must follow the current fields at once.
    canvas->scaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.01f);
    float W = c.canvasSize.x, H = c.canvasSize.y;

    // Fixed-size badge in the top-right corner, 60 units in.
    auto& badge = Child("Badge");
    // The badge's own top-right corner sits at the offset, so it spans W - 180 to W - 60; on a
    // canvas 1080 wide that is 900 to 1020.
    badge.GetComponent<RectTransform>()->Place({1, 1}, {-60, -60}, {120, 120});
    ExpectRect(badge.GetComponent<RectTransform>()->canvasRect(), {W - 180, H - 180, 120, 120});

    // A panel stretched over the canvas with margins, and a bar anchored across its bottom.
    auto& panel = Child("Panel");
    // The margins run left, bottom, right, top: the height loses 100 + 200 and the width 40 + 40.
    panel.GetComponent<RectTransform>()->Stretch(40, 100, 40, 200);
    ExpectRect(panel.GetComponent<RectTransform>()->canvasRect(), {40, 100, W - 80, H - 300});
    auto& bar = Child("Bar", &panel);
    auto* rt = bar.GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    // Where the anchors are apart, sizeDelta is added to the span between them; where they
    // coincide, it is the size itself. So the width is (W - 80) - 20 and the height is 80.
    rt->sizeDelta = {-20, 80};
    rt->anchoredPosition = {0, 10};
    // The pivot is the middle of the bar's bottom edge, 10 above the panel's: y = 100 + 10, and x
    // = 40 + (W - 80) / 2 - (W - 100) / 2 = 50.
    ExpectRect(rt->canvasRect(), {50, 110, W - 100, 80});

    // Scale applies about the pivot.
    bar.transform().SetLocalScale({0.5f, 1, 1});
    // The centre stays put while the width halves. For W = 1080 the centre is 540 and the width
    // goes from 980 to 490, so x = 295. The bottom edge does not move, as the pivot lies on it.
    ExpectRect(rt->canvasRect(), {40 + (W - 80) / 2 - (W - 100) / 4, 110, (W - 100) / 2, 80});

    // Hit-testing through screen pixels.
    Vector2 inside{(W - 120) * c.scale, (H - 120) * c.scale};
    // The point is the badge's centre, turned from canvas units into pixels by the scale. The next
    // one lies 20 units left of the badge's edge at W - 180.
    EXPECT_TRUE(badge.GetComponent<RectTransform>()->ContainsScreenPoint(inside));
    EXPECT_FALSE(badge.GetComponent<RectTransform>()->ContainsScreenPoint({(W - 200) * c.scale, inside.y}));
}

// Expand takes the smaller of the ratios to 1080 x 1920: for 1280 x 720 these are 1.185 and 0.375,
// so the canvas grows wider instead of being cut. The last case mixes 0.5 and 0.625 evenly:
// sqrt(0.5 * 0.625) = 0.559.
INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutAtResolution,
    ::testing::Values(LayoutCase{540, 960, 0.5f, {1080, 1920}}, LayoutCase{1080, 2400, 1.0f, {1080, 2400}},
                      LayoutCase{1280, 720, 0.375f, {1280 / 0.375f, 1920}},
                      // Matching width only, and half way (geometric mean).
                      LayoutCase{1080, 2400, 1.0f, {1080, 2400}, Canvas::ScaleMode::MatchWidthOrHeight, 0},
                      LayoutCase{540,
                                 1200,
                                 0.5590170f,
                                 {540 / 0.5590170f, 1200 / 0.5590170f},
                                 Canvas::ScaleMode::MatchWidthOrHeight,
                                 0.5f}));

// ---- pointer ----

class Probe : public engine::Component {
  public:
    // Presses seen by a world object, and how many of them the UI had claimed. A claimed press is
    // still reported to the world, so world code has to ask pointerOverUI() itself.
    int downs = 0, downsOverUi = 0;
    void Update() override {
        if (engine::Input::GetMouseButtonDown()) {
            ++downs;
            downsOverUi += engine::Input::pointerOverUI();
        }
    }
};

struct ButtonScene {
    Button* button;
    Image* image;
    int clicks = 0;
};

// The pixel range noted below holds for the default 540 x 960 screen, where 400 x 200 units become
// 200 x 100 pixels around the centre (270, 480).
ButtonScene MakeButton(engine::GameObject& parent) {
    auto& obj = CreateUIObject("Button", parent);
    obj.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 200});  // screen 170..370 x 430..530
    ButtonScene s;
    s.image = &obj.AddComponent<Image>();
    s.button = &obj.AddComponent<Button>();
    return s;
}

TEST_F(UiFixture, ButtonClickFiresOnceAndClaimsThePointer) {
    auto s = MakeButton(*canvas_);
    int clicks = 0;
    s.button->onClick.AddListener([&] { ++clicks; });
    auto& probe = engine_->scene().CreateObject("World").AddComponent<Probe>();
    frontend_->PointerDown({270, 480});
    Frames(1);
    // Only the press has been handled so far, so this is the state between press and release.
    EXPECT_TRUE(s.button->isPressed());
    EXPECT_EQ(s.image->stateTint(), s.button->pressedColor);
    EXPECT_EQ(s.image->color(), engine::Color::white());  // own colour untouched
    // Two pixels away is still inside the button, so a slightly moving finger counts as a click.
    frontend_->PointerUp({272, 478});
    // More frames than the release needs, so a click that fired again would be counted.
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(s.button->isPressed());
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.downsOverUi, 1);
    EXPECT_EQ(s.image->stateTint(), s.button->normalColor);
}

TEST_F(UiFixture, ReleaseOutsideTheButtonIsNoClick) {
    auto s = MakeButton(*canvas_);
    int clicks = 0;
    s.button->onClick.AddListener([&] { ++clicks; });
    frontend_->PointerDown({270, 480});
    // Moves above the button's top edge at 530 while still pressed; the release without a position
    // then happens there.
    frontend_->PointerMove({270, 800});
    frontend_->PointerUp();
    Frames(4);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiFixture, PointerOutsideUiIsLeftToTheWorld) {
    MakeButton(*canvas_);
    auto& probe = engine_->scene().CreateObject("World").AddComponent<Probe>();
    // Well below the button's bottom edge at 430. The canvas covers this point too, but does not
    // by itself claim the pointer.
    frontend_->PointerDown({270, 100});
    frontend_->PointerUp();
    Frames(3);
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.downsOverUi, 0);
}

TEST_F(UiFixture, DisabledOrHiddenButtonsDoNotClick) {
    auto s = MakeButton(*canvas_);
    int clicks = 0;
    s.button->onClick.AddListener([&] { ++clicks; });
    auto& probe = engine_->scene().CreateObject("World").AddComponent<Probe>();
    s.button->interactable = false;
    frontend_->PointerDown({270, 480});
    frontend_->PointerUp();
    Frames(3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe.downsOverUi, 1);  // still blocks the world behind it
    EXPECT_EQ(s.image->stateTint(), s.button->disabledColor);

    // Made interactable again, so that being inactive is the only reason left for no click.
    s.button->interactable = true;
    s.button->gameObject().SetActive(false);
    frontend_->PointerDown({270, 480});
    frontend_->PointerUp();
    Frames(3);
    EXPECT_EQ(clicks, 0);
    // Still the one from the first half: unlike a disabled button, an inactive one is not hit at
    // all and the press goes to the world.
    EXPECT_EQ(probe.downsOverUi, 1);
}

TEST_F(UiFixture, TopmostElementTakesThePointer) {
    auto back = MakeButton(*canvas_);
    auto front = MakeButton(*canvas_);  // later sibling: drawn on top
    int backClicks = 0, frontClicks = 0;
    back.button->onClick.AddListener([&] { ++backClicks; });
    front.button->onClick.AddListener([&] { ++frontClicks; });
    frontend_->PointerDown({270, 480});
    frontend_->PointerUp();
    Frames(3);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    // A group that lets the pointer through exposes the one below.
    front.button->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    // The same press at the same place now has to reach the back button, whose count was still
    // zero.
    frontend_->PointerDown({270, 480});
    frontend_->PointerUp();
    Frames(3);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(UiFixture, ListenerDestroyingItsButtonIsSafe) {
    auto s = MakeButton(*canvas_);
    int clicks = 0;
    // The button is destroyed from inside its own event, while the click is still being delivered.
    s.button->onClick.AddListener([&] {
        ++clicks;
        engine::GameObject::Destroy(&s.button->gameObject());
    });
    frontend_->PointerDown({270, 480});
    frontend_->PointerUp();
    // The second press and release aim at the place of the destroyed button and must not raise the
    // count.
    frontend_->PointerDown({270, 480});
    frontend_->PointerUp();
    Frames(6);
    EXPECT_EQ(clicks, 1);
}

// ---- radial fill ----

struct FillCase {
    // Filled share, where 0 is nothing and 1 the whole rectangle; the sweep starts at the middle
    // of the origin's edge.
    float amount;
    Image::Origin origin;
    bool clockwise;
    std::vector<Vector2> boundary;  // after the centre
};

class RadialFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(RadialFill, FollowsTheRectFromTheOrigin) {
    const FillCase& c = GetParam();
    Rect square{-50, -50, 100, 100};
    auto poly = Image::RadialFillPolygon(square, c.amount, c.origin, c.clockwise);
    // Stops here on a wrong count, since the loop below indexes poly by the expected points.
    ASSERT_EQ(poly.size(), c.boundary.size() + 1);
    EXPECT_NEAR(poly[0].x, 0, 1e-3f);
    EXPECT_NEAR(poly[0].y, 0, 1e-3f);
    for (size_t i = 0; i < c.boundary.size(); ++i) {
        EXPECT_NEAR(poly[i + 1].x, c.boundary[i].x, 1e-3f) << i;
        EXPECT_NEAR(poly[i + 1].y, c.boundary[i].y, 1e-3f) << i;
    }
    // The fan's area is the filled share of the square (exact at eighths).
    float area = 0;
    // Adds up the triangles between the centre and two neighbouring points, each half a cross
    // product; fabs makes the direction of the sweep irrelevant. A quarter from the top gives 1250
    // + 1250 = 2500 of 10000.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        Vector2 a = poly[i] - poly[0], b = poly[i + 1] - poly[0];
        area += std::fabs(a.x * b.y - a.y * b.x) / 2;
    }
    EXPECT_NEAR(area / 10000, c.amount, 1e-3f);
}

// The boundary lists the start, each corner passed and the end. Three eighths clockwise from the
// left is 135 degrees: up to the corner (-50, 50), then along the top to (50, 50), with no point
// at the top's middle.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadialFill,
    ::testing::Values(FillCase{0.25f, Image::Origin::Top, true, {{0, 50}, {50, 50}, {50, 0}}},
                      FillCase{0.25f, Image::Origin::Top, false, {{0, 50}, {-50, 50}, {-50, 0}}},
                      FillCase{0.5f, Image::Origin::Bottom, false, {{0, -50}, {50, -50}, {50, 50}, {0, 50}}},
                      FillCase{0.125f, Image::Origin::Right, true, {{50, 0}, {50, -50}}},
                      FillCase{0.375f, Image::Origin::Left, true, {{-50, 0}, {-50, 50}, {50, 50}}}));

TEST(RadialFillEnds, EmptyAndFull) {
    Rect r{0, 0, 40, 20};
    // Amounts at or below zero give no points at all, not a lone centre.
    EXPECT_TRUE(Image::RadialFillPolygon(r, 0, Image::Origin::Bottom, true).empty());
    EXPECT_TRUE(Image::RadialFillPolygon(r, -1, Image::Origin::Bottom, true).empty());
    // A full fill is four points, and amounts above 1 are treated as 1.
    EXPECT_EQ(Image::RadialFillPolygon(r, 1, Image::Origin::Bottom, true).size(), 4u);
    EXPECT_EQ(Image::RadialFillPolygon(r, 7, Image::Origin::Top, false).size(), 4u);
}

// ---- text links ----

TEST_F(UiFixture, LinkHitTestFindsTheLinkUnderThePointer) {
    auto& obj = Child("Label");
    obj.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1000, 200});
    auto& t = obj.AddComponent<Text>();
    // Starting at the left edge and centred in height, the text can be probed at points worked out
    // from its measured width alone.
    t.alignment = TextAnchor::MiddleLeft;
    t.fontSize = 60;
    t.text = "<link=\"terms\">Terms</link> and <link=\"privacy\">Privacy</link>";
    Canvas* canvas = canvas_->GetComponent<Canvas>();
    float s = canvas->scaleFactor();
    Vector2 size = t.preferredSize();
    // The points probed below lie 10 units in from either end of the text, so it has to be wide
    // enough to keep them apart.
    ASSERT_GT(size.x, 100);
    // Canvas rect of the label: x 40..1040, y 860..1060; text starts at its left edge.
    float midY = 960 * s;
    EXPECT_EQ(t.LinkAt({(40 + 10) * s, midY}), "terms");
    EXPECT_EQ(t.LinkAt({(40 + size.x - 10) * s, midY}), "privacy");
    EXPECT_EQ(t.LinkAt({(40 + size.x + 50) * s, midY}), "");   // past the text
    // Still inside the label's rectangle, which reaches 100 above its middle, so a hit depends on
    // the text line and not on the rectangle.
    EXPECT_EQ(t.LinkAt({(40 + 10) * s, (960 + 90) * s}), "");  // above the line
    // The plain words between the links are no link.
    const auto& layout = t.LayoutAt(s);
    // Run boxes are in pixels at the scale given to LayoutAt, so dividing by s brings them back to
    // canvas units before the label's left edge at 40 is added.
    for (auto& run : layout.runs) {
        if (!run.style.link.empty()) continue;
        float cx = 40 + (run.box.x + run.box.width / 2) / s;
        EXPECT_EQ(t.LinkAt({cx * s, midY}), "") << run.style.text;
    }
}

TEST_F(UiFixture, WrappedTextBreaksAtTheRectWidth) {
    auto& obj = Child("Label");
    obj.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 400});
    auto& t = obj.AddComponent<Text>();
    t.fontSize = 40;
    t.text = "one two three four five six seven";
    const auto& layout = t.LayoutAt(0.5f);
    EXPECT_GT(layout.lineCount, 1);
    // Line widths are in pixels: 300 units at scale 0.5 allow 150, with one pixel of slack.
    for (float w : layout.lineWidths) EXPECT_LE(w, 300 * 0.5f + 1);
}

TEST_F(UiFixture, ALabelFitsItsRectSmallerOrOnTwoLinesButNeverBelowSeventyPercent) {
    auto& obj = Child("Caption");
    obj.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {240, 130});
    auto& t = obj.AddComponent<Text>();
    t.fontSize = 40;
    t.wrap = false;
    // TextFit changes the size the label is drawn at, while fontSize keeps the value set above.
    obj.AddComponent<TextFit>().padding = 10;
    const float ps = 0.5f;  // the 540x960 canvas scale
    struct Case {
        const char* text;
        bool wrap;
        int lines;         // as drawn (0: any)
        bool smaller;      // drawn below the design size
        bool fits;
    };
    // The cases share one label and run in this order, so the last one shows that an earlier
    // shrink or line break leaves nothing behind.
    const Case cases[] = {
        {"OK", false, 1, false, true},
        {"Caption text", false, 1, true, true},        // a little long: one line, a little smaller
        {"Caption text here", false, 2, false, true},  // too long for one line at 70%: two lines
        {"Wordwithoutanyspaceswhatsoever", false, 1, true, false},  // nothing helps: the floor
        {"One two three four five six seven", true, 0, true, true},  // wrapped: smaller, to its height
        {"OK", false, 1, false, true},                 // back to the size it was given
    };
    for (const Case& c : cases) {
        t.text = c.text;
        t.wrap = c.wrap;
        // The fit is worked out in a frame, so one has to run after the text changes and before
        // anything is measured.
        Frames(1);
        if (c.lines) {
            EXPECT_EQ(t.LayoutAt(ps).lineCount, c.lines) << c.text;
        }
        // The drawn size is compared with 40 directly, so it is in the same units as fontSize and
        // not in pixels.
        EXPECT_EQ(t.drawnFontSize(ps) < 40, c.smaller) << c.text;
        // Holds for text that cannot fit as well: at the floor it overflows its rectangle and
        // FitsRect reports false. The 1 is slack below the limit.
        EXPECT_GE(t.drawnFontSize(ps), 40 * Text::kMinFitScale - 1) << c.text;
        EXPECT_EQ(t.FitsRect(ps), c.fits) << c.text;
        EXPECT_EQ(t.fontSize, 40) << "the design size stays as given";
    }
}

}  // namespace
