/*
 * Offers a rating prompt: one part decides at start whether to show it, the other builds its
 * panel. BuildRateUsPanel returns the panel hidden and doesn't store it, so the caller must put it
 * in rateUsPanel for Start to reach it. Both buttons close the panel, and the rate button first
 * asks the current ShareManager to open the rate page.
 */
#include "game/presentation/RateUsHelper.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/menu/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/Palette.h"
#include "game/presentation/ShareManager.h"
#include "game/text/TextLocalizer.h"

namespace game {

void RateUsHelper::Start() {
    // With no panel or no level manager nothing is shown. The null checks come first because
    // canShowRateUs is called through the instance.
    if (rateUsPanel && LevelManager::instance && LevelManager::instance->canShowRateUs())
        rateUsPanel->SetActive(true);
}

namespace {
// Five gold stars in a row.
void DrawStars(engine::Renderer& r, const engine::Rect& rect) {
    // Each star gets a fifth of the width, and the smaller side limits its size. The 560 by 120
    // area used below gives step 112, outer radius 50.4 and inner radius about 21.2.
    float step = rect.width / 5, outer = std::min(step, rect.height) * 0.45f, inner = outer * 0.42f;
    for (int s = 0; s < 5; ++s) {
        engine::Vector2 c{rect.x + step * (s + 0.5f), rect.center().y};
        std::vector<engine::Vector2> points;
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, starting at 90 degrees; even ones lie on the outer
            // radius and odd ones on the inner, which makes five points.
            float a = 3.14159265f / 2 + i * 3.14159265f / 5;
            float rad = i % 2 ? inner : outer;
            points.push_back({c.x + std::cos(a) * rad, c.y + std::sin(a) * rad});
        }
        r.FillPolygon(points, palette::kGold);
    }
}
}  // namespace

engine::GameObject& BuildRateUsPanel(engine::GameObject& parent) {
    using namespace engine::ui;
    engine::GameObject& root = CreateOverlayCanvas(parent, "rateUsPanel", 820);
    engine::GameObject& box = CreateModalBox(root, {900, 960}, palette::kPanel, palette::kGold);
    CreateLabel(box, "Title", {0.5f, 1}, {0, -60}, {800, 120}, 64, palette::kGold, true)
        .gameObject()
        .AddComponent<TextLocalizer>("rateus_title");
    engine::GameObject& stars = CreateUIObject("Stars", box);
    stars.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -200}, {560, 120});
    auto& starImage = stars.AddComponent<Image>();
    starImage.shape = Image::Shape::Custom;
    // The image calls this with its own rect, so the stars follow the size set by Place above.
    starImage.customDraw = DrawStars;
    starImage.raycastTarget = false;
    CreateLabel(box, "Message", {0.5f, 1}, {0, -350}, {780, 200}, 46, palette::kCream)
        .gameObject()
        .AddComponent<TextLocalizer>("rateus_message");
    // Capturing root by reference is valid after this function returns, because it refers to the
    // panel object itself. The object must still exist when a button is pressed.
    Image& rate = CreateRoundButton(box, "RateButton", {0, -170}, {620, 140},
                                    {palette::kGold, palette::kGoldEdge}, [&root] {
                                        AudioManager::Play(AudioManager::PLAY_CLICK);
                                        if (ShareManager::insatnce) ShareManager::insatnce->RateUs();
                                        // Closes even when there is no ShareManager to open the
                                        // page.
                                        root.SetActive(false);
                                    });
    CreateFillLabel(rate.gameObject(), "Label", 56, palette::kInk)
        .gameObject()
        .AddComponent<TextLocalizer>("rateus_rate");
    Image& later = CreateRoundButton(box, "LaterButton", {0, -340}, {620, 120},
                                     {palette::kCream, palette::kGoldEdge}, [&root] {
                                         AudioManager::Play(AudioManager::PLAY_CLICK);
                                         root.SetActive(false);
                                     });
    CreateFillLabel(later.gameObject(), "Label", 50, palette::kInk)
        .gameObject()
        .AddComponent<TextLocalizer>("rateus_later");
    root.SetActive(false);
    return root;
}

}  // namespace game
