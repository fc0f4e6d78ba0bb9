// Share texts and the share sheet, agreement links, the more-games panel and the rate prompt.
#include <gtest/gtest.h>

#include "engine/Clipboard.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/backend/LinkManager.h"
#include "game/menu/LevelManager.h"
#include "game/presentation/MoreGamesHandler.h"
#include "game/presentation/OpenHyperlink.h"
#include "game/presentation/RateUsHelper.h"
#include "game/presentation/ShareManager.h"
#include "game/scenes/SceneKit.h"
#include "game/text/LocalizationManager.h"
#include "platform/device/ShareSheet.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/engine/EngineFixture.h"

namespace game {
namespace {

using platform::UrlOpener;

// Each test starts from cleared prefs and the link values set below, and addresses that go through
// UrlOpener are collected in `opened` instead of reaching a browser.
class SharingTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::PlayerPrefs::DeleteAll();
        // The links are static and outlive a test, so they are reset first and assigned
        // afterwards; in the other order the reset would wipe the example.com values the tests
        // compare with.
        LinkManager::ResetToDefaults();
        // A directory from a game running on this machine must not replace the links below.
        LinkManager::SetDirectoryUrl("http://127.0.0.1:1/endpoints.json");
        LinkManager::ShareURL = "https://example.com/get";
        LinkManager::ReatUS = "https://example.com/rate";
        LinkManager::termsLink = "https://example.com/terms";
        LinkManager::privacyLink = "https://example.com/privacy";
        LinkManager::ContactLink = "https://example.com/contact";
        // The launcher keeps a pointer to this test object, which is why TearDown has to clear it
        // before the object is gone.
        UrlOpener::SetLauncher([this](const std::string& url) { opened.push_back(url); });
        engine::Scene::Register("share_scene", [](engine::Scene& s) { EnsureServices(s); });
        // The tests use ShareManager, LocalizationManager and LevelManager through their static
        // instances without creating them, so the services of this scene must be up before a test
        // body runs; the two frames give the load time to take effect.
        scene().LoadScene("share_scene");
        Frames(2);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Left in place, the launcher would point at a destroyed test object when a later test
        // opens a link.
        UrlOpener::SetLauncher(nullptr);
        LinkManager::ResetToDefaults();
        platform::PlayerPrefs::DeleteAll();
    }
    // Opened addresses in the order they came. The list grows through a whole test, so a test
    // compares all of it or clears it first.
    std::vector<std::string> opened;
};

// The address at the end is the one SetUp assigned, so these texts must read LinkManager::ShareURL
// when they are called; a link built into the text would fail here.
TEST_F(SharingTest, ShareTextsAreExactAndEndWithTheShareLink) {
    EXPECT_EQ(ShareManager::PrivateMatchText("4821"),
              "Join me for a round of Carrom game using the PRIVATE MATCH code 4821.\n"
              "Click on the link to download this awesome,fun game TOVENMAR!\nhttps://example.com/get");
    EXPECT_EQ(ShareManager::AppShareText(),
              "I'm playing the most popular family game - Tovenmar.\n"
              "Download today and join me for an exciting match\nhttps://example.com/get");
    EXPECT_EQ(ShareManager::OfflineScoreText(),
              "I'm playing Tovenmar.\nDownload today and join me!\nhttps://example.com/get");
}

TEST_F(SharingTest, ShareGoesOutAtTheEndOfTheFrameAndTheCopiedNoticeShowsAMoment) {
    ShareManager* share = ShareManager::insatnce;
    ASSERT_NE(share, nullptr);
    // The share count is static and may already include shares from earlier tests, so only the
    // difference is checked.
    int before = platform::ShareSheet::count();
    share->ShareRoomId(ShareManager::PrivateMatchText("0042"));
    EXPECT_EQ(platform::ShareSheet::count(), before);  // not yet: the frame has not ended
    Frames(1);
    ASSERT_EQ(platform::ShareSheet::count(), before + 1);
    EXPECT_EQ(platform::ShareSheet::last().subject, "Subject text");
    EXPECT_EQ(platform::ShareSheet::last().text, ShareManager::PrivateMatchText("0042"));
    EXPECT_EQ(engine::Clipboard::GetText(), ShareManager::PrivateMatchText("0042"));
    ASSERT_TRUE(share->copiedNotice->activeSelf());
    EXPECT_EQ(share->copiedNotice->FindChild("Pill/Label")->GetComponent<engine::ui::Text>()->text, "Copied");
    // Seconds become frames at 60 per second, and the five extra absorb the fraction lost in the
    // cast: a notice of 1.5 seconds would be given 95 frames.
    Frames(static_cast<int>(ShareManager::kCopiedSeconds * 60) + 5);
    EXPECT_FALSE(share->copiedNotice->activeSelf());

    share->RateUs();
    // Comparing with a one-element list also proves that the room share above opened no address.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/rate"});
}

// Adds labels carrying an OpenHyperlink and a way to tap them. Link positions depend on how the
// text is laid out, so the tests search for a point instead of hard-coding one.
class AgreementTest : public SharingTest {
  protected:
    // The object's name decides which agreement text OpenHyperlink writes; `own` is what the label
    // holds beforehand, and it stays when the name is not a known one.
    engine::ui::Text& Label(const std::string& name, const std::string& own = "") {
        // The first call creates the canvas and later calls in the same test reuse it.
        if (!canvas_) canvas_ = &engine::ui::CreateCanvas();
        auto& obj = engine::ui::CreateUIObject(name, *canvas_);
        obj.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {900, 400});
        auto& text = obj.AddComponent<engine::ui::Text>();
        text.text = own;
        text.fontSize = 48;
        obj.AddComponent<OpenHyperlink>();
        // The label gets its text during these frames, so the caller receives it already filled.
        // The reference stays live, which lets a test see later changes of language.
        Frames(2);
        return text;
    }
    // A screen point over the link to `url` in `label`, found by sweeping the label.
    std::optional<engine::Vector2> PointOn(engine::ui::Text& label, const std::string& url) {
        // Steps of 4 pixels over a 540 by 960 area. The first hit wins, so the point found has the
        // lowest y of the link and then the lowest x, close to its edge.
        for (float y = 0; y < 960; y += 4)
            for (float x = 0; x < 540; x += 4)
                if (label.LinkAt({x, y}) == url) return engine::Vector2{x, y};
        return std::nullopt;
    }
    // Finds a point inside the label's own rectangle that has no link under it, so a tap there
    // hits the label but must open nothing.
    std::optional<engine::Vector2> PointOff(engine::ui::Text& label) {
        engine::Rect r = label.rectTransform().canvasRect();
        // The rectangle is in canvas units while LinkAt and the pointer use screen pixels. At a
        // scale of 0.5, for example, the 900 units of width would cover 450 pixels.
        float s = label.rectTransform().canvas()->scaleFactor();
        for (float y = r.y * s; y < r.yMax() * s; y += 4)
            for (float x = r.x * s; x < r.xMax() * s; x += 4)
                if (label.LinkAt({x, y}).empty()) return engine::Vector2{x, y};
        return std::nullopt;
    }
    // Press and release land on the same point with no frame between them; the frames afterwards
    // let the engine deliver the tap.
    void Tap(engine::Vector2 p) {
        frontend_.PointerDown(p);
        frontend_.PointerUp(p);
        Frames(3);
    }
    // Null until the first Label call.
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(AgreementTest, LabelsAreFilledByTheirNames) {
    EXPECT_EQ(Label("AggrementText").text,
              "To continue playing, you need to confirm that you agree to our "
              "<link=\"https://example.com/terms\"><u>Terms of Use</u></link> and have read our "
              "<link=\"https://example.com/privacy\"><u>Privacy Policy</u></link>.");
    EXPECT_EQ(Label("Priveciy").text, "<link=\"https://example.com/privacy\"><u>Privacy Policy</u></link>");
    EXPECT_EQ(Label("Terms").text, "<link=\"https://example.com/terms\"><u>Terms & Condition</u></link>");
    EXPECT_EQ(Label("Contact").text, "<link=\"https://example.com/contact\"><u>Contact Us</u></link>");
    EXPECT_EQ(Label("Other", "its own text").text, "its own text");
}

TEST_F(AgreementTest, TapsOpenTheLinkUnderTheFingerAndNothingElse) {
    engine::ui::Text& label = Label("AggrementText");
    auto terms = PointOn(label, "https://example.com/terms");
    auto privacy = PointOn(label, "https://example.com/privacy");
    auto beside = PointOff(label);
    // Guards the dereferences below: a link that was not found would leave an empty optional.
    ASSERT_TRUE(terms && privacy && beside);
    // The miss goes first, while the list is still empty, so a wrongly opened link cannot hide
    // among the expected ones.
    Tap(*beside);
    EXPECT_TRUE(opened.empty());
    Tap(*terms);
    Tap(*privacy);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/terms", "https://example.com/privacy"}));

    // A label of another name ignores taps even over link markup it holds itself.
    label.gameObject().name = "Other";
    // The two addresses from above must go, or the final check for an empty list could not pass.
    // The label's text is unchanged, so `terms` still lies over a link and the new name alone
    // makes the difference.
    opened.clear();
    Tap(*terms);
    EXPECT_TRUE(opened.empty());
}

TEST_F(AgreementTest, SinhalaAgreementKeepsItsLinks) {
    // Chosen before the label exists, so its very first text is already Sinhala. The words differ
    // in width from the English ones, so the link's position is searched for again.
    LocalizationManager::Instance->SetLanguage("si");
    engine::ui::Text& label = Label("AggrementText");
    EXPECT_NE(label.text.find("<link=\"https://example.com/terms\"><u>භාවිත නියමයන්ට</u></link>"),
              std::string::npos);
    auto privacy = PointOn(label, "https://example.com/privacy");
    ASSERT_TRUE(privacy);
    Tap(*privacy);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy"});
}

// The settings footer: a language chosen while its links are up, or while they are hidden, shows
// on them at once, without a reload of the menu.
TEST_F(AgreementTest, LinksFollowALanguageChosenWhileTheyAreUpOrHidden) {
    engine::ui::Text& terms = Label("Terms");
    LocalizationManager::Instance->SetLanguage("si");
    Frames(1);
    // Looked up by key, so the test follows the translation table and a reworded translation does
    // not break it.
    const std::string sinhala = LocalizationManager::Instance->GetLocalizedText("agreement_terms_short");
    EXPECT_NE(terms.text.find(sinhala), std::string::npos) << terms.text;
    // The language changes while the object is inactive, so the label has to catch up once it is
    // active again, within one frame.
    terms.gameObject().SetActive(false);
    LocalizationManager::Instance->SetLanguage("en");
    terms.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(terms.text, "<link=\"https://example.com/terms\"><u>Terms & Condition</u></link>");
}

TEST_F(SharingTest, MoreGamesPanelOpensStorePagesAndGoesBack) {
    auto& obj = scene().CreateObject("MoreGames");
    auto& handler = obj.AddComponent<MoreGamesHandler>();
    auto& animObject = scene().CreateObject("MenuAnim");
    handler.anim = &animObject.AddComponent<engine::ui::Animator>();
    // Creates the panel, stores it in the handler and leaves it hidden until ShowMoreGames.
    BuildMoreGamesPanel(obj, handler);
    ASSERT_NE(handler.panel, nullptr);
    EXPECT_FALSE(handler.panel->activeSelf());

    handler.ShowMoreGames();
    EXPECT_TRUE(handler.panel->activeSelf());
    // Each card is named after its game's package id, which is how the first game's button is
    // found here.
    handler.panel->FindChild(std::string("Box/Card/") + OtherGames().front().packageId)
        ->GetComponent<engine::ui::Button>()
        ->Click();
    handler.OpenPlayStoreGame("lk.example.game");
    handler.OpenAppstoreStoreGame("123456");
    // Three requests but two addresses: the App Store call adds nothing to the list, and the
    // card's button gives the same kind of address as OpenPlayStoreGame.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                            std::string(OtherGames().front().packageId),
                                        "https://play.google.com/store/apps/details?id=lk.example.game"}));
    handler.GoBackToMenu();
    EXPECT_FALSE(handler.panel->activeSelf());
}

TEST_F(SharingTest, RatePromptShowsOnlyWhenTheSettingsAllowIt) {
    struct Case {
        bool armed;
        bool shown;
    };
    // The unarmed case runs first, so `opened` is still empty when the armed case clicks and
    // expects exactly one address.
    for (Case c : {Case{false, false}, Case{true, true}}) {
        auto& obj = scene().CreateObject("RateUs");
        auto& helper = obj.AddComponent<RateUsHelper>();
        helper.rateUsPanel = &BuildRateUsPanel(obj);
        platform::PlayerPrefs::DeleteKey("last_day");
        // Has to be set before the frames run, because the helper decides during them whether to
        // show its panel.
        LevelManager::instance->showRateUsFlag = c.armed;
        Frames(2);
        EXPECT_EQ(helper.rateUsPanel->activeSelf(), c.shown) << c.armed;
        // A hidden panel has no click to test, so the unarmed case ends here.
        if (!c.shown) continue;
        helper.rateUsPanel->FindChild("Box/RateButton")->GetComponent<engine::ui::Button>()->Click();
        EXPECT_FALSE(helper.rateUsPanel->activeSelf());
        EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/rate"});
    }
}

}  // namespace
}  // namespace game
