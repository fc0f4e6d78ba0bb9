/*
 * Moves the first lesson along by showing and hiding scene objects, and answers whether the
 * striker may be slid or aimed. ContinueTutorial closes the welcome panel and opens the slide
 * hint; the handle calls HideDragHelp while dragged and ShowDragHelp on release. FinishTurn marks
 * the shot as moving, and the striker calls HelpComplete once everything rests. The gates read the
 * welcome panel's visibility, isDragged, isMoving and complete_, so those together are the
 * lesson's state.
 */
#include "game/tutorial/HelpManager.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "game/presentation/AudioManager.h"
#include "game/text/LocalizationManager.h"
#include "game/tutorial/HelpStriker.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
bool Shown(const engine::GameObject* o) {
    return o && o->activeSelf();
}
}  // namespace

void HelpManager::Awake() {
    Instance = this;
    StrikerHost::SetCurrent(this);
}

void HelpManager::OnDestroy() {
    // A later manager may already have taken Instance over, and destroying the old one must not
    // clear it.
    if (Instance == this) Instance = nullptr;
    StrikerHost::ClearCurrent(this);
}

void HelpManager::Start() {
    if (AudioManager::instance) AudioManager::Play(AudioManager::PLAY_PLAYER_TURN);
    lanPannelOpen();
}

void HelpManager::Update() {
    if (engine::Input::GetBackKeyDown()) Back();
}

void HelpManager::Back() {
    LocalizationManager* lm = LocalizationManager::Instance;
    if (lm && Shown(lm->LanguePannel)) {
        AudioManager::Play(AudioManager::PLAY_CLICK);
        lm->LanguePannel->SetActive(false);
        return;
    }
    if (complete_) {
        PlayGame();
        return;
    }
    // Not marked done: the menu keeps offering the lesson, and the next start opens it again.
    AudioManager::Play(AudioManager::PLAY_CLICK);
    engine::Scene::Current().LoadScene("menu");
}

HelpStriker* HelpManager::helpStriker() const {
    return striker ? striker->GetComponent<HelpStriker>() : nullptr;
}

// Without a welcome panel reference the lesson counts as running from the start, since Shown is
// false for null.
bool HelpManager::Running() const {
    return !complete_ && !Shown(welcomePanel);
}

bool HelpManager::CanSlideStriker() const {
    const HelpStriker* s = helpStriker();
    return Running() && !(s && s->isMoving);
}

bool HelpManager::IsPlayerTurn() const {
    return isDragged && CanSlideStriker();
}

void HelpManager::FinishTurn() {
    // This closes CanSlideStriker and IsPlayerTurn until HelpStriker sees the shot at rest.
    if (HelpStriker* s = helpStriker()) s->isMoving = true;
}

void HelpManager::lanPannelOpen() {
    if (LocalizationManager* lm = LocalizationManager::Instance) lm->LanguePannelOn();
}

void HelpManager::ContinueTutorial() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    Show(dragBubble, true);
    Show(helpPanel, true);
    Show(dragText, true);
    Show(pullText, false);
    Show(welcomePanel, false);
    Show(dragHelpRight, true);
    Show(striker, true);
    Show(strikerHandler, true);
}

void HelpManager::ShowDragHelp() {
    Show(helpPanel, true);
    Show(dragText, false);
    Show(pullText, true);
    Show(dragHelpDown, true);
}

void HelpManager::HideDragHelp() {
    // The handle can call this on many frames of one drag, so it must stay harmless to repeat.
    isDragged = true;
    Show(dragBubble, false);
    Show(dragHelpRight, false);
}

void HelpManager::HideDragDown() {
    Show(dragHelpDown, false);
}

void HelpManager::HelpComplete() {
    // A second call would play the win sound and particles again.
    if (complete_) return;
    complete_ = true;
    if (completionParticles) {
        Show(&completionParticles->gameObject(), true);
        completionParticles->Play();
    }
    AudioManager::Play(AudioManager::PLAY_WIN);
    Show(completionPanel, true);
    Show(helpPanel, false);
    Show(dragHelpDown, false);
}

void HelpManager::PlayGame() {
    AudioManager::Play(AudioManager::PLAY_CLICK);
    // These are saved before the menu loads. Leaving through Back with the lesson unfinished skips
    // them.
    platform::PlayerPrefs::SetInt("show_help", 0);
    platform::PlayerPrefs::SetInt("Chak_FristJson", 1);
    platform::PlayerPrefs::Save();
    engine::Scene::Current().LoadScene("menu");
}

}  // namespace game
