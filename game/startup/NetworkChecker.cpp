/*
 * Polls reachability on a timer and acts only when the answer differs from isConnected, so a poll
 * that finds no change does nothing. A loss picks the notice button's destination by the current
 * scene and keeps it in currentload; the button's handler reads it back later to load that scene
 * or to quit. Only the object that holds instance starts the timer.
 */
#include "game/startup/NetworkChecker.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/PersistentInstance.h"
#include "game/text/TextLocalizer.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Reachability.h"

namespace game {

using engine::Log;

void NetworkChecker::Awake() {
    HideNotice();
    ClaimPersistentInstance(instance, *this, "NetworkChecker");
}

void NetworkChecker::Start() {
    // Relies on Awake having claimed instance; a copy that does not hold it must not poll, or two
    // watches would each raise and hide notices.
    if (instance != this) return;
    InvokeRepeating([this] { CheckNetworkStatus(); }, 0, checkInterval);
}

void NetworkChecker::OnDestroy() {
    ReleasePersistentInstance(instance, *this);
}

// The notice's retry button comes here too: pressed while the network is still gone, it matches
// neither branch and the notice stays up.
void NetworkChecker::CheckNetworkStatus() {
    bool reachable = platform::Reachability::IsReachable();
    const std::string scene = engine::Scene::Current().name();
    if (reachable && !isConnected) {
        isConnected = true;
        if (scene == "Chak") {
            HideNotice();
            engine::Scene::Current().LoadScene("Chak");
            Log::Info("exit scene is loaded!");
        }
        Log::Info("Network connection restored.");
        HideNotice();
    } else if (!reachable && isConnected) {
        // Flipped before the scene is examined, so a loss in a scene without a branch is logged
        // once and not again at each poll.
        isConnected = false;
        Log::Warning("Network connection lost!");
        Log::Warning("Current Scene: " + scene);
        if (scene == "CarromOnline") {
            currentload = "menu";
            ShowNotice("network_button_menu");
            Log::Info("CarromOnline scene is loaded!");
        } else if (scene == "menu") {
            currentload = "Chak";
            ShowNotice("network_button_restart");
            Log::Info("CarromOnline scene is loaded!");
        } else if (scene == "Chak") {
            currentload = "Chak";
            ShowNotice("network_button_quit");
            Log::Info("exit scene is loaded!");
        }
    }
}

void NetworkChecker::loadsence() {
    HideNotice();
    // "Chak" from the splash itself means there is nowhere further back: quit. From the menu
    // the button goes back to the splash, which waits for the network again.
    if (currentload == "Chak" && engine::Scene::Current().name() == "Chak") {
        HandleNetworkLoss();
        return;
    }
    // Empty until a loss has happened in one of the three scenes named above, and then there is
    // nowhere to go.
    if (!currentload.empty()) engine::Scene::Current().LoadScene(currentload);
}

void NetworkChecker::HandleNetworkLoss() {
    Log::Error("Exiting the game due to network loss.");
    platform::AppInfo::Quit();
}

void NetworkChecker::ShowNotice(const char* buttonTextId) {
    if (!popupMassage) return;
    popupMassage->SetActive(true);
    // The button says where it leads; its label is refreshed now that the panel is visible.
    if (engine::GameObject* label = popupMassage->FindChild("Box/ActionButton/Label"))
        if (auto* localizer = label->GetComponent<TextLocalizer>()) {
            localizer->textID = buttonTextId;
            localizer->UpdateText();
        }
    // The step above reaches only the action button's label, whose text id has just changed; this
    // pass refreshes the panel's other texts as well.
    for (auto* localizer : popupMassage->GetComponentsInChildren<TextLocalizer>()) localizer->UpdateText();
}

void NetworkChecker::HideNotice() {
    if (popupMassage) popupMassage->SetActive(false);
}

}  // namespace game
