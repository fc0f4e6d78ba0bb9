// The window frontend's event mapping, on SDL's offscreen video driver (no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"
#include "engine/SdlFrontend.h"

namespace {

class SdlFrontendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        // Must come before Create(), because SDL reads the variable when its video subsystem
        // starts. The last argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        frontend_ = engine::SdlFrontend::Create({"test", 540, 960, false, true});
        // The skip returns from SetUp(), so the null pointer is not used below, and the test body
        // does not run. TearDown() still does, where resetting a null pointer does nothing.
        if (!frontend_) GTEST_SKIP() << "no SDL video driver available";
        engine::InputState drain;
        frontend_->BeginFrame(drain);  // window events of the opening
    }
    void TearDown() override { frontend_.reset(); }
    // Only queues the event, which SDL copies; the frontend sees it at the next Frame(). x and y
    // are window pixels with y counted down from the top, as SDL reports them.
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // Starts from a fresh InputState each time, so a pointer still held in a later frame can only
    // come from what the frontend remembers.
    engine::InputState Frame() {
        engine::InputState in;
        frontend_->BeginFrame(in);
        return in;
    }
    std::unique_ptr<engine::SdlFrontend> frontend_;
};

TEST_F(SdlFrontendTest, MouseIsThePointerWithTheOriginBottomLeft) {
    EXPECT_EQ(frontend_->screenWidth(), 540);
    EXPECT_EQ(frontend_->screenHeight(), 960);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 900);
    auto in = Frame();
    EXPECT_TRUE(in.pointerDown);
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_FLOAT_EQ(in.pointerPosition.x, 100);
    // The y axis is flipped: 960 - 900 = 60.
    EXPECT_FLOAT_EQ(in.pointerPosition.y, 60);
    in = Frame();
    // No event was queued for this frame: the press is reported once, while the held state lasts
    // until the button goes up.
    EXPECT_FALSE(in.pointerDown);
    EXPECT_TRUE(in.pointerHeld);
    Mouse(SDL_MOUSEBUTTONUP, 120, 800);
    in = Frame();
    EXPECT_TRUE(in.pointerUp);
    EXPECT_FALSE(in.pointerHeld);
    EXPECT_FLOAT_EQ(in.pointerPosition.y, 160);
}

TEST_F(SdlFrontendTest, FirstFingerIsThePointerAndOthersAreIgnored) {
    // Expected at x = 0.5 * 540 = 270 and y = (1 - 0.25) * 960 = 720. Finger 8 would give 486 and
    // 96, so a pointer taken from the wrong finger shows at once.
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger does not move the pointer
    auto in = Frame();
    EXPECT_TRUE(in.pointerDown);
    EXPECT_FLOAT_EQ(in.pointerPosition.x, 270);
    EXPECT_FLOAT_EQ(in.pointerPosition.y, 720);
    // Lifting the ignored finger must not end the press that finger 7 still holds.
    Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    in = Frame();
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_FALSE(in.pointerUp);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    in = Frame();
    EXPECT_TRUE(in.pointerUp);
    // The lift carries its own position, (1 - 0.5) * 960 = 480, and the pointer takes it.
    EXPECT_FLOAT_EQ(in.pointerPosition.y, 480);
}

TEST_F(SdlFrontendTest, KeysTextAndClose) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event's text is a fixed array, so the copy is bounded by its size. The two code points
    // take three UTF-8 bytes each and have to arrive whole.
    SDL_strlcpy(text.text.text, "කැ", sizeof(text.text.text));
    SDL_PushEvent(&text);
    auto in = Frame();
    EXPECT_TRUE(in.backPressed);
    EXPECT_EQ(in.typedText, "කැ");
    EXPECT_FALSE(frontend_->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit event is only queued until a frame reads it; the input returned here is not needed.
    Frame();
    EXPECT_TRUE(frontend_->quitRequested());
}

}  // namespace

namespace {

// A window opened without a size takes the largest 9:16 portrait that fits the display.
TEST(SdlWindowSize, LargestPortraitThatFitsTheUsableArea) {
    struct Case {
        int usableW, usableH, frameW, frameH, width, height;
    };
    // The size grows in whole steps of 9 x 16, which keeps the ratio exact. With the 2 x 30 frame,
    // 1080 - 30 = 1050 leaves 65 steps of 16, so 585 x 1040. The last case exceeds its usable area
    // because the minimum wins.
    const Case cases[] = {
        {1080, 1920, 0, 0, 1080, 1920},   // a portrait display of the canvas's own size
        {1080, 1880, 0, 0, 1053, 1872},   // a taskbar takes 40 px
        {1920, 1080, 0, 0, 603, 1072},    // landscape: the height decides
        {1920, 1080, 2, 30, 585, 1040},   // with a window frame
        {2560, 1440, 0, 0, 810, 1440},
        {300, 400, 0, 0, 270, 480},       // never smaller than a quarter of the canvas
    };
    for (const Case& c : cases) {
        auto size = engine::SdlFrontend::FitPortrait(c.usableW, c.usableH, c.frameW, c.frameH);
        EXPECT_EQ(size.width, c.width) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(size.height, c.height) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(size.width * 16, size.height * 9);
    }
}

}  // namespace
