#include "game/scenes/SceneKit.h"

#include "game/backend/LinkManager.h"
#include "game/backend/MatchDataSaver.h"
#include "game/menu/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/ShareManager.h"
#include "game/presentation/SoundEmitter.h"
#include "game/profile/FacebookLogin.h"
#include "game/profile/LeaderBoardManager.h"
#include "game/profile/PendingPrize.h"
#include "game/profile/StoredKeys.h"
#include "game/profile/StrikerCatalogue.h"
#include "game/scenes/BoardLook.h"
#include "game/startup/NetworkChecker.h"
#include "game/text/LanguagePanel.h"
#include "game/text/LocalizationManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
// Runs on the persistent uploader: the upload address is known only once the directory is in,
// and the splash waits for it before the menu's profile refresh can start.
engine::Sequence PushProfileWhenDirectoryLoaded() {
    while (!LinkManager::Instance || !LinkManager::Instance->apiLoaded) co_await engine::NextFrame{};
    FacebookLogin::PushProfile();
}
}  // namespace

void EnsureServices(engine::Scene& scene) {
    // The first scene of the process creates them; they then outlive every scene load.
    const bool processStart = !LevelManager::instance;
    if (processStart) {
        auto& settings = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        settings.strikers = CatalogueStrikers();  // every match draws the equipped striker from here
    }
    if (!LeaderBoardManager::instance)
        scene.CreateObject("LeaderBoardManager").AddComponent<LeaderBoardManager>();
    if (!AudioManager::instance) scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    // The endpoint directory starts downloading as soon as the first scene is up.
    if (!LinkManager::Instance) scene.CreateObject("LinkManager").AddComponent<LinkManager>();
    if (!MatchDataSaver::Instance) scene.CreateObject("MatchDataSaver").AddComponent<MatchDataSaver>();
    // Builders call this first, so every label they make finds its language table ready.
    if (!LocalizationManager::Instance) {
        auto& object = scene.CreateObject("LocalizationManager");
        auto& manager = object.AddComponent<LocalizationManager>();
        manager.LanguePannel = &BuildLanguagePanel(object);
    }
    if (!NetworkChecker::instance) {
        auto& object = scene.CreateObject("NetworkChecker");
        auto& checker = object.AddComponent<NetworkChecker>();
        checker.popupMassage = &BuildNetworkNotice(object, checker);
    }
    // A prize won just before the game was killed is still owed: it is paid now, once, and sent
    // to the backend so the menu's profile refresh does not take it back. A balance change the
    // backend never acknowledged (a stake whose push the kill cut off) is sent the same way.
    if (processStart && (PendingPrize::PayAll() || BalanceUnacknowledged()))
        MatchDataSaver::Instance->StartCoroutine(PushProfileWhenDirectoryLoaded());
    // Not process-wide: each scene has its own share manager, with its "Copied" notice.
    auto& share = scene.CreateObject("ShareManager");
    share.AddComponent<ShareManager>().copiedNotice = &BuildCopiedNotice(share);
}

void AddSound(engine::GameObject& object, std::string_view soundName) {
    object.AddComponent<SoundEmitter>(std::string(soundName));
}

int EquippedStrikerIndex() {
    return platform::PlayerPrefs::GetInt("striker", 0);
}

engine::Sprite StrikerPicture(int index) {
    if (LevelManager* lm = LevelManager::instance; lm && !lm->strikers.empty())
        return lm->strikers[index >= 0 && index < static_cast<int>(lm->strikers.size())
                                ? static_cast<size_t>(index)
                                : 0];
    return CatalogueStriker(index);
}

}  // namespace game
