#pragma once
// The panel of the maker's other games: shown and hidden with the menu's "fade"; each game's
// button opens its store page.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Animator;
}

namespace game {

class MoreGamesHandler : public engine::Component {
  public:
    engine::ui::Animator* anim = nullptr;  // the menu's animator (may be absent)
    engine::GameObject* panel = nullptr;
    // Starts a game this app holds itself (by scene name); the scene's own loader by default.
    std::function<void(const std::string&)> loadScene;

    void ShowMoreGames();
    void GoBackToMenu();
    // Opens "market://details?id=<package>" (on the desktop, the store's web page).
    void OpenPlayStoreGame(const std::string& androidpackageId);
    // There is no App Store build: nothing happens.
    void OpenAppstoreStoreGame(const std::string& appIdentifier);
    void PlayHere(const std::string& scene);
};

struct OtherGame {
    const char* nameId;  // text id of the game's name
    const char* english;  // the name where no language file has it
    const char* packageId;
    unsigned colour;  // 0xRRGGBB of its tile
    const char* scene = nullptr;  // set when this app holds the game: its tile starts it here
};
// The maker's other games shown on the panel.
const std::vector<OtherGame>& OtherGames();

// The more-games panel (hidden) under `parent` with `handler` behind its buttons; sets
// handler.panel.
engine::GameObject& BuildMoreGamesPanel(engine::GameObject& parent, MoreGamesHandler& handler);

}  // namespace game
