#pragma once
// The process-wide connectivity watch. It polls the device's reported network every
// checkInterval seconds (the first poll at once) and starts as "disconnected", so the first
// poll on a connected device counts as a restore.
//
//   restore on "Chak": hide the notice and reload the splash (the startup begins again);
//   restore anywhere: hide the notice.
//   loss on "CarromOnline": notice, its button goes to "menu";
//   loss on "menu":         notice, its button goes back to the splash "Chak";
//   loss on "Chak":         notice, its button quits the game;
//   loss anywhere else (offline match, tutorial, ...): only logged.
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class NetworkChecker : public engine::Component {
  public:
    static inline NetworkChecker* instance = nullptr;

    float checkInterval = 5;
    bool isConnected = false;
    engine::GameObject* popupMassage = nullptr;  // the notice panel
    std::string currentload;                     // where the notice's button leads

    void CheckNetworkStatus();
    void networkcheak() { CheckNetworkStatus(); }
    // The notice's button.
    void loadsence();
    void HandleNetworkLoss();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowNotice(const char* buttonTextId);
    void HideNotice();
};

// Builds the notice panel (hidden) on its own canvas under `parent` and wires its buttons.
engine::GameObject& BuildNetworkNotice(engine::GameObject& parent, NetworkChecker& checker);

}  // namespace game
