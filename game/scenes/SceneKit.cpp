#include "game/scenes/SceneKit.h"

#include "game/menu/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundEmitter.h"

namespace game {

void EnsureServices(engine::Scene& scene) {
    // The first scene of the process creates them; they then outlive every scene load.
    if (!LevelManager::instance) scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    if (!AudioManager::instance) scene.CreateObject("AudioManager").AddComponent<AudioManager>();
}

void AddSound(engine::GameObject& object, std::string_view soundName) {
    object.AddComponent<SoundEmitter>(std::string(soundName));
}

}  // namespace game
