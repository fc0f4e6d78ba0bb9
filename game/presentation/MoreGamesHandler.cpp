/*
 * Builds the panel that lists other games and carries out what its buttons ask for. OtherGames
 * supplies the table, and BuildMoreGamesPanel turns each entry into a row whose tap goes to
 * PlayHere when the entry names a scene and to OpenPlayStoreGame when it doesn't. The finished
 * panel is stored in the handler, which is how ShowMoreGames and GoBackToMenu reach it. The
 * buttons hold a reference to the handler, so it must outlive the panel.
 */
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
#include "game/presentation/UiKit.h"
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
    // A loader set in loadScene takes over completely; the current scene does the loading only
    // when none is set.
    if (loadScene)
        loadScene(scene);
    else
        engine::Scene::Current().LoadScene(scene);
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. An entry without a fifth value has a null scene.
const std::vector<OtherGame>& OtherGames() {
    static const std::vector<OtherGame> games = {
        {"moregames_ludo", "Ludo", "lk.tovenmar.ludo", 0xE0493F},
        {"moregames_draughts", "Draughts", "lk.tovenmar.draughts", 0x3F8FE0},
        {"moregames_cards", "Card Battle", "lk.tovenmar.cards", 0x4CB877, "offline"},
    };
    return games;
}

engine::GameObject& BuildMoreGamesPanel(engine::GameObject& parent, MoreGamesHandler& handler) {
    using namespace engine::ui;
    using engine::Color;
    namespace p = kit::palette;
    engine::GameObject& root = CreateOverlayCanvas(parent, "MoreGamesPanel", 800);
    auto back = [&handler] {
        AudioManager::Play(AudioManager::PLAY_CLICK);
        handler.GoBackToMenu();
    };
    const auto& games = OtherGames();
    // Rows under the title band (130 tall), a margin below the last.
    const float rowHeight = 200, top = -250;
    // Row centres start at -250 and lie 200 apart, so three games put the last at -650. Adding 85,
    // half a row's height, and a margin of 70 gives 250 + 400 + 85 + 70 = 805. The table must hold
    // at least one game, since size() - 1 is unsigned.
    const float height = -top + rowHeight * static_cast<float>(games.size() - 1) + 85 + 70;
    kit::Modal m = kit::MakeModal(root, "Box", {920, height}, "moregames_title", "More games", back);
    m.root->SetActive(true);  // the canvas above is what shows and hides
    float y = top;
    for (const OtherGame& game : games) {
        // Takes the bytes from the top down: 0xE0493F becomes 224, 73, 63.
        const Color tile = Color::Rgb((game.colour >> 16) & 0xFF, (game.colour >> 8) & 0xFF, game.colour & 0xFF);
        const std::string package = game.packageId;
        // A std::string can't be made from a null pointer, so no scene becomes "", which the click
        // handler below tests for. It captures both strings by value and doesn't depend on these
        // locals.
        const std::string scene = game.scene ? game.scene : "";
        engine::GameObject& row = kit::Node(*m.card, game.packageId, {0.5f, 1}, {0, y}, {820, 170});
        kit::Card(row, p::kCard, 34, Color::Lerp(tile, p::kLine, 0.4f));
        kit::MakeButton(row, [&handler, package, scene] {
            AudioManager::Play(AudioManager::PLAY_CLICK);
            if (scene.empty())
                handler.OpenPlayStoreGame(package);
            else
                handler.PlayHere(scene);
        });
        // A round badge in the game's colour, the name, and how it is had: played right here or
        // fetched from the store.
        engine::GameObject& badge = kit::Node(row, "Badge", {0, 0.5f}, {95, 0}, {120, 120});
        auto& disc = badge.AddComponent<Image>();
        disc.shape = Image::Shape::Circle;
        disc.SetColor(tile);
        disc.raycastTarget = false;
        kit::IconAt(badge, game.scene ? Icon::Play : Icon::Download, {0.5f, 0.5f}, {0, 0}, 64, p::kCream);
        auto& name = kit::LabelAt(row, game.nameId, game.english, {0, 0.5f}, {365, 0}, {370, 100},
                                  {50, p::kCream, TextAnchor::MiddleLeft, true});
        name.wrap = false;
        name.gameObject().AddComponent<TextFit>();
        engine::GameObject& chip = kit::Node(row, "How", {1, 0.5f}, {-120, 0}, {200, 90});
        kit::RoundRect(chip, game.scene ? p::kGreen : p::kGold, 45).raycastTarget = false;
        auto& how = kit::Label(chip, game.scene ? "moregames_play" : "moregames_get", game.scene ? "PLAY" : "GET",
                               {40, p::kInk, TextAnchor::MiddleCenter, true});
        how.wrap = false;
        how.gameObject().AddComponent<TextFit>().padding = 14;
        y -= rowHeight;
    }
    root.SetActive(false);
    handler.panel = &root;
    return root;
}

}  // namespace game
