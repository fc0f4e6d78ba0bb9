/*
 * Runs the splash screen: it waits for the endpoint directory, picks the next scene and loads it
 * behind a timed loading bar. Start launches Run, which awaits WaitForDirectory, which in turn
 * awaits LoadNextScene, so the normal path is one chain of coroutines. PlayOffline is the other
 * way out and cuts that chain during the wait. Both paths choose the scene through
 * ChooseNextScene, and state_ records the current stage so that the offline button works only
 * while waiting.
 */
#include "game/startup/LogChek.h"

#include <cstdio>

#include "engine/Camera.h"
#include "engine/FloatText.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/backend/LinkManager.h"
#include "game/presentation/AudioManager.h"
#include "game/text/TextLocalizer.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Notifications.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Log;
using platform::PlayerPrefs;

std::string LogChek::VersionLabel(const std::string& text) {
    // A plain decimal ("1.6", "2") is shown as the number it reads as, so "1.0" shows "1"; any
    // other text ("1.6.2", "1.6-beta") is shown as it is rather than cut to a wrong number.
    size_t dots = 0;
    // A dot at either end, as in ".5" or "2.", already rules out the number form, as does an empty
    // text. The loop then rejects anything but digits and dots, and the test after it allows one
    // dot at most.
    bool plain = !text.empty() && text.front() != '.' && text.back() != '.';
    for (char c : text) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            plain = false;
    }
    if (!plain || dots > 1) return "Version: " + text;
    return "Version: " + engine::FloatToText(engine::TextToFloat(text).value_or(0));
}

void LogChek::Start() {
    StartCoroutine(Run());
}

engine::Sequence LogChek::Run() {
    state_ = State::Starting;
    // Writes the default only when nothing is stored, so a player who has switched chat off keeps
    // that choice on later starts.
    if (!PlayerPrefs::HasKey("ChatStatus")) {
        PlayerPrefs::SetInt("ChatStatus", 1);
        PlayerPrefs::Save();
    }
    if (VertionNumber) VertionNumber->text = VersionLabel(platform::AppInfo::Version());
    platform::Notifications::InitializePush(pushAppId);
    // Asks for permission only if it is not yet granted, and does not wait for the answer: the
    // start goes on meanwhile.
    if (!platform::Notifications::HasUserAuthorizedPermission(platform::Notifications::kPostNotifications))
        platform::Notifications::RequestUserPermission(platform::Notifications::kPostNotifications);
    co_await WaitForDirectory();
}

engine::Sequence LogChek::WaitForDirectory() {
    state_ = State::WaitingForDirectory;
    SetStatus("splash_waiting");
    ShowOfflineOffer(false);
    // No time limit: the directory object retries on its own and the connectivity watch covers
    // a missing network. A line when the wait begins and one a minute, not one a frame.
    auto loaded = [] { return LinkManager::Instance && LinkManager::Instance->apiLoaded; };
    // waited holds the whole time spent here and is never reset, because the offline offer and the
    // log lines are both measured against it.
    float waited = 0, nextLog = kWaitLogSeconds;
    if (!loaded()) Log::Info("Waiting for the endpoint directory at " + LinkManager::DirectoryUrl());
    // If the directory is already loaded, the loop is skipped and the start goes on without
    // waiting a frame.
    while (!loaded()) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
        // The activeSelf test makes this happen once; without it ShowOfflineOffer would run and
        // log on each frame past the limit.
        if (waited >= kOfflineOfferSeconds && offlineOffer && !offlineOffer->activeSelf()) ShowOfflineOffer(true);
        if (waited >= nextLog) {
            Log::Warning("Still waiting for the endpoint directory after " +
                         std::to_string(static_cast<int>(waited)) + " s.");
            nextLog += kWaitLogSeconds;
        }
    }
    // Takes the offer away and brings the loading track back, which LoadNextScene needs for its
    // bar.
    ShowOfflineOffer(false);
    LinkManager::Instance->CanStartGame();
    PlayerPrefs::SetInt("can_show_rate_us_Frist", LinkManager::RateStatus);
    PlayerPrefs::Save();
    Log::Info("API loaded successfully. Starting the game...");
    // Must come before LoadNextScene, which loads whatever sceneToLoad holds.
    ChooseNextScene();
    co_await LoadNextScene();
}

void LogChek::ChooseNextScene() {
    // A stored value above 0 leads to the menu. With 0 or no value, the player is marked as a
    // first-time user and sent to the help scene.
    if (PlayerPrefs::GetInt("Chak_FristJson", 0) > 0) {
        sceneToLoad = "menu";
    } else {
        PlayerPrefs::SetInt("FristTimeUser", 1);
        PlayerPrefs::Save();
        sceneToLoad = "CarromHelp";
    }
    // A build without the chosen scene still gets the player somewhere playable.
    if (!engine::Scene::IsRegistered(sceneToLoad) && sceneToLoad != "menu") {
        // Only a scene other than the menu is replaced; the menu is the last resort and is not
        // checked itself.
        Log::Warning("Scene " + sceneToLoad + " is not in this build; loading menu instead.");
        sceneToLoad = "menu";
    }
}

engine::Sequence LogChek::LoadNextScene() {
    state_ = State::Loading;
    SetStatus("splash_loading");
    load_ = gameObject().scene().LoadSceneAsync(sceneToLoad);
    // Holds the loaded scene back; otherwise it could take over before the bar is full and the
    // sound and particles have played.
    load_->allowSceneActivation = false;
    float filled = 0;
    // The bar runs on time and not on real loading progress, so it takes the same time however
    // fast the scene loads. The minimum below trims the last frame, which usually overshoots.
    while (filled < kLoadingFillSeconds) {
        co_await engine::NextFrame{};
        filled += engine::Time::deltaTime();
        if (loadingBar) loadingBar->fillAmount = std::min(1.0f, filled / kLoadingFillSeconds);
    }
    state_ = State::Finishing;
    Log::Info("Loading Bar Fill Complete. Waiting for Scene to Load...");
    AudioManager::Play(AudioManager::PLAY_LODAREND);
    SpawnParticle();
    co_await engine::WaitForSeconds(kPauseAfterFillSeconds);
    state_ = State::Switching;
    // Activation is allowed once, when enough has loaded, and the loop then goes on until the
    // switch is done. A scene slower than the bar simply keeps the splash up longer.
    while (!load_->isDone) {
        if (load_->progress >= kActivationProgress && !load_->allowSceneActivation) {
            Log::Info("Scene Loaded. Activating Scene...");
            load_->allowSceneActivation = true;
        }
        co_await engine::NextFrame{};
    }
}

// The offer and the loading track take turns: showing one hides the other. Either may be
// unassigned.
void LogChek::ShowOfflineOffer(bool shown) {
    if (offlineOffer) offlineOffer->SetActive(shown);
    if (loadingTrack) loadingTrack->SetActive(!shown);
    if (shown) Log::Info("No endpoint directory yet: offering to play offline.");
}

void LogChek::PlayOffline() {
    // Accepts a tap only during the wait. A second tap finds the state already at Switching, and
    // one that comes after the directory has loaded finds Loading or later.
    if (state_ != State::WaitingForDirectory) return;
    AudioManager::Play(AudioManager::PLAY_CLICK);
    // Ends the waiting coroutine, which would otherwise load a scene of its own once the directory
    // arrived.
    StopAllCoroutines();
    // The directory keeps downloading in the background; the menu opens online play when it comes.
    LinkManager::playingWithoutDirectory = true;
    Log::Info("Playing offline; the endpoint directory is still awaited.");
    ChooseNextScene();
    state_ = State::Switching;
    // Loads directly, without the bar, the pause or the particles of LoadNextScene.
    gameObject().scene().LoadScene(sceneToLoad);
}

void LogChek::SetStatus(const char* textId) {
    if (!statusText) return;
    // The text is set by its id through the localizer, so it appears in the player's language. A
    // label without that component keeps what it shows.
    if (auto* localizer = statusText->GetComponent<TextLocalizer>()) {
        localizer->textID = textId;
        localizer->UpdateText();
    }
}

void LogChek::PlayStartSound() {
    AudioManager::Play(AudioManager::PLAY_LODARSTART);
}

void LogChek::SpawnParticle() {
    // All five references are needed, so one missing means no particles at all; the caller carries
    // on with loading either way.
    if (!Hit_particlePrefab || !Curcle_particlePrefab || !Pos1 || !Pos2 || !canvas) {
        Log::Error("Particle Prefabs or Positions are not assigned!");
        return;
    }
    for (const ParticleTemplate* prefab : {&Hit_particlePrefab, &Curcle_particlePrefab}) {
        for (int i = 0; i < kParticlesPerTemplate; ++i) {
            // A template is a function that builds a new particle object under the given canvas,
            // so each pass of the loop gets an instance of its own.
            engine::GameObject& instance = (*prefab)(*canvas);
            instance.transform().SetPosition(GetRandomPositionBetween(*Pos1, *Pos2));
            instance.transform().SetEulerZ(0);
            // Each instance is set to be removed when its effect has run for its duration.
            if (auto* ps = instance.GetComponent<engine::ParticleSystem>())
                engine::GameObject::Destroy(&instance, ps->duration);
        }
    }
}

engine::Vector3 LogChek::GetRandomPositionBetween(engine::ui::RectTransform& pos1,
                                                  engine::ui::RectTransform& pos2) const {
    // The splash canvas draws over the camera's view: an anchor's place on the canvas is turned
    // into the world point under it, where the particles fly.
    auto world = [](engine::ui::RectTransform& anchor) {
        engine::Vector2 c = anchor.canvasRect().center();
        engine::ui::Canvas* cv = anchor.canvas();
        float scale = cv ? cv->scaleFactor() : 1.0f;
        // Canvas units times the scale factor give screen pixels: a centre at (540, 960) with a
        // scale of 2 becomes (1080, 1920). Without a main camera, this screen point is used as it
        // is.
        engine::Vector3 screen{c.x * scale, c.y * scale, 0};
        engine::Camera* cam = engine::Camera::main();
        return cam ? cam->ScreenToWorldPoint(screen) : screen;
    };
    engine::Vector3 a = world(pos1), b = world(pos2);
    // Sorting the two ends lets the anchors be placed either way round. x and y are drawn
    // separately, so points fall anywhere in the rectangle between the anchors and not just on the
    // line joining them; the depth is taken from the first.
    float x = engine::Random::Range(std::min(a.x, b.x), std::max(a.x, b.x));
    float y = engine::Random::Range(std::min(a.y, b.y), std::max(a.y, b.y));
    return {x, y, a.z};
}

}  // namespace game
