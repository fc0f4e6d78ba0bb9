// Drawing through the software renderer, fonts and shaping, screenshots, sprite tint.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/HeadlessFrontend.h"
#include "engine/Log.h"
#include "engine/RendererSdl.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using engine::Color;

struct Rgba {
    int r, g, b, a;
};

// Rows run from the top with four bytes per pixel and no padding. In a 540 wide frame, (270, 480)
// starts at byte (480 * 540 + 270) * 4 = 1037880. Nothing checks the range, so x and yFromTop must
// lie inside the image.
Rgba PixelAt(const engine::Image& img, int x, int yFromTop) {
    const uint8_t* p = img.rgba.data() + (static_cast<size_t>(yFromTop) * img.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Starts at byte 3 and steps by 4, so it looks at alpha alone. Faint edge pixels, at 128 or below,
// are not counted, and an empty image gives 0.
int CoveredPixels(const engine::Image& img) {
    int n = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 128;
    return n;
}

// Gives each test its own engine, scene, camera and 540 x 960 offscreen frame. The tests set up
// objects, call Step() to draw, then read pixels back through renderer_.
class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetPrintLevel(engine::LogLevel::Warning);
        auto r = engine::RendererSdl::CreateOffscreen(540, 960);
        ASSERT_TRUE(r);
        // The raw pointer has to be taken before the move below empties r. From then on frontend_
        // holds the renderer and renderer_ merely borrows it.
        renderer_ = r.get();
        frontend_.SetRenderer(std::move(r));
        engine_ = std::make_unique<engine::Engine>(frontend_);
        auto& cam = scene().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        camera_ = &cam.AddComponent<engine::Camera>();
        // Pure blue leaves red and green at 0 wherever nothing is drawn, so the tests can tell a
        // shape from the background by one of those channels.
        camera_->backgroundColor = Color::Rgb(0, 0, 255);
    }
    // The engine was built on frontend_, so it goes first, while the frontend and its renderer
    // still exist.
    void TearDown() override { engine_.reset(); }
    engine::Scene& scene() { return engine_->scene(); }
    // Position and radius are in world units. The returned component belongs to an object in the
    // scene, so the reference is good only while engine_ lives.
    engine::SpriteRenderer& Disc(engine::Vector3 at, float radius) {
        auto& obj = scene().CreateObject("Disc");
        obj.transform().SetPosition(at);
        auto& sr = obj.AddComponent<engine::SpriteRenderer>();
        sr.sprite = engine::Sprite::Circle(radius);
        return sr;
    }
    engine::HeadlessFrontend frontend_;
    engine::RendererSdl* renderer_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    engine::Camera* camera_ = nullptr;
};

TEST_F(RenderFixture, SpriteTintIsStateAndColoursWhatIsDrawn) {
    auto& sr = Disc({0, 0, 0}, 0.5f);
    EXPECT_EQ(sr.color(), Color::white());
    sr.SetColor(Color::Rgb(255, 0, 0));
    EXPECT_EQ(sr.color(), Color::Rgb(255, 0, 0));
    engine_->Step();
    engine::Image frame = renderer_->ReadFrame();
    // The camera looks at the world origin, which lands in the middle of the frame: 540 / 2 and
    // 960 / 2.
    Rgba centre = PixelAt(frame, 270, 480);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
    EXPECT_EQ(PixelAt(frame, 5, 5).b, 255);  // background
}

TEST_F(RenderFixture, TurnedCameraShowsTheBoardFromTheOtherSide) {
    // A disc above the world's centre: near the top of the screen normally, near the bottom
    // when the camera is turned 180 degrees.
    Disc({0, 3, 0}, 0.4f).SetColor(Color::Rgb(0, 255, 0));
    // The view is 10 world units high, so one unit is 96 pixels. Screen y grows downwards, which
    // puts world y = 3 at 480 - 288 = 192 and its mirror at 768. The disc's radius is about 38
    // pixels, so both samples are far from its edge.
    float ppu = 960.0f / 10.0f;
    int up = static_cast<int>(480 - 3 * ppu), down = static_cast<int>(480 + 3 * ppu);
    engine_->Step();
    engine::Image normal = renderer_->ReadFrame();
    EXPECT_EQ(PixelAt(normal, 270, up).g, 255);
    EXPECT_EQ(PixelAt(normal, 270, down).g, 0);
    // A half turn takes (0, 3) to (0, -3) on screen. With x at 0 the disc stays in column 270, and
    // just the two rows swap.
    camera_->transform().SetEulerZ(180);
    engine_->Step();
    engine::Image turned = renderer_->ReadFrame();
    EXPECT_EQ(PixelAt(turned, 270, up).g, 0);
    EXPECT_EQ(PixelAt(turned, 270, down).g, 255);
}

TEST_F(RenderFixture, CircleEdgesAreSmoothed) {
    Disc({0, 0, 0}, 1.0f).SetColor(Color::white());
    engine_->Step();
    engine::Image frame = renderer_->ReadFrame();
    // Along a row through the centre the edge passes through intermediate shades, no hard step.
    int radiusPx = 96;
    std::set<int> shades;
    // Samples the seven pixels from 363 to 369 around the edge at 366. Red is 255 in the disc and
    // 0 outside, so a hard step would leave two values in the set; a third has to be a blend.
    for (int x = 270 + radiusPx - 3; x <= 270 + radiusPx + 3; ++x) shades.insert(PixelAt(frame, x, 480).r);
    EXPECT_GT(shades.size(), 2u);
}

TEST_F(RenderFixture, ScreenshotIsAWrittenNonBlankPng) {
    Disc({0, 0, 0}, 1.0f).SetColor(Color::Rgb(255, 200, 0));
    engine_->Step();
    // The process id keeps test processes running at the same time from writing to the same file.
    auto path =
        std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer_->SavePng(path.string()));
    std::ifstream in(path, std::ios::binary);
    // Zeroed so that a short read fails the comparison below. A PNG begins with one non-text byte
    // followed by the letters PNG, hence the offset of 1.
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 500u);
    std::filesystem::remove(path);
    engine::Image frame = renderer_->ReadFrame();
    std::set<uint32_t> colours;
    // Looks at one pixel in 97. The stride is a multiple of 4, so i stays on a red byte, and 97
    // shares no factor with the width of 540, so the sampled columns shift from row to row.
    for (size_t i = 0; i < frame.rgba.size(); i += 4 * 97)
        colours.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
    EXPECT_GT(colours.size(), 1u);
}

TEST_F(RenderFixture, SaveToAnUnwritablePathFailsWithAReason) {
    engine_->Step();
    // The capture has to exist before the call whose message it is meant to catch.
    engine::LogCapture log;
    EXPECT_FALSE(renderer_->SavePng("/nonexistent-dir/x.png"));
    EXPECT_TRUE(log.Contains("screenshot"));
}

TEST_F(RenderFixture, RenderToTextureIsCachedByKey) {
    int draws = 0;
    // Counts its own runs through the captured reference, so a second run for the same key would
    // show up as draws == 2.
    auto make = [&](engine::Renderer& r) {
        ++draws;
        r.FillCircle({32, 32}, 30, Color::white());
    };
    auto a = renderer_->CachedTexture("disc64", 64, 64, make);
    auto b = renderer_->CachedTexture("disc64", 64, 64, make);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(a->width(), 64);
}

TEST_F(RenderFixture, ATextureThisRendererDidNotMakeIsSkippedNotDrawn) {
    // A picture kept while no renderer existed, and one made by an earlier renderer.
    class Foreign : public engine::Texture {
      public:
        Foreign() : Texture(8, 8) {}
    };
    auto other = engine::RendererSdl::CreateOffscreen(64, 64);
    ASSERT_TRUE(other);
    engine::Image white{8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)};
    auto earlier = other->CreateTexture(white);
    // The texture outlives its renderer from here on: earlier is still held when it is handed to
    // renderer_ below.
    other.reset();
    Foreign foreign;
    renderer_->BeginFrame(Color::black());
    renderer_->DrawTexture(foreign, {10, 10, 100, 100});
    renderer_->DrawTexture(*earlier, {10, 10, 100, 100});
    renderer_->DrawTexturedPolygon(foreign, {{0, 0}, {50, 0}, {50, 50}}, {{0, 0}, {1, 0}, {1, 1}});
    renderer_->EndFrame();
    SUCCEED() << "nothing read memory it does not own";
}

TEST_F(RenderFixture, BarFillAndClipShowOnlyTheFilledPart) {
    // A white UI bar over the middle of the screen, filled halfway from the left.
    auto& canvas = engine::ui::CreateCanvas();
    auto& bar = engine::ui::CreateUIObject("Bar", canvas);
    bar.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0},
                                                         {800, 100});  // screen x 70..470
    auto& img = bar.AddComponent<engine::ui::Image>();
    img.type = engine::ui::Image::Type::Filled;
    img.fillMethod = engine::ui::Image::FillMethod::Horizontal;
    img.fillOrigin = engine::ui::Image::Origin::Left;
    // The bar is 400 pixels wide on screen, so half of it ends at 70 + 200 = 270. The samples at
    // 260 and 290 sit on either side of that edge.
    img.fillAmount = 0.5f;
    engine_->Step();
    engine::Image frame = renderer_->ReadFrame();
    EXPECT_EQ(PixelAt(frame, 100, 480).r, 255);  // filled
    EXPECT_EQ(PixelAt(frame, 260, 480).r, 255);
    EXPECT_EQ(PixelAt(frame, 290, 480).r, 0);  // past the fill: background
    EXPECT_EQ(PixelAt(frame, 440, 480).r, 0);
    // The clip ends with the bar: a sprite drawn after the canvas, away from the bar, shows.
    auto& late = Disc({1.5f, -3, 0}, 0.3f);
    late.SetColor(Color::Rgb(255, 0, 0));
    // One above the canvas order makes the disc draw after the bar, when a clip left in place
    // would cut it off.
    late.SetSortingOrder(engine::ui::Canvas::kUiSortingOrder + 1);
    engine_->Step();
    frame = renderer_->ReadFrame();
    // World (1.5, -3) at 96 pixels per unit is 144 right of and 288 below the centre, which is
    // pixel (414, 768).
    EXPECT_EQ(PixelAt(frame, 270 + 144, 480 + 288).r, 255);
    EXPECT_EQ(PixelAt(frame, 290, 480).r, 0);
}

// ---- text ----

TEST(TextTest, LatinAndSinhalaFontsAreFound) {
    EXPECT_FALSE(engine::text::LatinFontFile().empty());
    std::string si = engine::text::SinhalaFontFile();
    ASSERT_FALSE(si.empty());
    EXPECT_NE(si.find("Sinhala"), std::string::npos) << si;
}

TEST(TextTest, LatinFamilyCanBeChosenButSinhalaKeepsItsFont) {
    // Width stands in for the font here. If the family name were ignored, both calls would give
    // the same number.
    float noto = engine::text::MeasureLine("Carrom", 40).x;
    float dejavu = engine::text::MeasureLine("Carrom", 40, false, "DejaVu Sans").x;
    EXPECT_NE(noto, dejavu);
    EXPECT_FLOAT_EQ(engine::text::MeasureLine("කැරම්", 40).x,
                    engine::text::MeasureLine("කැරම්", 40, false, "DejaVu Sans").x);
}

TEST(TextTest, SinhalaIsDetected) {
    EXPECT_TRUE(engine::text::ContainsSinhala("කැරම්"));
    EXPECT_TRUE(engine::text::ContainsSinhala("Play කැරම් now"));
    EXPECT_FALSE(engine::text::ContainsSinhala("Carrom"));
    EXPECT_FALSE(engine::text::ContainsSinhala(""));
}

TEST(TextTest, SinhalaShapesIntoClusters) {
    auto word = engine::text::RenderLine("කැරම්", 48);
    ASSERT_FALSE(word.empty());
    // An image can have a size and still be blank, so this asks for solid pixels as well.
    EXPECT_GT(CoveredPixels(word), 100);
    // Shaped, the vowel sign joins its consonant; drawn alone each stands apart (a lone mark gets
    // a placeholder circle), so the cluster is narrower than its parts side by side.
    float cluster = engine::text::MeasureLine("කැ", 48).x;
    float parts = engine::text::MeasureLine("ක", 48).x + engine::text::MeasureLine("ැ", 48).x;
    // Without this, a failed measurement of 0 would pass the comparison below.
    EXPECT_GT(cluster, 0);
    EXPECT_LT(cluster, parts);
}

TEST(TextTest, MixedScriptLineMeasuresAsItsParts) {
    float mixed = engine::text::MeasureLine("Carromකැරම්", 40).x;
    float latin = engine::text::MeasureLine("Carrom", 40).x;
    float sinhala = engine::text::MeasureLine("කැරම්", 40).x;
    // The two pixels of slack leave room for rounding where the scripts meet and in the image
    // width.
    EXPECT_NEAR(mixed, latin + sinhala, 2.0f);
    auto img = engine::text::RenderLine("Carromකැරම්", 40);
    EXPECT_NEAR(img.width, mixed, 2.0f);
}

TEST(TextTest, RichTextSpans) {
    // Splits into a, b, c, d and <x>e. The inner c keeps the colour of the tag around it and adds
    // the underline. The last two of the eight hex digits are alpha: 80 is 128.
    auto spans = engine::text::ParseRichText("a<color=#ff000080>b<u>c</u></color><link=\"id7\">d</link><x>e");
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "a");
    EXPECT_FALSE(spans[0].hasColor);
    EXPECT_EQ(spans[1].text, "b");
    EXPECT_TRUE(spans[1].hasColor);
    EXPECT_EQ(spans[1].color, Color::Rgb(255, 0, 0, 128));
    EXPECT_TRUE(spans[2].underline);
    EXPECT_TRUE(spans[2].hasColor);
    EXPECT_EQ(spans[3].link, "id7");
    EXPECT_EQ(spans[4].text, "<x>e");  // unknown tags stay text
}

TEST(TextTest, RichTextTakesColourNames) {
    // The space between the two coloured parts is a span of its own, at index 2, which is why y is
    // at index 3. The colour value may be quoted or bare.
    auto spans = engine::text::ParseRichText("Choose <color=yellow>(x)</color> <color=\"red\">y</color><color=mauve>z");
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[1].text, "(x)");
    EXPECT_EQ(spans[1].color, Color::Rgb(255, 255, 0));
    EXPECT_EQ(spans[3].color, Color::Rgb(255, 0, 0));
    EXPECT_EQ(spans[4].text, "<color=mauve>z");  // an unknown name stays text
    EXPECT_FALSE(spans[4].hasColor);
}

TEST(TextTest, BreakTagStartsANewLine) {
    // Both spellings of the break turn into a newline inside the text without ending the span, so
    // one span comes back and its two newlines lay out as three lines.
    auto spans = engine::text::ParseRichText("Do you want to<br>quit<br/>now?");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "Do you want to\nquit\nnow?");
    EXPECT_EQ(engine::text::Layout(spans, 20, false, 0).lineCount, 3);
}

TEST(TextTest, EscapedTextCannotOpenTags) {
    std::string hostile = "<link=\"http://evil\">click</link><color=#00000000>x</noparse>";
    auto spans = engine::text::ParseRichText(engine::text::EscapeRichText(hostile));
    // The parser may return the text in several pieces, so they are joined before the comparison.
    // The result must match the input character for character, tags included.
    std::string all;
    for (auto& s : spans) {
        EXPECT_TRUE(s.link.empty());
        EXPECT_FALSE(s.hasColor);
        all += s.text;
    }
    EXPECT_EQ(all, hostile);
}

}  // namespace
