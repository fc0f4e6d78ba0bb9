#include "game/presentation/MoreGamesHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/Widgets.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/Palette.h"
#include "game/text/TextLocalizer.h"
#include "platform/device/UrlOpener.h"

namespace game {

void MoreGamesHandler::ShowMoreGames() {
    if (anim) anim->SetTrigger("fade");
    if (panel) panel->SetActive(true);
}

void MoreGamesHandler::GoBackToMenu() {
    if (anim) anim->SetTrigger("fade");
    if (panel) panel->SetActive(false);
}

void MoreGamesHandler::OpenPlayStoreGame(const std::string& androidpackageId) {
    platform::UrlOpener::OpenURL("market://details?id=" + androidpackageId);
}

void MoreGamesHandler::OpenAppstoreStoreGame(const std::string&) {}

void MoreGamesHandler::PlayHere(const std::string& scene) {
    if (loadScene)
        loadScene(scene);
    else
        engine::Scene::Current().LoadScene(scene);
}

const std::vector<OtherGame>& OtherGames() {
    static const std::vector<OtherGame> games = {
        {"moregames_ludo", "lk.tovenmar.ludo", 0xE0493F},
        {"moregames_draughts", "lk.tovenmar.draughts", 0x3F8FE0},
        {"moregames_cards", "lk.tovenmar.cards", 0x4CB877, "offline"},
    };
    return games;
}

engine::GameObject& BuildMoreGamesPanel(engine::GameObject& parent, MoreGamesHandler& handler) {
    using namespace engine::ui;
    using engine::Color;
    engine::GameObject& root = CreateOverlayCanvas(parent, "MoreGamesPanel", 800);
    engine::GameObject& box = CreateModalBox(root, {900, 1200}, palette::kPanel, palette::kGold);
    CreateLabel(box, "Title", {0.5f, 1}, {0, -60}, {800, 120}, 66, palette::kGold, true)
        .gameObject()
        .AddComponent<TextLocalizer>("moregames_title");
    float y = 280;
    for (const OtherGame& game : OtherGames()) {
        Color tile = Color::Rgb((game.colour >> 16) & 0xFF, (game.colour >> 8) & 0xFF, game.colour & 0xFF);
        std::string package = game.packageId;
        std::string scene = game.scene ? game.scene : "";
        Image& button = CreateRoundButton(box, game.packageId, {0, y}, {720, 170}, {palette::kCream, tile, 8},
                                          [&handler, package, scene] {
                                              AudioManager::Play(AudioManager::PLAY_CLICK);
                                              if (scene.empty())
                                                  handler.OpenPlayStoreGame(package);
                                              else
                                                  handler.PlayHere(scene);
                                          });
        // A round badge in the game's colour at the left of its button.
        engine::GameObject& badge = CreateUIObject("Badge", button.gameObject());
        badge.GetComponent<RectTransform>()->Place({0, 0.5f}, {30, 0}, {120, 120});
        auto& disc = badge.AddComponent<Image>();
        disc.shape = Image::Shape::Circle;
        disc.SetColor(tile);
        disc.raycastTarget = false;
        Text& name = CreateLabel(button.gameObject(), "Name", {0, 0.5f}, {180, 0}, {500, 120}, 54,
                                 palette::kInk, true);
        name.alignment = TextAnchor::MiddleLeft;
        name.gameObject().AddComponent<TextLocalizer>(game.nameId);
        // Played right here, or fetched from the store.
        Text& how = CreateLabel(button.gameObject(), "How", {1, 0.5f}, {-100, 0}, {170, 80}, 40, tile, true);
        how.wrap = false;
        how.gameObject().AddComponent<TextLocalizer>(game.scene ? "moregames_play" : "moregames_get");
        how.gameObject().AddComponent<TextFit>();
        y -= 220;
    }
    Image& back = CreateRoundButton(box, "BackButton", {0, -470}, {420, 130},
                                    {palette::kGreen, palette::kGreenEdge}, [&handler] {
                                        AudioManager::Play(AudioManager::PLAY_CLICK);
                                        handler.GoBackToMenu();
                                    });
    CreateFillLabel(back.gameObject(), "Label", 54, palette::kInk)
        .gameObject()
        .AddComponent<TextLocalizer>("common_back");
    root.SetActive(false);
    handler.panel = &root;
    return root;
}

}  // namespace game
