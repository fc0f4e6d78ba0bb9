#pragma once
// The splash controller. When it starts: "ChatStatus" defaults to 1, the version label is
// filled, push notifications start and their permission is asked for; then it waits (frame by
// frame, with no limit) for the endpoint directory, stores the directory's rate status, picks
// the next scene ("menu" for a player who finished the tutorial, else "CarromHelp", marking a
// first-time user) and loads it in the background behind a 2 s loading bar, then plays the end
// sound, bursts particles, waits 1 s and lets the load switch scenes once it reached 0.9.
// After 5 s of waiting it offers to play offline: the same next scene at once, with the
// directory still awaited in the background (the menu keeps online play closed until it comes).
// The wait is logged when it begins and then once a minute.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class LogChek : public engine::Component {
  public:
    // Creates one particle effect under `parent`.
    using ParticleTemplate = std::function<engine::GameObject&(engine::GameObject& parent)>;

    static constexpr float kLoadingFillSeconds = 2.0f;
    static constexpr float kPauseAfterFillSeconds = 1.0f;
    static constexpr float kActivationProgress = 0.9f;
    static constexpr int kParticlesPerTemplate = 5;
    static constexpr float kOfflineOfferSeconds = 5.0f;   // a short wait is a slow network, not none
    static constexpr float kWaitLogSeconds = 60.0f;

    engine::ui::Text* VertionNumber = nullptr;
    std::string pushAppId = "carrom-desktop";
    ParticleTemplate Hit_particlePrefab;
    ParticleTemplate Curcle_particlePrefab;
    engine::ui::RectTransform* Pos1 = nullptr;
    engine::ui::RectTransform* Pos2 = nullptr;
    engine::GameObject* canvas = nullptr;
    std::string sceneToLoad;
    // Scene furniture the sequence drives (optional).
    engine::ui::Image* loadingBar = nullptr;
    engine::ui::Text* statusText = nullptr;
    engine::GameObject* loadingTrack = nullptr;  // hidden while the offline offer takes its place
    engine::GameObject* offlineOffer = nullptr;  // the "PLAY OFFLINE" button and its line

    enum class State { Starting, WaitingForDirectory, Loading, Finishing, Switching };
    State state() const { return state_; }
    const std::shared_ptr<engine::AsyncOperation>& loadOperation() const { return load_; }

    // The offline offer's button: goes on to the next scene without the directory.
    void PlayOffline();

    // Called by the splash's opening animation.
    void PlayStartSound();
    void SpawnParticle();
    engine::Vector3 GetRandomPositionBetween(engine::ui::RectTransform& pos1,
                                             engine::ui::RectTransform& pos2) const;

    // "Version: " and the version as a decimal number, or the raw text when it is not one.
    static std::string VersionLabel(const std::string& versionText);

    void Start() override;

  private:
    engine::Sequence Run();
    engine::Sequence WaitForDirectory();
    engine::Sequence LoadNextScene();
    void ChooseNextScene();
    void SetStatus(const char* textId);
    void ShowOfflineOffer(bool shown);

    State state_ = State::Starting;
    std::shared_ptr<engine::AsyncOperation> load_;
};

}  // namespace game
