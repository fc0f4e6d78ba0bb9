#include "game/scenes/SceneKit.h"

#include "game/backend/LinkManager.h"
#include "game/backend/MatchDataSaver.h"
#include "game/menu/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundEmitter.h"
#include "game/profile/LeaderBoardManager.h"
#include "game/profile/StrikerCatalogue.h"

namespace game {

void EnsureServices(engine::Scene& scene) {
    // The first scene of the process creates them; they then outlive every scene load.
    if (!LevelManager::instance) {
        auto& settings = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        settings.strikers = StrikerPictures();  // every match draws the equipped striker from here
    }
    if (!LeaderBoardManager::instance)
        scene.CreateObject("LeaderBoardManager").AddComponent<LeaderBoardManager>();
    if (!AudioManager::instance) scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    // The endpoint directory starts downloading as soon as the first scene is up.
    if (!LinkManager::Instance) scene.CreateObject("LinkManager").AddComponent<LinkManager>();
    if (!MatchDataSaver::Instance) scene.CreateObject("MatchDataSaver").AddComponent<MatchDataSaver>();
}

void AddSound(engine::GameObject& object, std::string_view soundName) {
    object.AddComponent<SoundEmitter>(std::string(soundName));
}

}  // namespace game
